/*
 * Loads small test DLLs into a fake host and checks what LoadModule hands back, how a failed load
 * is worded, and how a module's links are caught. SetShellWatch decides whether a link is
 * journalled and whether the shell really gets it. The test of the links moves through these
 * settings and ends without a journal, because the journal is a local of that test.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "module_loader.h"
#include "shell_watch.h"
#include "support/fake_host.h"

namespace {

using namespace ZrtTest;

TEST(ModuleLoader, LoadsACreatesAndStartsAModule)
{
    Handle<FakeHost> host(new FakeHost);
    LoadedModule module = LoadModule(L"test_component.dll", host.Get());
    ASSERT_TRUE(module.ok()) << std::string(module.error.begin(), module.error.end());
    EXPECT_TRUE(module.component->Start());
    // The loaded module holds the only reference; UnloadModule gives it up and leaves the handle
    // empty.
    EXPECT_EQ(module.component->RefCount(), 1);
    UnloadModule(module);
    EXPECT_TRUE(module.component.IsEmpty());
}

TEST(ModuleLoader, SaysWhichStepFailed)
{
    Handle<FakeHost> host(new FakeHost);
    const struct {
        const wchar_t* path;
        const wchar_t* error;
    } kCases[] = {
        {L"no_such_module.dll", L"cannot load module no_such_module.dll (error 126)"},
        {L"no_entry_module.dll", L"module no_entry_module.dll has no entry point CreateComponent"},
    };
    for (const auto& c : kCases) {
        LoadedModule module = LoadModule(c.path, host.Get());
        EXPECT_EQ(module.error, c.error);
        // A DLL that loads but lacks the entry point must not stay behind in the result either.
        EXPECT_EQ(module.library, nullptr);
        EXPECT_TRUE(module.component.IsEmpty());
    }
}

TEST(ShellWatch, JournalsTheLinksAModuleOpensAndOpensThemOnlyForAPerson)
{
    Handle<FakeHost> host(new FakeHost);
    std::ostringstream out;
    Zenro::Terminal::Journal journal(&out);
    SetShellWatch(&journal, false);
    LoadedModule module = LoadModule(L"shell_module.dll", host.Get());
    ASSERT_TRUE(module.ok()) << std::string(module.error.begin(), module.error.end());
    using OpenLinkFn = INT_PTR (*)(const wchar_t*, const wchar_t*);
    auto openLink = reinterpret_cast<OpenLinkFn>(reinterpret_cast<void*>(::GetProcAddress(module.library, "OpenLink")));
    ASSERT_NE(openLink, nullptr);
    // No such file: the shell itself would answer 32 or less.
    const wchar_t* const missing = L"Z:\\nonexistent\\视频.txt";
    // Above 32 means success to a caller of ShellExecute, so the module takes the link as opened
    // although the shell was not asked.
    EXPECT_GT(openLink(missing, L"--full"), 32);
    EXPECT_EQ(out.str(),
              "{\"ev\":\"shell\",\"parameters\":\"--full\",\"target\":\"Z:\\\\nonexistent\\\\视频.txt\","
              "\"verb\":\"open\"}\n");
    out.str("");
    SetShellWatch(&journal, true);  // a person drives: the shell runs, and fails
    EXPECT_LE(openLink(missing, nullptr), 32);
    EXPECT_NE(out.str().find("\"parameters\":null"), std::string::npos) << out.str();
    // With no journal and opening switched off, the call still reports success.
    SetShellWatch(nullptr, false);
    EXPECT_GT(openLink(missing, nullptr), 32);
    UnloadModule(module);

    HMODULE plain = ::LoadLibraryW(L"test_component.dll");
    EXPECT_FALSE(WatchShellExecute(plain));  // imports nothing of the shell
    ::FreeLibrary(plain);
    EXPECT_FALSE(WatchShellExecute(nullptr));
}

}  // namespace
