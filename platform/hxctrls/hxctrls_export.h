// HXCtrls.dll: the terminal's shared control library.
#pragma once

#ifdef HXCTRLS_BUILD
#define HXCTRLS_API __declspec(dllexport)
#else
#define HXCTRLS_API __declspec(dllimport)
#endif
