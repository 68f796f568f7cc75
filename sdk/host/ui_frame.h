// The host's main frame.
#pragma once

#include "host/component_interfaces.h"

namespace Zenro {
namespace Interface {

class UIFrameI : public virtual ServiceInterfaceI {
public:
    virtual HWND GetMainWnd() = 0;
};

}  // namespace Interface
}  // namespace Zenro
