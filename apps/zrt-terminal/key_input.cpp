#include "key_input.h"

#include "keys/key_names.h"

using Zenro::Keys::KeyText;

namespace {

struct ExtraKey {
    const wchar_t* name;
    unsigned virtualKey;
};
// Keys the shortcut list does not name, which scenarios still press.
const ExtraKey kExtraKeys[] = {
    {L"Tab", 0x09}, {L"Esc", 0x1B}, {L"Space", 0x20}, {L"Backspace", 0x08}, {L"Enter", 0x0D}};

}  // namespace

bool ParseKeyName(const std::wstring& name, unsigned& mask, unsigned& virtualKey)
{
    // A modifier pressed alone: its own key, with itself down.
    const struct {
        const wchar_t* name;
        unsigned mask, virtualKey;
    } kModifiers[] = {{L"Alt", 1, 0x12}, {L"Ctrl", 2, 0x11}, {L"Shift", 4, 0x10}};
    for (const auto& modifier : kModifiers) {
        if (name == modifier.name) {
            mask = modifier.mask;
            virtualKey = modifier.virtualKey;
            return true;
        }
    }
    for (unsigned m = 0; m < 8; ++m) {
        for (unsigned vk = 1; vk < 256; ++vk) {
            if (KeyText(m, vk) == name) {
                mask = m;
                virtualKey = vk;
                return true;
            }
        }
    }
    // A modifier prefix on a key of the extra table.
    std::wstring rest = name;
    unsigned m = 0;
    for (const auto& prefix :
         {std::make_pair(L"Alt+", 1u), std::make_pair(L"Ctrl+", 2u), std::make_pair(L"Shift+", 4u)}) {
        const std::wstring p = prefix.first;
        if (rest.rfind(p, 0) == 0) {
            m |= prefix.second;
            rest = rest.substr(p.size());
        }
    }
    for (const ExtraKey& key : kExtraKeys) {
        if (rest == key.name) {
            mask = m;
            virtualKey = key.virtualKey;
            return true;
        }
    }
    return false;
}
