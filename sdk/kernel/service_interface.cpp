/*
 * Composes a service's full name, such as "Log.2", and signals the event so named on destruction.
 */
#include "kernel/service_interface.h"

#include "util/format.h"

using Zenro::Utility::IntToString;

namespace Zenro {
namespace Kernel {

std::wstring ServiceInterface::GetFullName()
{
    return m_name + L"." + IntToString(m_version);
}

ServiceInterface::~ServiceInterface()
{
    // In a destructor this call resolves to this class's GetFullName, so a derived override cannot
    // change the event's name.
    SignalNamedEvent(GetFullName());
}

}  // namespace Kernel
}  // namespace Zenro
