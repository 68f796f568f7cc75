// The host's theme: named items of attributes.
#pragma once

#include <memory>
#include <string>

#include "host/component_interfaces.h"

namespace Zenro {
namespace Interface {

class ThemeSvcI : public virtual ServiceInterfaceI {
public:
    // Null when the theme has no such item.
    virtual std::shared_ptr<OptionMap> GetThemeItem(const std::wstring& category, const std::wstring& name,
                                                    const OptionMap& defaults) = 0;
    // The image store, for the control library's buttons: the attributes of
    // an image of a group; null when there is none.
    virtual std::shared_ptr<OptionMap> GetImage(const std::wstring& group, const std::wstring& name) = 0;
};

}  // namespace Interface
}  // namespace Zenro
