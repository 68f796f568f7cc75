// zrt-terminal.exe as Windows starts it: a window program with no console,
// whose journal reaches the standard output a starter gives it, and whose
// manifest the loader reads.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cwctype>
#include <memory>
#include <string>
#include <thread>

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const
    {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
};
using ScopedHandle = std::unique_ptr<void, HandleCloser>;

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

std::wstring ProgramPath()
{
    return ProgramFolder() + L"\\zrt-terminal.exe";
}

// A file in the temporary folder, removed when it goes.
class TempFile {
public:
    explicit TempFile(const std::string& content)
    {
        wchar_t folder[MAX_PATH] = {};
        wchar_t path[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        ::GetTempFileNameW(folder, L"zrt", 0, path);
        m_path = path;
        ScopedHandle file(::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ::WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    }
    ~TempFile() { ::DeleteFileW(m_path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

// How the program is started: with its standard handles on pipes (as a
// redirection, a pipe or a test runner starts it), or with none (as Explorer
// starts it; Wine would otherwise hand this process's own to the child).
enum class Handles { Pipes, None };

struct ChildRun {
    DWORD exitCode = static_cast<DWORD>(-1);
    bool exited = false;
    std::string out;
    std::string err;
};

// Reads a pipe on a thread of its own, so a full pipe never stalls the child.
// It reads to the pipe's end, or, once Stop is called after the child ended,
// to what the pipe holds then: a process the child started (the desktop
// window of a desktop of its own) may hold the write end past the child's
// end, and the pipe would never end.
class PipeReader {
public:
    PipeReader(HANDLE read, std::string& into)
        : m_thread([this, read, &into] {
              char buffer[4096];
              for (;;) {
                  DWORD waiting = 0;
                  if (!::PeekNamedPipe(read, nullptr, 0, nullptr, &waiting, nullptr))
                      return;  // the pipe ended
                  if (waiting == 0) {
                      if (m_stop.load())
                          return;
                      ::Sleep(5);
                      continue;
                  }
                  DWORD got = 0;
                  if (!::ReadFile(read, buffer, std::min<DWORD>(waiting, sizeof(buffer)), &got, nullptr) || got == 0)
                      return;
                  into.append(buffer, got);
              }
          })
    {
    }
    ~PipeReader()
    {
        Stop();
        m_thread.join();
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    // The writer has ended: what the pipe holds now is all there is.
    void Stop() { m_stop.store(true); }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class Child {
public:
    Child(const std::wstring& arguments, Handles handles)
    {
        std::wstring commandLine = L"\"" + ProgramPath() + L"\" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        DWORD flags = 0;
        if (handles == Handles::Pipes) {
            SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
            HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
            ::CreatePipe(&outRead, &outWrite, &inherit, 0);
            ::CreatePipe(&errRead, &errWrite, &inherit, 0);
            m_outRead.reset(outRead);
            m_outWrite.reset(outWrite);
            m_errRead.reset(errRead);
            m_errWrite.reset(errWrite);
            ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
            ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdOutput = outWrite;
            startup.hStdError = errWrite;
        } else {
            flags = DETACHED_PROCESS;
        }
        PROCESS_INFORMATION process = {};
        const std::wstring folder = ProgramFolder();
        m_started =
            ::CreateProcessW(ProgramPath().c_str(), commandLine.data(), nullptr, nullptr, handles == Handles::Pipes,
                             flags, nullptr, folder.c_str(), &startup, &process) != FALSE;
        if (!m_started)
            return;
        m_process.reset(process.hProcess);
        ::CloseHandle(process.hThread);
        m_id = process.dwProcessId;
        // Only the child holds the pipes' write ends now: they end when it does.
        m_outWrite.reset();
        m_errWrite.reset();
        if (m_outRead) {
            m_outReader = std::make_unique<PipeReader>(m_outRead.get(), m_run.out);
            m_errReader = std::make_unique<PipeReader>(m_errRead.get(), m_run.err);
        }
    }
    ~Child()
    {
        if (m_process && ::WaitForSingleObject(m_process.get(), 0) == WAIT_TIMEOUT)
            ::TerminateProcess(m_process.get(), 99);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return m_started; }
    DWORD Id() const { return m_id; }

    // Waits for the child's end, and for its output.
    const ChildRun& Finish(DWORD deadline = 60000)
    {
        if (m_process) {
            m_run.exited = ::WaitForSingleObject(m_process.get(), deadline) == WAIT_OBJECT_0;
            if (!m_run.exited)
                ::TerminateProcess(m_process.get(), 99);
            ::GetExitCodeProcess(m_process.get(), &m_run.exitCode);
        }
        m_outReader.reset();
        m_errReader.reset();
        return m_run;
    }

private:
    bool m_started = false;
    DWORD m_id = 0;
    ScopedHandle m_process;
    ScopedHandle m_outRead, m_outWrite, m_errRead, m_errWrite;
    ChildRun m_run;
    std::unique_ptr<PipeReader> m_outReader, m_errReader;
};

// The shown top-level window of the process with the class given, waited for.
HWND WaitForWindow(DWORD process, const wchar_t* className, DWORD deadline = 60000)
{
    struct Search {
        DWORD process;
        const wchar_t* className;
        HWND found;
    } search = {process, className, nullptr};
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < deadline) {
        ::EnumWindows(
            [](HWND window, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                DWORD owner = 0;
                ::GetWindowThreadProcessId(window, &owner);
                wchar_t name[64] = {};
                ::GetClassNameW(window, name, 64);
                if (owner != s->process || !::IsWindowVisible(window) || std::wstring(name) != s->className)
                    return TRUE;
                s->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr)
            return search.found;
        ::Sleep(50);
    }
    return nullptr;
}

const char kFontLine[] = "{\"ev\":\"font\"";

TEST(Program, JournalReachesTheStandardOutputItsStarterGave)
{
    const TempFile script("# nothing to do\n");
    Child child(L"--script \"" + script.Path() + L"\"", Handles::Pipes);
    ASSERT_TRUE(child.Started());
    const ChildRun& run = child.Finish();
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_NE(run.out.find(kFontLine), std::string::npos) << run.out;
}

// Started as Explorer starts it, with no standard handles, a script runs to
// its end all the same.
TEST(Program, RunsWithoutStandardHandles)
{
    const TempFile script("# nothing to do\n");
    Child child(L"--script \"" + script.Path() + L"\"", Handles::None);
    ASSERT_TRUE(child.Started());
    const ChildRun& run = child.Finish();
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0u);
}

// A wrong argument is told on the standard error where there is one, and in
// a message box where there is none (a shortcut's).
TEST(Program, WrongArgumentIsToldWhereTheStarterSeesIt)
{
    {
        Child child(L"--no-such-option", Handles::Pipes);
        ASSERT_TRUE(child.Started());
        const ChildRun& run = child.Finish();
        ASSERT_TRUE(run.exited) << "the program waited, as if for a message box";
        EXPECT_EQ(run.exitCode, 2u);
        EXPECT_NE(run.err.find("unknown option --no-such-option"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: zrt-terminal"), std::string::npos) << run.err;
    }
    {
        Child child(L"--no-such-option", Handles::None);
        ASSERT_TRUE(child.Started());
        HWND box = WaitForWindow(child.Id(), L"#32770");
        ASSERT_NE(box, nullptr) << "no message box";
        wchar_t text[512] = {};
        ::GetDlgItemTextW(box, 0xFFFF, text, 512);  // a message box's text
        EXPECT_NE(std::wstring(text).find(L"unknown option --no-such-option"), std::wstring::npos);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        const ChildRun& run = child.Finish();
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 2u);
    }
}

// The program's manifest as Windows' loader reads it when the program starts:
// the common controls of its activation context are version 6, and its DPI
// settings are the manifest's, in the namespaces Windows looks them up in.
TEST(ProgramManifest, LoaderReadsItsSettings)
{
    const std::wstring path = ProgramPath();
    ACTCTXW request = {};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path.c_str();
    request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    HANDLE context = ::CreateActCtxW(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << "the loader refuses the manifest: " << ::GetLastError();

    // The module a button's window procedure is in: the system's own
    // (user32.dll), or the version 6 common controls' (comctl32.dll).
    const auto buttonModule = [] {
        HWND button = ::CreateWindowExW(0, L"Button", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        const auto procedure = ::GetWindowLongPtrW(button, GWLP_WNDPROC);
        ::DestroyWindow(button);
        HMODULE module = nullptr;
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCWSTR>(procedure), &module);
        wchar_t path[MAX_PATH] = {};
        ::GetModuleFileNameW(module, path, MAX_PATH);
        std::wstring name(path);
        name = name.substr(name.find_last_of(L"\\/") + 1);
        for (wchar_t& c : name) c = static_cast<wchar_t>(::towlower(c));
        return name;
    };
    // This test program has no manifest: the system's buttons, which tells
    // the two apart.
    EXPECT_EQ(buttonModule(), L"user32.dll");
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(::ActivateActCtx(context, &cookie));
    EXPECT_EQ(buttonModule(), L"comctl32.dll");
    ::DeactivateActCtx(0, cookie);

    const struct {
        const wchar_t* space;
        const wchar_t* name;
        const wchar_t* value;
    } kSettings[] = {
        {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true/pm"},
        {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness", L"PerMonitorV2,PerMonitor"},
    };
    for (const auto& setting : kSettings) {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        EXPECT_TRUE(::QueryActCtxSettingsW(0, context, setting.space, setting.name, value, 64, &written))
            << setting.name;
        EXPECT_EQ(std::wstring(value), setting.value) << setting.name;
    }
    ::ReleaseActCtx(context);
}

}  // namespace
