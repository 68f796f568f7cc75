#include "util/file_cache.h"

#include <sddl.h>

#include <vector>

#include "util/format.h"

namespace Zenro {
namespace Utility {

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

namespace {

// A security descriptor that lets only the current user at the mapping.
class CurrentUserOnly {
public:
    CurrentUserOnly()
    {
        HANDLE token = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
            return;
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<BYTE> buffer(size);
        wchar_t* sid = nullptr;
        if (size != 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
            ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
            // Protected, and one entry: all rights for this user, none for anyone else.
            const std::wstring sddl = L"D:P(A;;GA;;;" + std::wstring(sid) + L")";
            ::LocalFree(sid);
            if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &m_descriptor,
                                                                       nullptr))
                m_attributes = {sizeof(SECURITY_ATTRIBUTES), m_descriptor, FALSE};
        }
        ::CloseHandle(token);
    }
    ~CurrentUserOnly()
    {
        if (m_descriptor != nullptr)
            ::LocalFree(m_descriptor);
    }
    CurrentUserOnly(const CurrentUserOnly&) = delete;
    CurrentUserOnly& operator=(const CurrentUserOnly&) = delete;
    // Null when the descriptor could not be made: then no mapping is made either.
    SECURITY_ATTRIBUTES* Attributes() { return m_descriptor != nullptr ? &m_attributes : nullptr; }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes = {};
};

// The address a mapping holds, or null.
const void* ReadAddress(HANDLE mapping)
{
    const void* address = nullptr;
    if (void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(CFileCache*))) {
        address = *static_cast<const void* const*>(view);
        UnmapViewOfFile(view);
    }
    return address;
}

}  // namespace

bool IsThisProcessFileCache(const void* address)
{
    if (address == nullptr)
        return false;
    MEMORY_BASIC_INFORMATION region = {};
    if (::VirtualQuery(address, &region, sizeof(region)) != sizeof(region))
        return false;
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    if (region.State != MEM_COMMIT || (region.Protect & readable) == 0 || (region.Protect & PAGE_GUARD) != 0)
        return false;
    const auto* begin = static_cast<const BYTE*>(address);
    const auto* end = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize;
    if (begin > end || static_cast<size_t>(end - begin) < sizeof(CFileCache))
        return false;
    const auto* cache = static_cast<const CFileCache*>(address);
    return cache->m_marker == CFileCache::kMarker && cache->m_self == cache &&
           cache->m_processId == ::GetCurrentProcessId();
}

CFileCache*& CFileCache::GetInstance()
{
    // Never deleted: other modules may hold the address until the process ends.
    static CFileCache* s_cache = nullptr;
    if (s_cache != nullptr)
        return s_cache;

    const std::wstring name = FileCacheMappingName(GetCurrentProcessId());
    if (HANDLE existing = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str())) {
        const void* address = ReadAddress(existing);
        CloseHandle(existing);
        // Only an object of this process's own making is joined; a mapping
        // that someone else made first, or filled, is left alone.
        if (IsThisProcessFileCache(address)) {
            s_cache = const_cast<CFileCache*>(static_cast<const CFileCache*>(address));
            return s_cache;
        }
    }

    s_cache = new CFileCache();
    CurrentUserOnly security;
    if (security.Attributes() == nullptr)
        return s_cache;  // not shared, rather than shared with everyone
    // The handle stays open for the life of the process so the name stays valid.
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, security.Attributes(), PAGE_READWRITE, 0,
                                        static_cast<DWORD>(sizeof(CFileCache*)), name.c_str());
    if (mapping == nullptr)
        return s_cache;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Not ours: our cache stays this module's own.
        CloseHandle(mapping);
        return s_cache;
    }
    if (void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(CFileCache*))) {
        *static_cast<CFileCache**>(view) = s_cache;
        UnmapViewOfFile(view);
    }
    return s_cache;
}

}  // namespace Utility
}  // namespace Zenro
