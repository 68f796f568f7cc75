#include "kernel/service_interface.h"

namespace Zenro {
namespace Kernel {

// No named events outside Windows: nobody can be waiting.
void SignalNamedEvent(const std::wstring&)
{
}

}  // namespace Kernel
}  // namespace Zenro
