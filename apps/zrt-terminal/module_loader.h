// Loads a module the way the host does: LoadLibraryW, then its one export
// CreateComponent, which is handed the host object.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "host/component_interfaces.h"

// The entry every module exports.
using CreateComponentFn = Zenro::Interface::ComponentI* (*)(Zenro::Utility::Handle<Zenro::Interface::ComponentHostI>);

// Owns its library handle: moved, never copied, so one unload matches one load.
struct LoadedModule {
    LoadedModule() = default;
    LoadedModule(LoadedModule&& other) noexcept
        : path(std::move(other.path)),
          library(std::exchange(other.library, nullptr)),
          component(std::move(other.component)),
          error(std::move(other.error))
    {
    }
    LoadedModule& operator=(LoadedModule&& other) noexcept
    {
        path = std::move(other.path);
        library = std::exchange(other.library, nullptr);
        component = std::move(other.component);
        error = std::move(other.error);
        return *this;
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    std::wstring path;
    HMODULE library = nullptr;
    Zenro::Utility::Handle<Zenro::Interface::ComponentI> component;
    // Empty when the module is loaded; otherwise what went wrong, with the path.
    std::wstring error;
    bool ok() const { return error.empty(); }
};

// Loads path and creates its component; nothing is started yet. The module's
// ShellExecuteW goes to the shell watch (shell_watch.h). Tells apart
// "the library did not load", "the entry point is missing" and "no component".
LoadedModule LoadModule(const std::wstring& path, Zenro::Interface::ComponentHostI* host);

// Releases the component and unloads the library.
void UnloadModule(LoadedModule& module);
