#include "log/log_routines.h"

#include "kernel/service_getters.h"
#include "util/json_read.h"

using Zenro::Utility::GetJsonMember;

using namespace Zenro::Kernel;
using Zenro::Utility::Handle;

namespace {

// Category under which the host files the module's account log lines.
constexpr int kAccountLogCategory = 40;

}  // namespace

bool IsTradeScreenLocked()
{
    Handle<Zenro::Interface::ZRTEngineI> engine = GetZRTEngine();
    if (engine.IsEmpty())
        return false;
    return engine->QueryState(L"Lock") == 1;
}

void ToolsLog(int level, const std::wstring& text, const std::wstring& extra, const std::wstring& source)
{
    Handle<Zenro::Interface::ZRTEngineI> engine = GetZRTEngine();
    if (engine.IsEmpty())
        return;
    engine->WriteLog(level, text, extra, source.empty() ? std::wstring(L"交易工具组件") : source);
}

void AccountLog(int level, const Json::Value& account, const std::wstring& text, const std::wstring& detail1,
                const std::wstring& detail2)
{
    Handle<Zenro::Interface::LogServiceI> log = GetLogService();
    if (log.IsEmpty())
        return;
    Handle<Zenro::Interface::EntityAccountMgrI> accounts = GetEntityAccountMgr();
    if (accounts.IsEmpty())
        return;
    Handle<Zenro::Interface::EntityAccountI> entity =
        accounts->GetEntity(GetJsonMember(account, L"EAccountID", Json::Value()));
    if (entity.IsEmpty())
        return;
    log->Write(entity->GetLogKey(), kAccountLogCategory, level, detail2, text, detail1);
}
