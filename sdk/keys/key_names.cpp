/*
 * Builds the display text of a key combination by appending modifier prefixes and then the key's
 * own name to one string. AppendKeyText does the composing, KeyText returns its result as a new
 * string, and GetKeyText copies that into a caller's fixed-size array. Numeric ranges and a table
 * decide which keys have a name.
 */
#include "keys/key_names.h"

#include <algorithm>

namespace Zenro {
namespace Keys {

namespace {

// The text is composed in a working buffer of this many characters.
constexpr int kKeyTextBuffer = 260;

// The key's own name, appended to out; false for a key without a name.
bool AppendKeyName(std::wstring& out, unsigned vk)
{
    // F1 to F12: 0x74 gives number 5 and "F5", while 0x7B gives 12, whose tens digit is written
    // first.
    if (vk >= 0x70 && vk <= 0x7B) {
        const unsigned number = vk - 0x6F;
        out += L'F';
        if (number >= 10)
            out += static_cast<wchar_t>(L'0' + number / 10);
        out += static_cast<wchar_t>(L'0' + number % 10);
        return true;
    }
    // The virtual keys of letters equal their uppercase ASCII codes, so the value itself is the
    // character.
    if (vk >= 0x41 && vk <= 0x5A) {
        out += static_cast<wchar_t>(vk);
        return true;
    }
    if (vk >= 0x30 && vk <= 0x39) {
        out += static_cast<wchar_t>(L'0' + (vk - 0x30));
        return true;
    }
    if (vk >= 0x60 && vk <= 0x69) {
        out.append(L"小键盘 ") += static_cast<wchar_t>(L'0' + (vk - 0x60));
        return true;
    }
    const wchar_t* name = nullptr;
    switch (vk) {
        case 0x0D: name = L"回车"; break;
        case 0x21: name = L"Page Up"; break;
        case 0x22: name = L"Page Down"; break;
        case 0x23: name = L"End"; break;
        case 0x24: name = L"Home"; break;
        case 0x25: name = L"向左键"; break;
        case 0x26: name = L"向上键"; break;
        case 0x27: name = L"向右键"; break;
        case 0x28: name = L"向下键"; break;
        case 0x2D: name = L"Insert"; break;
        case 0x2E: name = L"Del"; break;
        case 0x6A: name = L"小键盘 *"; break;
        case 0x6B: name = L"小键盘 +"; break;
        case 0x6D: name = L"小键盘 -"; break;
        case 0x6E: name = L"小键盘 ."; break;
        case 0x6F: name = L"小键盘 /"; break;
        case 0x90: name = L"Num Lock"; break;
        case 0xBA: name = L";"; break;
        case 0xBB: name = L"="; break;
        case 0xBC: name = L","; break;
        case 0xBD: name = L"-"; break;
        case 0xBE: name = L"."; break;
        case 0xBF: name = L"/"; break;
        case 0xDB: name = L"["; break;
        case 0xDC: name = L"\\"; break;
        case 0xDD: name = L"]"; break;
        case 0xDE: name = L"'"; break;
        default: return false;
    }
    out += name;
    return true;
}

}  // namespace

void AppendModifierText(std::wstring& out, unsigned mask)
{
    // The order is fixed whichever bits are set: mask 7 always gives "Alt+Ctrl+Shift+".
    if (mask & kModifierAlt)
        out += L"Alt+";
    if (mask & kModifierCtrl)
        out += L"Ctrl+";
    if (mask & kModifierShift)
        out += L"Shift+";
}

void AppendKeyText(std::wstring& out, unsigned mask, unsigned virtualKey)
{
    // The prefixes go in before the key is known to have a name. Cutting back to this length
    // removes just them and keeps what the caller already had in out.
    const size_t start = out.size();
    AppendModifierText(out, mask & 0xFFu);
    if (!AppendKeyName(out, virtualKey & 0xFFFFu))
        out.resize(start);
}

std::wstring KeyText(unsigned mask, unsigned virtualKey)
{
    std::wstring text;
    AppendKeyText(text, mask, virtualKey);
    return text;
}

int GetKeyText(unsigned mask, unsigned virtualKey, wchar_t* out, int capacity)
{
    if (out == nullptr || capacity <= 0)
        return 0;
    wchar_t buffer[kKeyTextBuffer] = {};
    const std::wstring text = KeyText(mask, virtualKey);
    // At most 259 characters are taken, so the zeroed buffer still ends in a zero.
    std::copy_n(text.data(), std::min<size_t>(text.size(), kKeyTextBuffer - 1), buffer);
    // A capacity above the working buffer gets zeros, not whatever lies beyond it.
    const int copied = std::min(capacity, kKeyTextBuffer);
    std::copy_n(buffer, copied, out);
    // With a capacity of 300, 260 characters come from the buffer and the last 40 are zeroed here;
    // up to 260 this range is empty.
    std::fill(out + copied, out + capacity, L'\0');
    return 0;
}

}  // namespace Keys
}  // namespace Zenro
