// Every modal question (message boxes, popup menus) goes through one
// responder: real Win32 when a person drives the program, scripted answers in
// tests and scenarios.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "afx_export.h"

class ZRAFX_API IModalResponder {
public:
    virtual ~IModalResponder() = default;
    virtual int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) = 0;
    // Answers the chosen command, 0 when dismissed (flags include TPM_RETURNCMD).
    virtual UINT TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) = 0;
};

// The Win32 dialogs.
class ZRAFX_API CWin32Responder : public IModalResponder {
public:
    int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) override;
    UINT TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) override;
};

struct ModalQuestion {
    std::string kind;  // "msgbox" or "menu"
    std::wstring text, caption;
    UINT style = 0;
    std::vector<std::wstring> menuItems;  // the menu's item texts, "-" for separators
    int answer = 0;
};

// Answers from a queue; a question with no answer queued gets the fallback
// (IDCANCEL for message boxes, dismissal for menus). Records every question.
class ZRAFX_API CScriptedResponder : public IModalResponder {
public:
    int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) override;
    UINT TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) override;

    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    const std::vector<ModalQuestion>& Questions() const { return m_questions; }
    size_t PendingAnswers() const { return m_answers.size(); }

private:
    int NextAnswer(int fallback);
    std::deque<int> m_answers;
    std::vector<ModalQuestion> m_questions;
};

// Sets the responder and answers the one set before (null for the Win32 one);
// null restores the Win32 one. The caller keeps ownership.
ZRAFX_API IModalResponder* AfxSetModalResponder(IModalResponder* responder);
ZRAFX_API IModalResponder* AfxGetModalResponder();

// A responder for one scope; the one before comes back at its end.
class ScopedModalResponder {
public:
    explicit ScopedModalResponder(IModalResponder* responder) : m_previous(AfxSetModalResponder(responder)) {}
    ~ScopedModalResponder() { AfxSetModalResponder(m_previous); }
    ScopedModalResponder(const ScopedModalResponder&) = delete;
    ScopedModalResponder& operator=(const ScopedModalResponder&) = delete;

private:
    IModalResponder* m_previous;
};
ZRAFX_API int AfxMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);
