// Configuration, main frame, instructions, content windows, activities, theme.
#include <algorithm>
#include <exception>
#include <vector>

#include "host/instruction_names.h"
#include "host/record_members.h"
#include "host/service_names.h"
#include "terminal/json_text.h"
#include "terminal/services.h"
#include "util/json_read.h"
#include "util/text_codec.h"

using Zenro::Utility::GetJsonBool;
using Zenro::Utility::JsonStringText;
using Zenro::Utility::JsonText;
using Zenro::Utility::Utf8ToWide;
using Zenro::Utility::WideToUtf8;

namespace Zenro {
namespace Terminal {

using namespace RecordMember;

namespace {

namespace ZI = Interface;
using Utility::Handle;

Json::Value StockJson(const STKPTR& key)
{
    Json::Value v(Json::objectValue);
    v["market"] = key.market;
    v["code"] = JsonText(key.code);
    v["aux1"] = key.aux1;
    v["aux2"] = key.aux2;
    return v;
}

// What a module threw into the host, for the journal.
std::wstring Describe(const std::exception& e)
{
    return Utf8ToWide(e.what());
}

// Answers configuration reads and writes from the model's settings. A canned answer can replace
// what GetJsonSetting reads; GetStringSetting does not look for one and goes straight to the
// settings.
class ConfigService : public ZI::ZRTConfigI, public ServiceBase {
public:
    explicit ConfigService(Handle<Model> model) : ServiceBase(ServiceName::kZRTConfig, std::move(model)) {}

    bool SetJsonSetting(const std::wstring& key, const Json::Value& value) override
    {
        // An empty key is refused before the settings or the journal see it.
        if (key.empty())
            return false;
        HostModel().settings.SetRecord(key, value);
        Json::Value line(Json::objectValue);
        line["key"] = JsonText(key);
        line["value"] = value;
        HostModel().journal.Write("config-write", line);
        return true;
    }
    bool GetJsonSetting(const std::wstring& key, Json::Value& out, int) override
    {
        // A canned answer is filed under this prefix and the key, for a key A as
        // "ZRTConfig.GetJsonSetting:A", and takes precedence over the stored record.
        if (const Json::Value* canned = HostModel().canned.Find("ZRTConfig.GetJsonSetting:" + WideToUtf8(key))) {
            out = *canned;
            return !canned->isNull();
        }
        // The store was read: an absent record reads as null. Only a failed
        // read (a canned null here) answers false, and then nothing may be
        // concluded about the record.
        out = HostModel().settings.Record(key);
        return true;
    }
    bool GetStringSetting(const std::wstring& key, std::wstring& out, int) override
    {
        // The plain texts go first, then a record of the same key if it is a string. out is
        // overwritten even when the answer is false, so callers have to go by the return value.
        if (HostModel().settings.Text(key, out))
            return true;
        const Json::Value record = HostModel().settings.Record(key);
        out = JsonStringText(record);
        return record.isString();
    }
    bool IsOrderCheckEnabled() override { return HostModel().settings.IsOrderCheckEnabled(); }
    bool IsAccountSettingOn(const Json::Value& account, const std::wstring& name) override
    {
        // An account that is not found reads as off, the same as a setting the account does not
        // have.
        const Account* a = HostModel().exchange.FindAccount(account);
        return a != nullptr && GetJsonBool(a->settings, name, false);
    }
    bool IsResetPriceAfterOrder(const std::wstring& kind) override
    {
        return HostModel().settings.ResetPriceAfterOrder(kind);
    }
    bool IsResetQuantityAfterOrder(const std::wstring& kind) override
    {
        return HostModel().settings.ResetQuantityAfterOrder(kind);
    }
    int GetDefaultQuantity(const std::wstring& kind, const Json::Value& contract, int fallback) override
    {
        // The kContractCode member is preferred, and kContract serves when that is empty. With
        // both empty the settings are still asked, with an empty code and the caller's fallback.
        std::wstring code = MemberText(contract, kContractCode.key);
        if (code.empty())
            code = MemberText(contract, kContract.key);
        return HostModel().settings.DefaultQuantity(kind, code, fallback);
    }
    std::wstring GetOneKeyPriceType(const std::wstring& kind) override
    {
        return HostModel().settings.OneKeyPriceType(kind);
    }
    int GetCloseOffsetFlag(const std::wstring& kind) override { return HostModel().settings.CloseOffsetFlag(kind); }
    int GetPriceInputWorkMode() override { return HostModel().settings.PriceInputWorkMode(); }
};

class UIFrame : public ZI::UIFrameI, public ServiceBase {
public:
    explicit UIFrame(Handle<Model> model) : ServiceBase(ServiceName::kUIFrame, std::move(model)) {}
    // Read from the model on each call, so a window set there after this service was registered is
    // seen.
    HWND GetMainWnd() override { return HostModel().mainWindow; }
};

// Keeps the instruction providers in the order they registered and sends an instruction to the
// first that lists it. The list lives in this object, not in the model, so other services do not
// see it.
class InstructService : public ZI::InstructSvcI, public ServiceBase {
public:
    explicit InstructService(Handle<Model> model) : ServiceBase(ServiceName::kInstruct, std::move(model)) {}

