// What the terminal's own window shows, read back through its windows as a
// person would see it: the lists' headings and cells, the status line, the
// title and where the window is. A scenario's `show main` journals it.
#pragma once

#include <json/value.h>

#include "main_window.h"

// rowsInView: each list gives only the rows in view (the last one partly
// shown included), not all it holds; a book of thousands of orders stays a
// line of a few kilobytes.
Json::Value MainWindowState(const CMainWindow& window, bool rowsInView);
