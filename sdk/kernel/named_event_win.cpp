/*
 * Sets an already existing Windows event by name, and quietly does nothing when it cannot be
 * opened.
 */
#include <windows.h>

#include "kernel/service_interface.h"

namespace Zenro {
namespace Kernel {

void SignalNamedEvent(const std::wstring& name)
{
    HANDLE event = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str());
    if (event == nullptr)
        return;
    ::SetEvent(event);
    ::CloseHandle(event);
}

}  // namespace Kernel
}  // namespace Zenro
