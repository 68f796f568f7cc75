// The program's own resources besides its dialogs (zrt-terminal.rc).
#pragma once

// The icon Explorer shows for the file and the window shows in its caption.
#define IDI_TERMINAL 1
