// Names under which the host publishes its services and message centres.
#pragma once

namespace Zenro {
namespace ServiceName {

// These constants are lookup keys, so a change of a single character names a different service.
// The last part follows no one pattern: kActivityMgr ends in "ActivityMgrSvc" while kLog ends in
// plain "Log". Copy the full text when adding one rather than composing it from the constant's
// name.
inline constexpr const wchar_t* kAPIMgr = L"Zenro.Platform.Service.APIMgr";
inline constexpr const wchar_t* kUIFrame = L"Zenro.Platform.Service.UIFrame";
inline constexpr const wchar_t* kActivityMgr = L"Zenro.Platform.Service.ActivityMgrSvc";
inline constexpr const wchar_t* kInstruct = L"Zenro.Platform.Service.InstructSvc";
inline constexpr const wchar_t* kGlobalOption = L"Zenro.Platform.Service.GlobalOptionSvc";
inline constexpr const wchar_t* kZRTEngine = L"Zenro.Platform.Service.ZRTEngine";
inline constexpr const wchar_t* kZRTContract = L"Zenro.Platform.Service.ZRTContract";
inline constexpr const wchar_t* kZRTConfig = L"Zenro.Platform.Service.ZRTConfig";
inline constexpr const wchar_t* kAdvanceData = L"Zenro.Platform.Service.AdvanceDataSvc";
inline constexpr const wchar_t* kOptionsData = L"Zenro.Platform.Service.OptionsDataSvc";
inline constexpr const wchar_t* kBaseQuoteData = L"Zenro.Platform.Service.BaseQuoteDataSvc";
inline constexpr const wchar_t* kContentWindow = L"Zenro.Platform.Service.ContentWindowSvc";
inline constexpr const wchar_t* kLog = L"Zenro.Platform.Service.Log";
inline constexpr const wchar_t* kEntityAccountMgr = L"Zenro.Platform.Service.EntityAccountMgr";
inline constexpr const wchar_t* kTheme = L"Zenro.Platform.Service.ThemeSvc";
inline constexpr const wchar_t* kZenroTools = L"Zenro.Platform.Service.ZenroTools";

// The message centres sit under "Zenro.MsgCenter.", not under the "Zenro.Platform.Service." prefix
// of the names above, so code that tells services by that prefix does not match these two.
inline constexpr const wchar_t* kNormalMsgCenter = L"Zenro.MsgCenter.Normal";
inline constexpr const wchar_t* kHPMsgCenter = L"Zenro.MsgCenter.HighPerformance";

}  // namespace ServiceName
}  // namespace Zenro
