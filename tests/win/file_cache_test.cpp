#include <gtest/gtest.h>

#include <string>

#include "util/file_cache.h"
#include "win/child_process.h"

using Zenro::Utility::CFileCache;
using Zenro::Utility::CFileCacheInfo;
using Zenro::Utility::FileCacheMappingName;
using Zenro::Utility::IsThisProcessFileCache;

namespace {

using ProbeFn = CFileCache* (*)();

CFileCache* LoadProbe(const wchar_t* dll)
{
    HMODULE module = LoadLibraryW(dll);
    if (module == nullptr)
        return nullptr;
    auto probe = reinterpret_cast<ProbeFn>(reinterpret_cast<void*>(GetProcAddress(module, "ProbeFileCache")));
    return probe != nullptr ? probe() : nullptr;
}

CFileCache* PublishedAddress(DWORD processId)
{
    const std::wstring name = FileCacheMappingName(processId);
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
    if (mapping == nullptr)
        return nullptr;
    CFileCache* address = nullptr;
    if (void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(CFileCache*))) {
        address = *static_cast<CFileCache**>(view);
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return address;
}

TEST(FileCache, ModulesOfOneProcessShareOneInstance)
{
    CFileCache* own = CFileCache::GetInstance();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(CFileCache::GetInstance(), own);
    EXPECT_EQ(PublishedAddress(GetCurrentProcessId()), own);
    EXPECT_EQ(FileCacheMappingName(4711), L"FileCache4711");

    CFileCache* a = LoadProbe(L"file_cache_probe_a.dll");
    CFileCache* b = LoadProbe(L"file_cache_probe_b.dll");
    EXPECT_EQ(a, own);
    EXPECT_EQ(b, own);
}

TEST(FileCache, EntriesStartEmptyAndOwnTheirStreams)
{
    CFileCache cache;
    EXPECT_TRUE(cache.m_entries.empty());
    CFileCacheInfo* info = cache.CreateInfo();
    EXPECT_EQ(info->m_reader, nullptr);
    EXPECT_EQ(info->m_writer, nullptr);
    delete info;

    CFileCacheInfo* withStreams = cache.CreateInfo();
    withStreams->m_reader = new std::wifstream();
    withStreams->m_writer = new std::wofstream();
    cache.m_entries[L"k"] = withStreams;  // deleted with the cache
}

TEST(FileCache, AnotherProcessGetsItsOwnInstance)
{
    CFileCache* own = CFileCache::GetInstance();
    own->m_entries[L"parent"] = own->CreateInfo();
    // The child finds no mapping under its own process id, creates a fresh cache
    // and checks it; reading the parent's address there would crash it.
    EXPECT_EQ(RunChildProcess(L"--file-cache-child"), 0);
    EXPECT_EQ(PublishedAddress(GetCurrentProcessId()), own);
}

TEST(FileCache, AMappingSomeoneElseMadeIsNotTrusted)
{
    // The child finds the name taken before it starts its cache.
    EXPECT_EQ(RunChildProcess(L"--file-cache-squatted"), 0);
    EXPECT_FALSE(IsThisProcessFileCache(nullptr));
    CFileCache* own = CFileCache::GetInstance();
    EXPECT_TRUE(IsThisProcessFileCache(own));
    const auto* bytes = reinterpret_cast<const BYTE*>(own);
    EXPECT_FALSE(IsThisProcessFileCache(bytes + 8));  // not where an object starts
}

}  // namespace

int FileCacheChildMain()
{
    CFileCache* cache = CFileCache::GetInstance();
    if (cache == nullptr || !cache->m_entries.empty())
        return 2;
    if (PublishedAddress(GetCurrentProcessId()) != cache)
        return 3;
    CFileCacheInfo* info = cache->CreateInfo();
    cache->m_entries[L"child"] = info;
    return info->m_reader == nullptr && info->m_writer == nullptr ? 0 : 4;
}

// Someone made "FileCache<pid>" first, holding an address of their choosing:
// a thing that looks like a cache but is not one, then the null address.
int FileCacheSquattedChildMain()
{
    static const unsigned char fake[512] = {1, 2, 3};
    HANDLE squat = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(void*),
                                      FileCacheMappingName(GetCurrentProcessId()).c_str());
    if (squat == nullptr)
        return 2;
    if (void* view = MapViewOfFile(squat, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(void*))) {
        *static_cast<const void**>(view) = fake;
        UnmapViewOfFile(view);
    }
    CFileCache* cache = CFileCache::GetInstance();
    if (cache == nullptr || static_cast<const void*>(cache) == fake || !cache->m_entries.empty())
        return 3;
    // The squatter's mapping still holds its address: ours is not published there.
    if (PublishedAddress(GetCurrentProcessId()) != reinterpret_cast<const CFileCache*>(fake))
        return 4;
    CFileCacheInfo* info = cache->CreateInfo();
    cache->m_entries[L"child"] = info;
    CloseHandle(squat);
    return 0;
}
