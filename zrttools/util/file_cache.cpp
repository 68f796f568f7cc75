#include "util/file_cache.h"

#include "util/format.h"

CFileCacheInfo::~CFileCacheInfo()
{
    if (m_reader != nullptr) {
        m_reader->close();
        delete m_reader;
    }
    if (m_writer != nullptr) {
        m_writer->close();
        delete m_writer;
    }
}

CFileCache::CFileCache()
{
    InitializeCriticalSection(&m_lockA);
    InitializeCriticalSection(&m_lockB);
}

CFileCache::~CFileCache()
{
    for (auto& entry : m_entries) delete entry.second;
    m_entries.clear();
    DeleteCriticalSection(&m_lockB);
    DeleteCriticalSection(&m_lockA);
}

CFileCacheInfo* CFileCache::CreateInfo()
{
    return new CFileCacheInfo();
}

std::wstring FileCacheMappingName(DWORD processId)
{
    return L"FileCache" + IntToString(static_cast<int>(processId));
}

CFileCache*& CFileCache::GetInstance()
{
    // Never deleted: other modules may hold the address until the process ends.
    static CFileCache* s_cache = nullptr;
    if (s_cache != nullptr)
        return s_cache;

    const std::wstring name = FileCacheMappingName(GetCurrentProcessId());
    if (HANDLE existing = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str())) {
        if (void* view = MapViewOfFile(existing, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(CFileCache*))) {
            s_cache = *static_cast<CFileCache**>(view);
            UnmapViewOfFile(view);
        }
        CloseHandle(existing);
        return s_cache;
    }

    s_cache = new CFileCache();
    // The handle stays open for the life of the process so the name stays valid.
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(sizeof(CFileCache*)), name.c_str());
    if (mapping != nullptr) {
        if (void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(CFileCache*))) {
            *static_cast<CFileCache**>(view) = s_cache;
            UnmapViewOfFile(view);
        }
    }
    return s_cache;
}
