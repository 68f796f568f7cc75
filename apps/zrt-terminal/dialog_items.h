// The items of the terminal's dialogs read and written by id: texts, check
// boxes, and drop-down lists whose items carry a value.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

std::wstring ItemText(HWND dialog, int id);
void SetItemText(HWND dialog, int id, const std::wstring& text);

bool IsChecked(HWND dialog, int id);
void SetChecked(HWND dialog, int id, bool checked);

// A list item with its value.
void AddChoice(HWND dialog, int id, const std::wstring& text, LPARAM value);
// false when no item holds value.
bool SelectChoice(HWND dialog, int id, LPARAM value);
// The chosen item's value, fallback when none is chosen.
LPARAM ChosenValue(HWND dialog, int id, LPARAM fallback);

// Every item with an id from first to last.
void ShowItems(HWND dialog, int first, int last, bool show);

// A list of one-character codes with current chosen; a code the list does not
// offer is added as unknownText, so that it is shown and kept.
void AddCodes(HWND dialog, int id, const std::vector<std::pair<wchar_t, std::wstring>>& codes,
              const std::wstring& current, const std::wstring& unknownText);

// The price types a default may take, as "1 对手价", current chosen.
void AddPriceTypes(HWND dialog, int id, const std::wstring& current);
