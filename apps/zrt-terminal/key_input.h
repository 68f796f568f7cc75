// Key names as the shortcut list shows them ("Ctrl+F1", "小键盘 5"), read back
// into a modifier mask and a virtual key for scenarios.
#pragma once

#include <string>

// Also "Tab", "Esc", "Space", "Backspace", "Enter", and "Ctrl", "Alt", "Shift"
// alone (the modifier's key with its own bit in mask). false for an unknown name.
bool ParseKeyName(const std::wstring& name, unsigned& mask, unsigned& virtualKey);