    bool RegisterProvider(Handle<ZI::InstructProviderI> provider, const OptionMap& options) override
    {
        // An empty handle or a provider already in the list is refused. So Lists and Execute can
        // call through each entry untested, and one UnregisterProvider takes a provider out
        // entirely.
        if (provider.IsEmpty() || Find(provider) != m_providers.end())
            return false;
        m_providers.push_back({provider, options});
        return true;
    }
    bool UnregisterProvider(Handle<ZI::InstructProviderI> provider, const OptionMap&) override
    {
        auto it = Find(provider);
        if (it == m_providers.end())
            return false;
        m_providers.erase(it);
        return true;
    }

    // The host's own instructions are recorded and answered as done; the
    // others go to the provider that lists them.
    Json::Value Execute(const std::wstring& name, const Json::Value& params, const Json::Value& extra) override
    {
        Json::Value line(Json::objectValue);
        line["name"] = JsonText(name);
        line["params"] = params;
        // Tested before the providers, so one that lists either of these two names is not asked
        // for it.
        if (name == kShowLoginInstruct || name == kOpenParaConfigInstruct) {
            // Copied before "by" is added: the model's record holds name, params and extra, while
            // the journal line has name, params and by.
            Json::Value record = line;
            record["extra"] = extra;
            HostModel().hostInstructions.append(record);
            line["by"] = "host";
            HostModel().journal.Write("instruct", line);
            Json::Value answer(Json::objectValue);
            const auto dialog = HostModel().hostDialogs.find(name);
            // Done is true when no dialog is set for the name or the one set is empty. Otherwise
            // the dialog runs here, inside the call, and its answer decides.
            answer["Done"] = dialog == HostModel().hostDialogs.end() || !dialog->second || dialog->second(params);
            return answer;
        }
        // Over a copy: a provider may withdraw itself while it runs.
        const auto providers = m_providers;
        for (const auto& entry : providers) {
            // The first provider that lists the name ends the search, whatever comes of it: a null
            // result is returned as it is, and a throw is journalled and gives null, without a try
            // at the next provider.
            if (!Lists(entry.first, name))
                continue;
            Json::Value result;
            try {
                entry.first->Execute(result, name, params, extra);
            } catch (const std::exception& e) {
                line["by"] = "provider";
                line["error"] = JsonText(Describe(e));
                HostModel().journal.Write("instruct", line);
                return Json::Value();
            }
            return result;
        }
        line["by"] = "none";
        HostModel().journal.Write("instruct", line);
        return Json::Value();
    }

private:
    using Entry = std::pair<Handle<ZI::InstructProviderI>, OptionMap>;
    // Compares the provider alone, not its options. The iterator holds until the next registration
    // or withdrawal, which may move the entries.
    std::vector<Entry>::iterator Find(const Handle<ZI::InstructProviderI>& provider)
    {
        return std::find_if(m_providers.begin(), m_providers.end(),
                            [&](const Entry& e) { return e.first == provider; });
    }
    // Asks the provider anew each time, so its list may change between calls. A throw or a null
    // list counts as not listing the name, so one failing provider does not keep the others from
    // being asked.
    static bool Lists(const Handle<ZI::InstructProviderI>& provider, const std::wstring& name)
    {
        std::shared_ptr<OptionMapList> list;
        try {
            list = provider->GetInstructs();
        } catch (const std::exception&) {
            return false;
        }
        if (!list)
            return false;
        return std::any_of(list->begin(), list->end(), [&](const OptionMap& m) {
            auto it = m.find(L"Instruct");
            return it != m.end() && it->second == name;
        });
    }
    std::vector<Entry> m_providers;
};

// Makes content windows through the registered providers. Unlike InstructService, it goes on to
// the next provider after a throw, so one that fails does not block another that offers the same
// type.
class ContentWindowService : public ZI::ContentWindowSvcI, public ServiceBase {
public:
    explicit ContentWindowService(Handle<Model> model) : ServiceBase(ServiceName::kContentWindow, std::move(model)) {}

