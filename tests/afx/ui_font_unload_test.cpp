// The UI font's lifetime, seen from a process that loads the library itself
// and so can watch it go: this test does not link the library.
#include <gtest/gtest.h>

#include <windows.h>

namespace {

template <class Function>
Function* Export(HMODULE module, const char* name)
{
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

TEST(UiFontLifetime, TheFontGoesWithTheLibraryUnlessOneOfItsWindowsStays)
{
    for (bool windowStays : {false, true}) {
        HMODULE module = ::LoadLibraryW(L"afx_test_module.dll");
        ASSERT_NE(module, nullptr);
        ASSERT_NE(::GetModuleHandleW(L"ZrAfx.dll"), nullptr);
        const HFONT font = Export<HFONT()>(module, "TestModuleUiFont")();
        EXPECT_EQ(::GetObjectType(font), static_cast<DWORD>(OBJ_FONT)) << "window stays " << windowStays;
        HWND window = nullptr;
        if (windowStays) {
            window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            Export<void(HWND)>(module, "TestModuleAttach")(window);
            // The library's window procedure goes with the library.
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProcW));
        }
        ::FreeLibrary(module);
        ASSERT_EQ(::GetModuleHandleW(L"ZrAfx.dll"), nullptr) << "the library stayed loaded";
        EXPECT_EQ(::GetObjectType(font), windowStays ? static_cast<DWORD>(OBJ_FONT) : 0u)
            << "window stays " << windowStays;
        if (window != nullptr)
            ::DestroyWindow(window);
    }
}

}  // namespace
