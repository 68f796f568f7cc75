#include "component/zrt_tools_interface.h"

#include "afx/module_state.h"
#include "app/zrt_tools_app.h"
#include "util/format.h"
#include "util/json_read.h"

using Zenro::Utility::FormatString;
using Zenro::Utility::JsonKey;
using Zenro::Utility::JsonText;

BOOL ZRTToolsInterface::PreTranslateMessage(MSG* msg)
{
    CModuleStateScope scope(AfxGetStaticModuleState());
    return TheApp().PreTranslateMessage(msg);
}

void ZRTToolsInterface::GetComponentInfo(Json::Value& out)
{
    // Anything but an object is replaced; an object keeps its other members and has only the ones
    // below overwritten.
    if (!out.isObject())
        out = Json::Value(Json::objectValue);
    out["ComponentID"] = JsonText(FormatString(L"%d", 7));
    out[JsonKey(L"ComponentName")] = JsonText(L"交易工具模块");
    out["ComponentAuthor"] = "";
    out["ComponentFile"] = "ZRTTools.dll";
    out["ComponentCreateDate"] = 20170804;
    out["ComponentModifyDate"] = 20170804;
    out["ComponentVersion"] = "B001";
}
