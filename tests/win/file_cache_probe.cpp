// A module of its own that joins the process's file cache when it loads, as
// another of the host's modules would.
#include "util/file_cache.h"

using Zenro::Utility::CFileCache;

namespace {

CFileCache*& g_cache = CFileCache::GetInstance();

}  // namespace

extern "C" __declspec(dllexport) CFileCache* ProbeFileCache()
{
    return g_cache;
}
