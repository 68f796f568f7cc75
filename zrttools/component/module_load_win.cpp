// What runs while the host loads ZRTTools.dll.
#include "util/file_cache.h"

using Zenro::Utility::CFileCache;

namespace {

// The module creates or joins the process's file cache as it loads; the
// registry lives until the process ends.
[[maybe_unused]] CFileCache*& g_fileCache = CFileCache::GetInstance();

}  // namespace
