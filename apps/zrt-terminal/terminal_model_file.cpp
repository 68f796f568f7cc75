// The terminal's model file: loaded at start, saved when it changed, and a
// save that fails told to the trader.
#include "terminal_app.h"

#include "model_location.h"
#include "terminal/first_run.h"

// Answers false only when another terminal holds the folder and the reply is not IDYES. In a
// scenario with no queued answer the reply is IDCANCEL, so it does not start. Without a usable
// path, or with a damaged file, the terminal still runs.
bool CTerminalApp::LoadModel(const TerminalOptions& options)
{
    Zenro::Terminal::Model& model = m_host->GetModel();
    std::filesystem::path path = std::filesystem::path(options.model);
    std::wstring unusable;
    // A scenario starts from an empty model unless it names one, so it plays
    // the same every time.
    if (path.empty() && !m_scripted)
        path = DefaultModelPath(unusable);
    if (!path.empty() && !MakeModelFolder(path, unusable))
        path.clear();
    if (path.empty()) {
        // Nothing can be kept, yet a first run still trades with the default keys.
        if (!m_scripted)
            Zenro::Terminal::WriteFirstRunSettings(model);
        if (!unusable.empty())
            SaveFailed(unusable);
        return true;
    }
    // The folder is locked before the file is read, so the model loaded is not one that another
    // terminal is about to replace.
    if (!m_folderLock.Acquire(path)) {
        const std::wstring folder = path.parent_path().wstring();
        const int answer = m_session->Responder().MessageBox(
            nullptr,
            L"文件夹 " + folder +
                L" 正由另一个终端使用：两个终端都保存在这里，会互相覆盖对方的模型。\n\n"
                L"是：运行本终端，但不保存任何内容；\n否：退出。",
            L"zrt-terminal", MB_YESNO | MB_ICONWARNING);
        if (answer != IDYES) {
            Report(L"the folder " + folder + L" is in use by another terminal; not started");
            return false;
        }
        // From here SaveModel writes nothing and answers false. m_failureTold is set before
        // SaveFailed because the question above has already told the person; only the status line
        // is still due.
        m_notSaving = true;
        m_failureTold = true;
        SaveFailed(L"文件夹 " + folder + L" 正由另一个终端使用");
    }
    m_modelFile = std::make_unique<Zenro::Terminal::ModelFile>(path);
    std::wstring error;
    const auto loaded = m_modelFile->Load(model, error);
    if (loaded == Zenro::Terminal::ModelFile::LoadResult::Damaged) {
        Report(error);
        // A person does not read standard error.
        if (!m_scripted)
            AfxUiMessageBox(nullptr, error, L"zrt-terminal", MB_OK | MB_ICONWARNING);
        m_failureTold = true;
        SaveFailed(L"模型文件 " + path.wstring() + L" 已损坏，保持原样");
    }
    if (loaded == Zenro::Terminal::ModelFile::LoadResult::Missing && !m_scripted)
        Zenro::Terminal::WriteFirstRunSettings(model);
    // Taken after the first-run settings are written, so those do not count as a change for
    // SaveWrittenSettings.
    m_settingsRevision = model.settings.Revision();
    return true;
}

// With no model file there is nothing to keep, which counts as success; running beside another
// terminal counts as failure.
bool CTerminalApp::SaveModel(bool always)
{
    if (!m_modelFile || m_notSaving)
        return !m_notSaving;
    std::wstring error;
    Zenro::Terminal::Model& model = m_host->GetModel();
    const bool saved = always ? m_modelFile->Save(model, error) : m_modelFile->SaveIfChanged(model, error);
    // Recorded even when the save failed. Otherwise SaveWrittenSettings would see a difference at
    // every call and try the same failing save again; a new change or a direct SaveModel tries
    // again.
    m_settingsRevision = model.settings.Revision();
    if (saved)
        SaveSucceeded();
    else
        SaveFailed(error);
    return saved;
}

void CTerminalApp::SaveWrittenSettings()
{
    if (m_modelFile && m_host->GetModel().settings.Revision() != m_settingsRevision)
        SaveModel();
}

void CTerminalApp::SaveFailed(const std::wstring& why)
{
    // A save that keeps failing for the same reason is reported once, but TellSaveFailure still
    // runs each time, since an earlier call may have come before the window existed.
    const bool changed = why != m_saveFailure;
    m_saveFailure = why;
    if (changed)
        Report(L"the model is not kept: " + why);
    TellSaveFailure();
}

void CTerminalApp::SaveSucceeded()
{
    if (m_saveFailure.empty())
        return;
    m_saveFailure.clear();
    // A later failure is a new one, so it may open the message box again.
    m_failureTold = false;
    if (m_window)
        m_window->SetStatus(std::wstring());
}

void CTerminalApp::TellSaveFailure()
{
    // Before the window is made, the telling waits for it.
    if (m_saveFailure.empty() || !m_window || m_window->m_hWnd == nullptr || m_exiting)
        return;
    if (!m_failureTold) {
        // Set before the box opens: the box runs its own message loop, and a save failing during
        // it would otherwise open a second box.
        m_failureTold = true;
        m_session->Responder().MessageBox(m_window->m_hWnd,
                                          L"终端无法保存模型：" + m_saveFailure +
                                              L"。\n现在不保存任何内容：快捷键和交易照常进行，"
                                              L"但从现在起的改动在终端关闭后都会丢失。",
                                          L"zrt-terminal", MB_OK | MB_ICONWARNING);
    }
    m_window->SetStatus(L"未保存任何内容：" + m_saveFailure);
}
