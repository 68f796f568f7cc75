/*
 * Turns a module's path into a loaded library with its component, and takes both down again.
 * LoadModule goes from library to shell watch to entry point to component; a step that fails fills
 * error and leaves library null, so a failed result holds nothing to unload.
 */
#include "module_loader.h"

#include "shell_watch.h"
#include "util/format.h"

using Zenro::Utility::FormatString;

LoadedModule LoadModule(const std::wstring& path, Zenro::Interface::ComponentHostI* host)
{
    LoadedModule module;
    module.path = path;
    module.library = ::LoadLibraryW(path.c_str());
    if (module.library == nullptr) {
        module.error = FormatString(L"cannot load module %s (error %lu)", path.c_str(), ::GetLastError());
        return module;
    }
    // Before the module runs any of its code but DllMain: the links it opens
    // go to the terminal.
    WatchShellExecute(module.library);
    auto create = reinterpret_cast<CreateComponentFn>(
        reinterpret_cast<void*>(::GetProcAddress(module.library, "CreateComponent")));
    if (create == nullptr) {
        module.error = FormatString(L"module %s has no entry point CreateComponent", path.c_str());
        ::FreeLibrary(module.library);
        module.library = nullptr;
        return module;
    }
    module.component = create(Zenro::Utility::Handle<Zenro::Interface::ComponentHostI>(host));
    if (module.component.IsEmpty()) {
        module.error = FormatString(L"CreateComponent of module %s answered no component", path.c_str());
        ::FreeLibrary(module.library);
        module.library = nullptr;
    }
    return module;
}

void UnloadModule(LoadedModule& module)
{
    // The component's code lies in the library, so its handle is let go while the library is still
    // mapped; after FreeLibrary the release would run code that may be gone.
    module.component.Reset();
    if (module.library != nullptr)
        ::FreeLibrary(module.library);
    module.library = nullptr;
}
