#include "shell_watch.h"

#include <cstddef>
#include <cstring>

#include "util/json_read.h"

using Zenro::Utility::JsonText;

namespace {

using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

// One UI thread, and one process-wide import to stand in for: plain globals.
Zenro::Terminal::Journal* g_journal = nullptr;
bool g_open = false;
ShellExecuteFn g_shellExecute = nullptr;  // the real one, from the first entry redirected

Json::Value TextOrNull(LPCWSTR text)
{
    return text != nullptr ? JsonText(text) : Json::Value();
}

// The signature and calling convention must match ShellExecuteFn, since modules call this through
// a pointer they take for the real function.
HINSTANCE WINAPI WatchedShellExecute(HWND hwnd, LPCWSTR verb, LPCWSTR target, LPCWSTR parameters, LPCWSTR directory,
                                     INT show)
{
    if (g_journal != nullptr) {
        Json::Value line(Json::objectValue);
        line["verb"] = TextOrNull(verb);
        line["target"] = TextOrNull(target);
        line["parameters"] = TextOrNull(parameters);
        g_journal->Write("shell", line);
    }
    if (g_open && g_shellExecute != nullptr)
        return g_shellExecute(hwnd, verb, target, parameters, directory, show);
    // Values above 32 mean success to the caller.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}

// [rva, rva + size) lies inside an image of imageSize bytes.
bool Inside(DWORD imageSize, DWORD rva, DWORD size)
{
    // Subtracting keeps a sum from wrapping: with imageSize 0x5000, rva 0xFFFFFFF0 and size 0x20
    // would add up to 0x10 and pass, but here rva <= imageSize already fails.
    return rva <= imageSize && size <= imageSize - rva;
}

// The NUL-terminated name at rva, or null when it does not end inside the image.
const char* NameAt(const BYTE* base, DWORD imageSize, DWORD rva)
{
    if (rva == 0 || !Inside(imageSize, rva, 1))
        return nullptr;
    const char* name = reinterpret_cast<const char*>(base + rva);
    return ::memchr(name, 0, imageSize - rva) != nullptr ? name : nullptr;
}

bool Redirect(ULONG_PTR* entry)
{
    const ULONG_PTR watch = reinterpret_cast<ULONG_PTR>(&WatchedShellExecute);
    if (*entry == watch)
        return true;  // the module was loaded again: its table is redirected already
    DWORD protection = 0;
    // The table may be mapped read-only, so the page is opened for writing and its former
    // protection put back afterwards.
    if (!::VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection))
        return false;
    // Must happen before the entry is overwritten. The early return above keeps the watch's own
    // address out of here, which would make it call itself without end.
    if (g_shellExecute == nullptr)
        g_shellExecute = reinterpret_cast<ShellExecuteFn>(*entry);
    *entry = watch;
    ::VirtualProtect(entry, sizeof *entry, protection, &protection);
    return true;
}

}  // namespace

void SetShellWatch(Zenro::Terminal::Journal* journal, bool open)
{
    g_journal = journal;
    g_open = open;
}

bool WatchShellExecute(HMODULE module)
{
    if (module == nullptr)
        return false;
    BYTE* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew <= 0)
        return false;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    // The magic must match this build's pointer size, because the offsets of the optional header's
    // later fields and the size of a thunk depend on it.
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR_MAGIC ||
        nt->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_IMPORT)
        return false;
    const DWORD imageSize = nt->OptionalHeader.SizeOfImage;
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0 || !Inside(imageSize, imports.VirtualAddress, imports.Size))
        return false;
    bool found = false;
    for (DWORD at = imports.VirtualAddress; Inside(imageSize, at, sizeof(IMAGE_IMPORT_DESCRIPTOR));
         at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + at);
        if (library->Name == 0)
            break;
        const char* libraryName = NameAt(base, imageSize, library->Name);
        // Names are read from the lookup table; without one (a bound image)
        // the address table holds only addresses.
        if (libraryName == nullptr || ::_stricmp(libraryName, "shell32.dll") != 0 || library->OriginalFirstThunk == 0)
            continue;
        // The lookup and address tables run in parallel: slot i of the first names the function
        // whose address sits in slot i of the second. A zero lookup slot ends both.
        for (DWORD i = 0;; ++i) {
            const DWORD lookupAt = library->OriginalFirstThunk + i * sizeof(IMAGE_THUNK_DATA);
            const DWORD entryAt = library->FirstThunk + i * sizeof(IMAGE_THUNK_DATA);
            if (!Inside(imageSize, lookupAt, sizeof(IMAGE_THUNK_DATA)) ||
                !Inside(imageSize, entryAt, sizeof(IMAGE_THUNK_DATA)))
                break;
            const auto* lookup = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + lookupAt);
            if (lookup->u1.AddressOfData == 0)
                break;
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(lookup->u1.Ordinal))
                continue;
            const DWORD byNameAt = static_cast<DWORD>(lookup->u1.AddressOfData);
            if (!Inside(imageSize, byNameAt, sizeof(IMAGE_IMPORT_BY_NAME)))
                continue;
            const char* name = NameAt(base, imageSize, byNameAt + offsetof(IMAGE_IMPORT_BY_NAME, Name));
            if (name == nullptr || std::strcmp(name, "ShellExecuteW") != 0)
                continue;
            auto* entry = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entryAt);
            // The search goes on after a match, so repeated entries and descriptors are redirected
            // too.
            if (Redirect(reinterpret_cast<ULONG_PTR*>(&entry->u1.Function)))
                found = true;
        }
    }
    return found;
}
