// The process-wide registry of file streams that the host's modules share.
// The first module to ask creates it and publishes its address under the
// named mapping "FileCache<pid>"; later modules find it there.
#pragma once

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>

namespace Zenro {
namespace Utility {

class CFileCacheInfo {
public:
    CFileCacheInfo() = default;
    CFileCacheInfo(const CFileCacheInfo&) = delete;
    CFileCacheInfo& operator=(const CFileCacheInfo&) = delete;
    virtual ~CFileCacheInfo();

    std::wifstream* m_reader = nullptr;
    std::wofstream* m_writer = nullptr;
};

class CFileCache {
public:
    CFileCache();
    CFileCache(const CFileCache&) = delete;
    CFileCache& operator=(const CFileCache&) = delete;
    virtual ~CFileCache();

    // A new entry with both streams null, owned by the caller until it is
    // put into m_entries.
    virtual CFileCacheInfo* CreateInfo();

    // This module's handle on the process's cache: created or joined on the
    // first call.
    static CFileCache*& GetInstance();

    // For the cache's users; this module takes neither.
    CRITICAL_SECTION m_lockA;
    CRITICAL_SECTION m_lockB;
    std::map<std::wstring, CFileCacheInfo*> m_entries;

    // After what the other modules read: the marks of a cache object made in
    // this process, checked before anyone calls through an address found in
    // the mapping.
    static constexpr uint64_t kMarker = 0x5A52544643616368ULL;
    const uint64_t m_marker = kMarker;
    const DWORD m_processId = ::GetCurrentProcessId();
    const CFileCache* const m_self = this;
};

// Whether address holds a cache object made in this process: committed,
// readable memory of this process with the object's marks. An address read
// from a mapping anyone could have written is never called through unchecked.
bool IsThisProcessFileCache(const void* address);

// "FileCache" followed by the decimal process id.
std::wstring FileCacheMappingName(DWORD processId);

}  // namespace Utility
}  // namespace Zenro
