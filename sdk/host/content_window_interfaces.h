// Content windows: the host shows a module's windows through these.
#pragma once

#include <json/value.h>

#include <memory>
#include <string>

#include "host/component_interfaces.h"

namespace Zenro {
namespace Utility {

// A named JSON data unit the host publishes.
class JsonDataUnit : public virtual Shared {
public:
    virtual Json::Value GetData() = 0;
    virtual void SetData(const Json::Value& data) = 0;
};

}  // namespace Utility

namespace Interface {

// Operations in the host's slot order.
class ContentWindowI : public virtual Utility::Shared {
public:
    virtual void Init() = 0;
    virtual void Create(HWND parent) = 0;
    virtual HWND GetParentWnd(int unused) = 0;
    virtual void Refresh() = 0;
    virtual void Show(bool show) = 0;
    virtual void Move(int x, int y, int width, int height) = 0;
    virtual int PreTranslate(MSG* msg, int flag) = 0;
    virtual HWND GetHwnd() = 0;
    virtual void Close(const OptionMap& options) = 0;
    virtual int Extension10(int a, int b, int c) = 0;
    virtual void SetOwner(Utility::Handle<Utility::Shared> owner) = 0;
    virtual Utility::Handle<Utility::Shared> GetOwner() = 0;
    virtual void Extension13(int a) = 0;
    virtual bool Extension14(int a) = 0;
    virtual bool Extension15(const std::wstring& a) = 0;
    virtual bool Extension16(int a) = 0;
    virtual bool Extension17(int a) = 0;
    virtual std::wstring GetId() = 0;
    virtual void SetType(const std::wstring& type) = 0;
    virtual std::wstring GetType() = 0;
    virtual bool IsType(const std::wstring& type) = 0;
    virtual void SetDataUnitName(const std::wstring& name, int unused) = 0;
    virtual std::wstring GetDataUnitName(int unused) = 0;
    virtual Utility::Handle<Utility::JsonDataUnit> GetDataUnit(int unused) = 0;
    virtual void SetDataUnitName2(const std::wstring& name, int unused) = 0;
    virtual std::wstring GetDataUnitName2(int unused) = 0;
    virtual Utility::Handle<Utility::JsonDataUnit> GetDataUnit2(int unused) = 0;
    virtual void SetTag(int tag) = 0;
    virtual int GetTag() = 0;
    virtual std::shared_ptr<std::wstring> Invoke(const std::wstring& name, const OptionMap& options) = 0;
    virtual std::shared_ptr<OptionMapList> AdjustList(int32_t a, int32_t b, int32_t c, int32_t d,
                                                      const OptionMapList& list) = 0;
    virtual int Extension32(int a, int b) = 0;
    virtual int GetWindowOptions(Json::Value& out) = 0;
    virtual int Extension34(Utility::Handle<Utility::Shared> unused) = 0;
    virtual WindowRect GetRect() = 0;
    virtual bool IsShown() = 0;
    virtual bool IsInactive() = 0;
    virtual void GetStock(STKPTR& stock, std::wstring& text, Json::Value& data) = 0;
    virtual void SetStock(const STKPTR& stock, const std::wstring& text, const Json::Value& data) = 0;
    virtual STKPTR EmptyStock() = 0;
    virtual void GetStockText(std::wstring& text) = 0;
};

// Content windows that follow the contract the user looks at.
class StockCommunicatorI : public virtual Utility::Shared {
public:
    virtual bool OnStockChanged(const STKPTR& stock, void* unused, const Json::Value& options) = 0;
};

class ContentWindowProviderI : public virtual Utility::Shared {
public:
    virtual Utility::Handle<ContentWindowI> CreateContentWindow(const std::wstring& type, const OptionMap& options) = 0;
    virtual std::shared_ptr<OptionMapList> GetContentWindowTypes() = 0;
};

class ContentWindowSvcI : public virtual ServiceInterfaceI {
public:
    virtual bool RegisterProvider(Utility::Handle<ContentWindowProviderI> provider) = 0;
    virtual bool UnregisterProvider(Utility::Handle<ContentWindowProviderI> provider) = 0;
    virtual Utility::Handle<ContentWindowI> CreateContentWindow(const std::wstring& type, const OptionMap& options) = 0;
};

}  // namespace Interface
}  // namespace Zenro
