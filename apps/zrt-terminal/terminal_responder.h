// The terminal's modal responder: real dialogs for a person; in a scenario the
// answers queued by `answer`. Every question goes into the journal.
#pragma once

#include "afx/modal_responder.h"
#include "terminal/model.h"

class TerminalResponder : public IModalResponder {
public:
    TerminalResponder(Zenro::Terminal::Model& model, bool scripted) : m_model(model), m_scripted(scripted) {}
    void SetScripted(bool scripted) { m_scripted = scripted; }

    int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) override;
    UINT TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) override;

private:
    // A scripted answer, or fallback (journalled as unanswered) when none is queued.
    int ScriptedAnswer(int fallback, bool& unanswered);

    Zenro::Terminal::Model& m_model;
    bool m_scripted;
    CWin32Responder m_win32;
};
