#include <gtest/gtest.h>

#include "module_loader.h"
#include "support/fake_host.h"

namespace {

using namespace ZrtTest;

TEST(ModuleLoader, LoadsACreatesAndStartsAModule)
{
    Handle<FakeHost> host(new FakeHost);
    LoadedModule module = LoadModule(L"test_component.dll", host.Get());
    ASSERT_TRUE(module.ok()) << std::string(module.error.begin(), module.error.end());
    EXPECT_TRUE(module.component->Start());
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
        EXPECT_EQ(module.library, nullptr);
        EXPECT_TRUE(module.component.IsEmpty());
    }
}

}  // namespace
