// ZrAfx.dll: one window map and one set of module states for the process.
#pragma once

#ifdef ZRAFX_BUILD
#define ZRAFX_API __declspec(dllexport)
#else
#define ZRAFX_API __declspec(dllimport)
#endif
