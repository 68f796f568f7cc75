// The caches behind the service getters. Each getter keeps one in a
// function-local static; all of them are emptied when the current host changes.
#pragma once

#include <ZenroUtility/Handle>

namespace Zenro {
namespace Kernel {

class ServiceCacheBase {
public:
    ServiceCacheBase();
    ServiceCacheBase(const ServiceCacheBase&) = delete;
    ServiceCacheBase& operator=(const ServiceCacheBase&) = delete;
    virtual ~ServiceCacheBase();
    virtual void Clear() = 0;

    static void ClearAll();

private:
    ServiceCacheBase* m_next = nullptr;
    ServiceCacheBase* m_prev = nullptr;
};

template <class T>
class ServiceCache : public ServiceCacheBase {
public:
    void Clear() override { handle.Reset(); }
    Utility::Handle<T> handle;
};

}  // namespace Kernel
}  // namespace Zenro
