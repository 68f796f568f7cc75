// One getter per host service. Each answers an empty handle when the service
// cannot be had: before the component exists, after it is gone, or when the
// host does not offer it (or offers an object of another interface).
#pragma once

#include "host/host_interfaces.h"

namespace Zenro {
namespace Kernel {

using Utility::Handle;

Handle<Interface::APIMgrI> GetAPIMgr();
Handle<Interface::UIFrameI> GetUIFrame();
Handle<Interface::ActivityMgrSvcI> GetActivityMgrSvc();
Handle<Interface::InstructSvcI> GetInstructSvc();
Handle<Interface::GlobalOptionSvcI> GetGlobalOptionSvc();
Handle<Interface::ZRTEngineI> GetZRTEngine();
Handle<Interface::ZRTContractI> GetZRTContract();
Handle<Interface::ZRTConfigI> GetZRTConfig();
Handle<Interface::AdvanceDataSvcI> GetAdvanceDataSvc();
Handle<Interface::OptionsDataSvcI> GetOptionsDataSvc();
Handle<Interface::BaseQuoteDataSvcI> GetBaseQuoteDataSvc();
Handle<Interface::ContentWindowSvcI> GetContentWindowSvc();
Handle<Interface::LogServiceI> GetLogService();
Handle<Interface::EntityAccountMgrI> GetEntityAccountMgr();
Handle<Interface::ThemeSvcI> GetThemeSvc();
Handle<Interface::MsgCenterI> GetMsgCenter();
Handle<Interface::HPMsgCenterI> GetHPMsgCenter();

}  // namespace Kernel
}  // namespace Zenro
