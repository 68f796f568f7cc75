/*
 * Ties an application object to its module state and pumps messages, letting attached windows see
 * each one before it is translated and dispatched.
 */
#include "win_app.h"

#include "wnd.h"

// The executable's static state is a separate object from AfxGetAppModuleState's, so an
// application in the executable joins the latter, which is current by default.
CWinApp::CWinApp(CModuleState* state)
    : m_state(state->m_hInstance == ::GetModuleHandleW(nullptr) ? AfxGetAppModuleState() : state)
{
    m_state->m_pApp = this;
}

CWinApp::~CWinApp()
{
    if (m_state->m_pApp == this)
        m_state->m_pApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    if (msg == nullptr)
        return FALSE;
    for (HWND hwnd = msg->hwnd; hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd)) {
            if (wnd->PreTranslateMessage(msg))
                return TRUE;
        }
    }
    return FALSE;
}

int CWinApp::Run()
{
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