    bool RegisterProvider(Handle<ZI::ContentWindowProviderI> provider) override
    {
        if (provider.IsEmpty() || std::find(m_providers.begin(), m_providers.end(), provider) != m_providers.end())
            return false;
        m_providers.push_back(provider);
        return true;
    }
    bool UnregisterProvider(Handle<ZI::ContentWindowProviderI> provider) override
    {
        auto it = std::find(m_providers.begin(), m_providers.end(), provider);
        if (it == m_providers.end())
            return false;
        m_providers.erase(it);
        return true;
    }
    // Asks the providers whose type list names the type, in registration order.
    Handle<ZI::ContentWindowI> CreateContentWindow(const std::wstring& type, const OptionMap& options) override
    {
        // Over a copy, so a provider that registers or withdraws one during the call does not
        // upset the loop; such a change counts from the next call on.
        const auto providers = m_providers;
        for (const auto& provider : providers) {
            try {
                std::shared_ptr<OptionMapList> types = provider->GetContentWindowTypes();
                const bool offers = types && std::any_of(types->begin(), types->end(), [&](const OptionMap& m) {
                                        auto it = m.find(L"Type");
                                        return it != m.end() && it->second == type;
                                    });
                if (!offers)
                    continue;
                // An empty handle means this provider gave no window after all, and the search
                // goes on: if the first to list the type returns none and the second returns a
                // window, the caller gets the second's.
                if (Handle<ZI::ContentWindowI> window = provider->CreateContentWindow(type, options))
                    return window;
            } catch (const std::exception& e) {
                Json::Value line(Json::objectValue);
                line["routine"] = "host";
                line["text"] = JsonText(L"content window " + type + L": " + Describe(e));
                HostModel().journal.Write("log", line);
            }
        }
        // Reached when no provider gave a window, so callers must test the handle.
        return Handle<ZI::ContentWindowI>();
    }

private:
    std::vector<Handle<ZI::ContentWindowProviderI>> m_providers;
};

// Keeps the registered windows in the model, where other services can reach them, and journals
// what is asked of it. Changing or publishing a stock writes a journal line and alters nothing
// else in the model.
class ActivityManager : public ZI::ActivityMgrSvcI, public ServiceBase {
public:
    explicit ActivityManager(Handle<Model> model) : ServiceBase(ServiceName::kActivityMgr, std::move(model)) {}

    bool RegisterActivity(Handle<ZI::ContentWindowI> window, int kind, int flag) override
    {
        if (window.IsEmpty())
            return false;
        auto& windows = HostModel().activities;
        // Registering a window again adds no second entry, so one CloseActivity removes it. The
        // repeat is still journalled, and the false return tells the caller.
        const bool fresh = std::find(windows.begin(), windows.end(), window) == windows.end();
        if (fresh)
            windows.push_back(window);
        Json::Value line(Json::objectValue);
        line["op"] = "register";
        line["kind"] = kind;
        line["flag"] = flag;
        HostModel().journal.Write("activity", line);
        return fresh;
    }
    bool CloseActivity(Handle<ZI::ContentWindowI> window, int flag) override
    {
        auto& windows = HostModel().activities;
        auto it = std::find(windows.begin(), windows.end(), window);
        // Closing a window that is not in the list is journalled too, with found as false.
        const bool found = it != windows.end();
        if (found)
            windows.erase(it);
        Json::Value line(Json::objectValue);
        line["op"] = "close";
        line["flag"] = flag;
        line["found"] = found;
        HostModel().journal.Write("activity", line);
        return found;
    }
    void ChangeActivityStock(const STKPTR& key, int kind, int flag, const Json::Value& extra) override
    {
        Json::Value line(Json::objectValue);
        line["op"] = "change-stock";
        line["stock"] = StockJson(key);
        line["kind"] = kind;
        line["flag"] = flag;
        line["extra"] = extra;
        HostModel().journal.Write("activity", line);
    }
    void PublishStock(const STKPTR& key, const std::wstring& text, const Json::Value& options) override
    {
        Json::Value line(Json::objectValue);
        line["op"] = "publish";
        line["stock"] = StockJson(key);
        line["text"] = JsonText(text);
        line["options"] = options;
        HostModel().journal.Write("activity", line);
    }
};

class ThemeService : public ZI::ThemeSvcI, public ServiceBase {
public:
    explicit ThemeService(Handle<Model> model) : ServiceBase(ServiceName::kTheme, std::move(model)) {}
    // The item's attributes over the caller's defaults.
    std::shared_ptr<OptionMap> GetThemeItem(const std::wstring& category, const std::wstring& name,
                                            const OptionMap& defaults) override
    {
        const OptionMap* item = HostModel().theme.Item(category, name);
        // A missing item gives null even when defaults are passed, so the caller can tell it from
        // an item that sets nothing.
        if (item == nullptr)
            return nullptr;
        // Defaults {a: 1, b: 2} under an item {b: 3, c: 4} give {a: 1, b: 3, c: 4}. The map is a
        // new one, so changes made to it do not reach the theme.
        auto merged = std::make_shared<OptionMap>(defaults);
        for (const auto& [key, value] : *item) (*merged)[key] = value;
        return merged;
    }
    std::shared_ptr<OptionMap> GetImage(const std::wstring& group, const std::wstring& name) override
    {
        const OptionMap* image = HostModel().theme.Image(group, name);
        // A copy, again so that the caller cannot alter the theme through it; null when there is
        // no such image.
        return image == nullptr ? nullptr : std::make_shared<OptionMap>(*image);
    }
};

}  // namespace

// Each service gets a handle to the same model, so what one changes there the others can read.
// Each new object goes straight into a handle that is passed to api, and nothing is kept here.
void RegisterFrameServices(Interface::APIMgrI& api, const Utility::Handle<Model>& model)
{
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new ConfigService(model)));
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new UIFrame(model)));
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new InstructService(model)));
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new ContentWindowService(model)));
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new ActivityManager(model)));
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new ThemeService(model)));
}

}  // namespace Terminal
}  // namespace Zenro
