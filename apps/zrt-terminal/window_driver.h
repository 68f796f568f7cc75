// Carries out a scenario's window commands with real messages: instructions
// through the instruction service, keys and typing posted to the focused
// window and pumped through the terminal's message loop, clicks, double-clicks
// and focus on the panel's controls, and the panel's state or the terminal's
// window's as a journal line.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "terminal/host.h"
#include "terminal/scenario.h"

class CMainWindow;

class WindowDriver {
public:
    // Without the terminal's window, `show main` fails.
    WindowDriver(Zenro::Terminal::TerminalHost& host, std::function<void()> pump, CMainWindow* window = nullptr)
        : m_host(host), m_pump(std::move(pump)), m_window(window)
    {
    }
    bool Execute(const Zenro::Terminal::ScenarioCommand& command, std::wstring& error);

    // The keyboard order panel, found by its items; null when none is open.
    static HWND FindPanel();

private:
    bool Instruct(const Zenro::Terminal::ScenarioCommand& command, std::wstring& error);
    bool Select(const std::wstring& text, std::wstring& error);
    bool Key(const std::wstring& name, std::wstring& error);
    bool Hold(const std::wstring& name, const std::wstring& repeats, std::wstring& error);
    bool Type(const std::wstring& text, std::wstring& error);
    bool Click(const std::wstring& id, std::wstring& error);
    bool DoubleClick(const std::wstring& id, std::wstring& error);
    // A panel item (inner edits too) by id, or "main": the terminal's window.
    bool Focus(const std::wstring& target, std::wstring& error);
    void Show();
    bool ShowMain(bool rowsInView, std::wstring& error);
    // The terminal's window put at a place and size (`move main`), or told
    // that it is now on a monitor of other dots per inch (`dpi main`).
    bool MoveMain(const std::vector<std::wstring>& args, std::wstring& error);
    bool ChangeDpi(int dpi, std::wstring& error);
    HWND KeyTarget() const;
    // The panel's control of the id a command names; null, with error set, when
    // there is no panel or no such control.
    static HWND PanelControl(const wchar_t* command, const std::wstring& id, HWND& panel, int& controlId,
                             std::wstring& error);
    // A key-down, repeats auto-repeated key-downs, then the key-up, with the
    // modifiers of mask down (Alt makes them system keys); all up afterwards.
    void PressKey(HWND target, unsigned virtualKey, unsigned mask, int repeats);

    Zenro::Terminal::TerminalHost& m_host;
    std::function<void()> m_pump;
    CMainWindow* m_window;
};
