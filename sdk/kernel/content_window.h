// The kernel's content window: every operation's default, in slot order.
#pragma once

#include <mutex>
#include <string>

#include "host/content_window_interfaces.h"

namespace Zenro {
namespace Kernel {

// A base that can be used as it stands: setters store what they are given, getters hand it back,
// and the remaining operations do nothing or answer a fixed value. No window is created here, so a
// derived class that has one must override at least GetHwnd, Move and GetRect.
class ContentWindow : public virtual Interface::ContentWindowI {
public:
    // Draws a fresh UUID text as the id, which nothing in this class changes afterwards.
    ContentWindow();
    ~ContentWindow() override = default;

    void Init() override {}
    // Only remembers the parent; GetHwnd still answers null afterwards.
    void Create(HWND parent) override { m_parent = parent; }
    HWND GetParentWnd(int) override { return m_parent; }
    void Refresh() override {}
    void Show(bool show) override { m_shown = show; }
    void Move(int, int, int, int) override {}
    int PreTranslate(MSG*, int) override { return 0; }
    HWND GetHwnd() override { return nullptr; }
    void Close(const OptionMap&) override {}
    // Answers 1, unlike the other integer Extension operations here, which answer 0.
    int Extension10(int, int, int) override { return 1; }
    void SetOwner(Utility::Handle<Utility::Shared> owner) override { m_owner = owner; }
    Utility::Handle<Utility::Shared> GetOwner() override { return m_owner; }
    void Extension13(int) override {}
    bool Extension14(int) override { return false; }
    bool Extension15(const std::wstring&) override { return false; }
    bool Extension16(int) override { return false; }
    bool Extension17(int) override { return false; }
    std::wstring GetId() override { return m_id; }
    void SetType(const std::wstring& type) override { m_type = type; }
    std::wstring GetType() override { return m_type; }
    // An exact, case-sensitive comparison. Until SetType is called the type is empty, so only the
    // empty text matches.
    bool IsType(const std::wstring& type) override { return type == m_type; }
    // The integer is ignored here and in the getters, so there is one name for all its values and
    // the last one set wins. The second name below is stored apart from this one.
    void SetDataUnitName(const std::wstring& name, int) override { m_dataUnitName = name; }
    std::wstring GetDataUnitName(int) override { return m_dataUnitName; }
    Utility::Handle<Utility::JsonDataUnit> GetDataUnit(int) override;
    void SetDataUnitName2(const std::wstring& name, int) override { m_dataUnitName2 = name; }
    std::wstring GetDataUnitName2(int) override { return m_dataUnitName2; }
    Utility::Handle<Utility::JsonDataUnit> GetDataUnit2(int) override;
    void SetTag(int tag) override { m_tag = tag; }
    int GetTag() override { return m_tag; }
    std::shared_ptr<std::wstring> Invoke(const std::wstring& name, const OptionMap& options) override;
    // Answers null rather than an empty list, whatever list is passed in.
    std::shared_ptr<OptionMapList> AdjustList(int32_t, int32_t, int32_t, int32_t, const OptionMapList&) override
    {
        return nullptr;
    }
    int Extension32(int, int) override { return 0; }
    int GetWindowOptions(Json::Value& out) override;
    int Extension34(Utility::Handle<Utility::Shared>) override { return 0; }
    WindowRect GetRect() override { return WindowRect(); }
    // Reports the last Show call, not the state of a real window.
    bool IsShown() override { return m_shown; }
    bool IsInactive() override { return m_inactive; }
    void GetStock(STKPTR& stock, std::wstring& text, Json::Value& data) override;
    void SetStock(const STKPTR& stock, const std::wstring& text, const Json::Value& data) override;
    // The empty reference (-1, "", -1, -1), whatever stock is held.
    STKPTR EmptyStock() override { return STKPTR(); }
    void GetStockText(std::wstring& text) override { text = m_stockText; }

protected:
    // Protected so that a derived class overriding Show can keep IsShown right.
    bool m_shown = false;

private:
    Utility::Handle<Utility::JsonDataUnit> DataUnitNamed(const std::wstring& name);

    Utility::Handle<Utility::Shared> m_owner;
    HWND m_parent = nullptr;
    int m_tag = 0;
    // False at the start, so the window counts as active until an "UpdateState" says otherwise.
    bool m_inactive = false;
    std::wstring m_type;
    std::wstring m_id;
    std::wstring m_dataUnitName, m_dataUnitName2;
    // Held by GetStock and SetStock while they copy the three members below as one set.
    std::mutex m_stockLock;
    STKPTR m_stock;
    std::wstring m_stockText;
    Json::Value m_stockData;
};

}  // namespace Kernel
}  // namespace Zenro
