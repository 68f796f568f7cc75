/*
 * Ties the module to the host's services. Start subscribes to the main-window message, registers
 * three objects, each only if its service is there, and has the application object make its
 * shortcut manager. Stop withdraws them and leaves the application's clean-up to the end. In
 * between, OnMessage keeps the main window current in both the application object and the module
 * state.
 */
#include "component/this_component.h"

#include <new>

#include "afx/module_state.h"
#include "afx/wnd.h"
#include "app/zrt_tools_app.h"
#include "component/zrt_tools_cw.h"
#include "host/host_messages.h"
#include "kernel/service_getters.h"
#include "util/json_read.h"

using Zenro::Utility::Handle;
namespace ZI = Zenro::Interface;
namespace ZK = Zenro::Kernel;

ThisComponent::~ThisComponent()
{
    m_toolsService.Reset();
    m_instructProvider.Reset();
    m_contentWindowProvider.Reset();
}

bool ThisComponent::Start()
{
    Subscribe(ZK::MSG_MAIN_WINDOW);
    // A missing service or a failed allocation skips just that registration; Start goes on and
    // returns true.
    if (!ZK::GetInstructSvc().IsEmpty()) {
        m_instructProvider = new (std::nothrow) ZRTToolsInstruct();
        if (!m_instructProvider.IsEmpty())
            ZK::GetInstructSvc()->RegisterProvider(Handle<ZI::InstructProviderI>(m_instructProvider),
                                                   {{L"AutoUpdate", L"true"}});
    }
    if (!ZK::GetAPIMgr().IsEmpty()) {
        m_toolsService = new (std::nothrow) ZRTToolsInterface();
        if (!m_toolsService.IsEmpty()) {
            m_toolsService->OnRegister();
            ZK::GetAPIMgr()->RegisterService(Handle<ZI::ServiceInterfaceI>(m_toolsService));
        }
    }
    if (!ZK::GetContentWindowSvc().IsEmpty()) {
        m_contentWindowProvider = new (std::nothrow) CZRTToolsCW(TheApp());
        if (!m_contentWindowProvider.IsEmpty())
            ZK::GetContentWindowSvc()->RegisterProvider(m_contentWindowProvider);
    }
    CModuleStateScope scope(AfxGetStaticModuleState());
    TheApp().CreateShortcutManager();
    return true;
}

bool ThisComponent::Stop()
{
    UnsubscribeAll();
    if (!ZK::GetContentWindowSvc().IsEmpty() && !m_contentWindowProvider.IsEmpty()) {
        // The handle is the argument here, so it is released only afterwards. If the service is
        // gone already, the destructor releases it.
        ZK::GetContentWindowSvc()->UnregisterProvider(m_contentWindowProvider);
        m_contentWindowProvider.Reset();
    }
    if (!ZK::GetInstructSvc().IsEmpty() && !m_instructProvider.IsEmpty()) {
        ZK::GetInstructSvc()->UnregisterProvider(Handle<ZI::InstructProviderI>(m_instructProvider), {});
        m_instructProvider.Reset();
    }
    if (!ZK::GetAPIMgr().IsEmpty() && !m_toolsService.IsEmpty()) {
        m_toolsService->OnUnregister();
        ZK::GetAPIMgr()->UnregisterService(Handle<ZI::ServiceInterfaceI>(m_toolsService));
        m_toolsService.Reset();
    }
    // While the panel is inside a handler this only notes the clean-up, and manager and panel go
    // later.
    TheApp().CleanUp();
    return true;
}

void ThisComponent::OnMessage(long id, const Json::Value& data, void*)
{
    if (id != ZK::MSG_MAIN_WINDOW)
        return;
    CModuleStateScope scope(AfxGetStaticModuleState());
    // Anything but an int becomes 0, which clears the main window below.
    const int value = data.isInt() ? data.asInt() : 0;
    // Window handles have 32 significant bits on 64-bit Windows too, so an int can carry one.
    HWND main = reinterpret_cast<HWND>(static_cast<intptr_t>(value));
    TheApp().m_pMainWnd = main != nullptr ? CWnd::FromHandle(main) : nullptr;
    AfxGetStaticModuleState()->m_pMainWnd = TheApp().m_pMainWnd;
}
