// The parameter dialog's key box: it takes the next key pressed in it, with
// the modifiers held, instead of typing; Tab and Esc still move on and cancel.
#pragma once

#include <windows.h>

#include <string>

struct KeyCapture {
    unsigned mask = 0;
    unsigned virtualKey = 0;
};

// From now on box keeps what it takes in capture, which must outlive it.
void CaptureKeysIn(HWND box, KeyCapture& capture);

// A combination as the box shows it; a key without a name by its code.
std::wstring KeyBoxText(unsigned mask, unsigned virtualKey);
