#include "shortcut/key_names.h"

#include <algorithm>


namespace {

// The text is composed in a working buffer of this many characters.
constexpr int kKeyTextBuffer = 260;

std::wstring KeyName(unsigned vk)
{
    if (vk >= 0x70 && vk <= 0x7B)
        return L"F" + std::to_wstring(vk - 0x6F);
    if (vk >= 0x41 && vk <= 0x5A)
        return std::wstring(1, static_cast<wchar_t>(vk));
    if (vk >= 0x30 && vk <= 0x39)
        return std::wstring(1, static_cast<wchar_t>(L'0' + (vk - 0x30)));
    if (vk >= 0x60 && vk <= 0x69)
        return std::wstring(L"小键盘 ") + static_cast<wchar_t>(L'0' + (vk - 0x60));
    switch (vk) {
        case 0x0D: return L"回车";
        case 0x21: return L"Page Up";
        case 0x22: return L"Page Down";
        case 0x23: return L"End";
        case 0x24: return L"Home";
        case 0x25: return L"向左键";
        case 0x26: return L"向上键";
        case 0x27: return L"向右键";
        case 0x28: return L"向下键";
        case 0x2D: return L"Insert";
        case 0x2E: return L"Del";
        case 0x6A: return L"小键盘 *";
        case 0x6B: return L"小键盘 +";
        case 0x6D: return L"小键盘 -";
        case 0x6E: return L"小键盘 .";
        case 0x6F: return L"小键盘 /";
        case 0x90: return L"Num Lock";
        case 0xBA: return L";";
        case 0xBB: return L"=";
        case 0xBC: return L",";
        case 0xBD: return L"-";
        case 0xBE: return L".";
        case 0xBF: return L"/";
        case 0xDB: return L"[";
        case 0xDC: return L"\\";
        case 0xDD: return L"]";
        case 0xDE: return L"'";
        default: return std::wstring();
    }
}

}  // namespace

std::wstring KeyText(unsigned mask, unsigned virtualKey)
{
    const std::wstring name = KeyName(virtualKey & 0xFFFFu);
    if (name.empty())
        return std::wstring();
    std::wstring text;
    const unsigned bits = mask & 0xFFu;
    if (bits & kModifierAlt)
        text += L"Alt+";
    if (bits & kModifierCtrl)
        text += L"Ctrl+";
    if (bits & kModifierShift)
        text += L"Shift+";
    return text + name;
}

int GetKeyText(unsigned mask, unsigned virtualKey, wchar_t* out, int capacity)
{
    if (out == nullptr || capacity <= 0)
        return 0;
    // Zeroed, and filled with at most 259 characters, so the text in it is always terminated.
    wchar_t buffer[kKeyTextBuffer] = {};
    const std::wstring text = KeyText(mask, virtualKey);
    std::copy_n(text.data(), std::min<size_t>(text.size(), kKeyTextBuffer - 1), buffer);
    // A capacity above the working buffer gets zeros, not whatever lies beyond it.
    const int copied = std::min(capacity, kKeyTextBuffer);
    std::copy_n(buffer, copied, out);
    // With a capacity of 300, 260 characters come from the buffer and the last 40 are zeroed here.
    std::fill(out + copied, out + capacity, L'\0');
    return 0;
}
