#include <gtest/gtest.h>

#include "keys/key_names.h"

using Zenro::Keys::GetKeyText;
using Zenro::Keys::KeyText;
using Zenro::Keys::MakeComboKey;

namespace {

TEST(KeyText, NamesEveryCombination)
{
    const struct {
        unsigned mask, vk;
        const wchar_t* text;
    } kCases[] = {
        {7, 0x41, L"Alt+Ctrl+Shift+A"},
        {2, 0x7B, L"Ctrl+F12"},
        {2, 0x7C, L""},
        {0, 0x65, L"小键盘 5"},
        {0, 0x35, L"5"},
        {4, 0x09, L""},
        {8, 0x41, L"A"},
        {0x102, 0x70, L"Ctrl+F1"},
        {0x100, 0x5A, L"Z"},
        {5, 0x74, L"Alt+Shift+F5"},
        {0, 0x0D, L"回车"},
        {1, 0x21, L"Alt+Page Up"},
        {0, 0x22, L"Page Down"},
        {0, 0x23, L"End"},
        {0, 0x24, L"Home"},
        {0, 0x25, L"向左键"},
        {0, 0x26, L"向上键"},
        {0, 0x27, L"向右键"},
        {0, 0x28, L"向下键"},
        {0, 0x2D, L"Insert"},
        {0, 0x2E, L"Del"},
        {0, 0x6A, L"小键盘 *"},
        {0, 0x6B, L"小键盘 +"},
        {0, 0x6D, L"小键盘 -"},
        {0, 0x6E, L"小键盘 ."},
        {0, 0x6F, L"小键盘 /"},
        {0, 0x90, L"Num Lock"},
        {0, 0xBA, L";"},
        {0, 0xBB, L"="},
        {0, 0xBC, L","},
        {0, 0xBD, L"-"},
        {0, 0xBE, L"."},
        {0, 0xBF, L"/"},
        {0, 0xDB, L"["},
        {0, 0xDC, L"\\"},
        {0, 0xDD, L"]"},
        {0, 0xDE, L"'"},
        {0, 0x60, L"小键盘 0"},
        {0, 0x69, L"小键盘 9"},
        {0, 0x30, L"0"},
        {0, 0x08, L""},
        {0, 0x1B, L""},
        {0, 0x20, L""},
        {0, 0x6C, L""},
        {0, 0xC0, L""},
        {0, 0x5B, L""},
        {0, 0, L""},
        {2, 0x10070, L"Ctrl+F1"},
    };
    for (const auto& c : kCases) EXPECT_EQ(KeyText(c.mask, c.vk), c.text) << "mask " << c.mask << " vk " << c.vk;
}

TEST(KeyText, FillsTheBufferWithZerosUpToItsCapacity)
{
    wchar_t buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(GetKeyText(7, 0x74, buffer, 64), 0);
    EXPECT_EQ(std::wstring(buffer), L"Alt+Ctrl+Shift+F5");
    for (size_t i = 17; i < 64; ++i) EXPECT_EQ(buffer[i], L'\0') << i;
}

TEST(KeyText, ShortAndOversizedCapacitiesStayInBounds)
{
    wchar_t small[4];
    GetKeyText(2, 0x70, small, 4);
    EXPECT_EQ(std::wstring(small, 4), L"Ctrl");  // exactly capacity characters, no terminator

    std::vector<wchar_t> big(300, L'#');
    GetKeyText(0, 0x41, big.data(), 300);
    EXPECT_EQ(big[0], L'A');
    for (size_t i = 1; i < big.size(); ++i) ASSERT_EQ(big[i], L'\0') << i;

    EXPECT_EQ(GetKeyText(0, 0x41, nullptr, 64), 0);
    EXPECT_EQ(GetKeyText(0, 0x41, small, 0), 0);
}

TEST(ComboKey, VirtualKeyHighModifiersLow)
{
    EXPECT_EQ(MakeComboKey(0x74, 6), 0x00740006u);
    EXPECT_EQ(MakeComboKey(0x12345, 0x10002), 0x23450002u);
}

}  // namespace
