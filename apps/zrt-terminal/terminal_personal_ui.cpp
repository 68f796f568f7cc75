// What a person's terminal adds: the host's own dialogs, the menu's
// commands, Ctrl+X and the panel's place beside the lists.
#include "terminal_app.h"

#include <algorithm>

#include "help_window.h"
#include "host/instruction_names.h"
#include "host/setting_names.h"
#include "login_dialog.h"
#include "settings_dialog.h"
#include "terminal/login.h"
#include "window_dpi.h"
#include "window_driver.h"

namespace {

namespace ZI = Zenro::Interface;
using Zenro::Utility::Handle;

// Written once what the dialog wrote is kept, so whoever reads the journal
// knows the file holds it from this line on.
void JournalClosed(Zenro::Terminal::Journal& journal, const char* name, bool confirmed)
{
    Json::Value line(Json::objectValue);
    line["name"] = name;
    line["confirmed"] = confirmed;
    journal.Write("dialog", line);
}

}  // namespace

void CTerminalApp::ConnectPersonalUi()
{
    Zenro::Terminal::Model& model = m_host->GetModel();
    model.hostDialogs[kShowLoginInstruct] = [this](const Json::Value& params) { return ShowLogin(params); };
    model.hostDialogs[kOpenParaConfigInstruct] = [this](const Json::Value& params) {
        const bool confirmed = ShowSettingsDialog(m_window->m_hWnd, m_host->GetModel(), params);
        // 确定 is kept at once: a crash right after it loses nothing, even
        // while a question of the panel holds the loop that saves after every
        // message.
        if (confirmed)
            SaveWrittenSettings();
        JournalClosed(m_host->GetModel().journal, "参数设置", confirmed);
        return confirmed;
    };
    CMainWindow::Commands commands;
    Json::Value mainLogin(Json::objectValue);
    mainLogin[kMainLoginParameter.key] = "1";
    commands.login = [this, mainLogin] { ExecuteHostInstruction(kShowLoginInstruct, mainLogin); };
    commands.logout = [this] {
        m_host->GetModel().exchange.Logout(Json::Value());
        SaveModel();
    };
    Json::Value page(Json::objectValue);
    page[kMainTabParameter.key] = kTradeParametersTab;
    page[kSubTabParameter.key] = kKeyboardOrderSubTab;
    commands.settings = [this, page] { ExecuteHostInstruction(kOpenParaConfigInstruct, page); };
    commands.help = [this] {
        ShowHotKeyHelp(m_window->m_hWnd, m_host->GetModel().settings.Record(kShortcutSettingsName));
    };
    m_window->SetCommands(commands);
    m_window->SetIdle([this] { SaveModel(); });
}

bool CTerminalApp::ShowLogin(const Json::Value& params)
{
    Zenro::Terminal::Model& model = m_host->GetModel();
    Zenro::Terminal::LoginForm form = Zenro::Terminal::FormFor(model);
    const bool done =
        RunLoginDialog(m_window->m_hWnd, model.journal, form, [&](const Zenro::Terminal::LoginForm& filled) {
            std::wstring error;
            return Zenro::Terminal::LogIn(model, filled, params, error) ? std::wstring() : error;
        });
    m_window->Refresh();
    if (done)
        SaveModel();
    JournalClosed(model.journal, "登录", done);
    return done;
}

void CTerminalApp::ExecuteHostInstruction(const std::wstring& name, const Json::Value& params)
{
    Handle<ZI::InstructSvcI> instructions(m_host->Api().GetService(Zenro::ServiceName::kInstruct, 1));
    if (!instructions.IsEmpty())
        instructions->Execute(name, params, Json::Value());
}

void CTerminalApp::ToggleKeyboardOrderMode()
{
    const HWND before = WindowDriver::FindPanel();
    const bool wasShown = before != nullptr && ::IsWindowVisible(before);
    ExecuteHostInstruction(kOpenShortcutTradeInstruct, Json::Value());
    const HWND panel = WindowDriver::FindPanel();
    if (!wasShown && panel != nullptr && ::IsWindowVisible(panel)) {
        PlacePanel(panel);
        m_window->KeyboardOrderOpened();
    }
}

PanelColumn CTerminalApp::PanelColumnOf(HWND panel) const
{
    // The panel says how low it can be made and how high it would be.
    RECT rect = {};
    ::GetWindowRect(panel, &rect);
    MINMAXINFO sizes = {};
    sizes.ptMinTrackSize = {rect.right - rect.left, rect.bottom - rect.top};
    sizes.ptMaxTrackSize = sizes.ptMinTrackSize;
    ::SendMessageW(panel, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&sizes));
    PanelColumn column = m_window->Column();
    column.width = rect.right - rect.left;
    column.least = sizes.ptMinTrackSize.y;
    column.natural = std::max(sizes.ptMaxTrackSize.y, sizes.ptMinTrackSize.y);
    return column;
}

void CTerminalApp::PlacePanel(HWND panel)
{
    Zenro::Terminal::Model& model = m_host->GetModel();
    // The lists make room for the panel as wide as it is.
    const PanelColumn column = PanelColumnOf(panel);
    m_window->SetPanelColumn(column);
    std::wstring saved;
    if (!model.settings.Text(kPanelPositionSetting, saved) || saved.empty()) {
        const ScreenRect place = DockedPanel(m_window->ClientOnScreen(), column);
        ::SetWindowPos(panel, nullptr, place.left, place.top, place.Width(), place.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A scenario chooses its contract itself.
    if (m_scripted)
        return;
    const std::wstring contract = m_window->SelectedContract();
    std::wstring error;
    if (!contract.empty())
        model.LinkStock(contract, Json::Value(Json::objectValue), error);
}

void CTerminalApp::FollowMainWindow(const ScreenRect& before, const ScreenRect& after)
{
    const HWND panel = WindowDriver::FindPanel();
    if (panel == nullptr || !::IsWindowVisible(panel))
        return;
    RECT rect = {};
    ::GetWindowRect(panel, &rect);
    const ScreenRect now = ToScreenRect(rect);
    const ScreenRect followed = FollowClient(now, before, after, PanelColumnOf(panel));
    if (!(followed == now))
        ::SetWindowPos(panel, nullptr, followed.left, followed.top, followed.Width(), followed.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
}
