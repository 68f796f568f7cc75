// Key combinations: a virtual key plus a modifier mask, and their display text.
#pragma once

#include <cstdint>
#include <string>

namespace Zenro {
namespace Keys {

enum ModifierBit : uint16_t {
    kModifierAlt = 1,
    kModifierCtrl = 2,
    kModifierShift = 4,
};

// Virtual key in the high half, modifier mask in the low half.
constexpr uint32_t MakeComboKey(uint32_t virtualKey, uint32_t mask)
{
    return ((virtualKey & 0xFFFFu) << 16) | (mask & 0xFFFFu);
}

// Writes the combination's text ("Alt+Ctrl+Shift+F5", "小键盘 3") into out,
// followed by zeros up to capacity, and answers 0. A key without a name gives an
// empty text, prefixes included. Only the mask's low 8 bits count.
int GetKeyText(unsigned mask, unsigned virtualKey, wchar_t* out, int capacity);

// The same text as a string.
std::wstring KeyText(unsigned mask, unsigned virtualKey);

// The same text appended to out (nothing for a key without a name).
void AppendKeyText(std::wstring& out, unsigned mask, unsigned virtualKey);
// Appends the modifiers of mask as the key texts begin: "Alt+", "Ctrl+", "Shift+".
void AppendModifierText(std::wstring& out, unsigned mask);

}  // namespace Keys
}  // namespace Zenro
