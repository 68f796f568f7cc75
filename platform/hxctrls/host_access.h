// The library's own way to the host: the terminal hands it the host object at
// start-up. The library links its own copy of the service getters, so its
// current host and caches are apart from every module's.
#pragma once

#include "host/component_interfaces.h"
#include "hxctrls_export.h"

// Answers the host set before.
HXCTRLS_API Zenro::Interface::ComponentHostI* ZRUI_SetHost(Zenro::Interface::ComponentHostI* host);
HXCTRLS_API Zenro::Interface::ComponentHostI* ZRUI_GetHost();

// The library's host for one scope; the one before comes back at its end.
class ScopedUiHost {
public:
    explicit ScopedUiHost(Zenro::Interface::ComponentHostI* host) : m_previous(ZRUI_SetHost(host)) {}
    ~ScopedUiHost() { ZRUI_SetHost(m_previous); }
    ScopedUiHost(const ScopedUiHost&) = delete;
    ScopedUiHost& operator=(const ScopedUiHost&) = delete;

private:
    Zenro::Interface::ComponentHostI* m_previous;
};

#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

// One member of a journal line: its name and its value, which the caller
// keeps for the call (a cancel hands over every order it takes, and copying
// them into one value would cost more than writing them).
struct ZruiJournalMember {
    const char* name;
    const Json::Value* value;
};
using ZruiJournalMembers = std::vector<ZruiJournalMember>;

// Where the library reports what it hands to the trade engine (the journal's
// insert, cancel, close, lock and reverse lines); none by default. The names
// of a line's members differ from each other.
using ZruiJournal = std::function<void(const std::string& ev, const ZruiJournalMembers& members)>;
HXCTRLS_API void ZRUI_SetJournal(ZruiJournal journal);
HXCTRLS_API void ZRUI_Journal(const std::string& ev, const ZruiJournalMembers& members);
