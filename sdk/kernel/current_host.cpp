/*
 * Holds the current host pointer and a doubly linked list of the service caches. Caches link
 * themselves in when constructed and out when destroyed, so a change of host can reach and empty
 * each one.
 */
#include "kernel/current_host.h"

#include "kernel/service_cache.h"

namespace Zenro {
namespace Kernel {
namespace {

Interface::ComponentHostI* g_currentHost = nullptr;
// A constant initialiser, so the list head is ready before the constructor of any cache with
// static storage runs.
ServiceCacheBase* g_caches = nullptr;

}  // namespace

Interface::ComponentHostI* CurrentHost()
{
    return g_currentHost;
}

Interface::ComponentHostI* SetCurrentHost(Interface::ComponentHostI* host)
{
    Interface::ComponentHostI* previous = g_currentHost;
    if (host != previous) {
        g_currentHost = host;
        // Comes after the new pointer is stored, so a lookup made during clearing already sees the
        // new host. Setting the same host again leaves the caches filled.
        ServiceCacheBase::ClearAll();
    }
    return previous;
}

ServiceCacheBase::ServiceCacheBase() : m_next(g_caches)
{
    if (g_caches != nullptr)
        g_caches->m_prev = this;
    g_caches = this;
}

ServiceCacheBase::~ServiceCacheBase()
{
    // A cache without a predecessor is the head, so the head moves on to its successor.
    if (m_prev != nullptr)
        m_prev->m_next = m_next;
    else if (g_caches == this)
        g_caches = m_next;
    if (m_next != nullptr)
        m_next->m_prev = m_prev;
}

void ServiceCacheBase::ClearAll()
{
    for (ServiceCacheBase* cache = g_caches; cache != nullptr; cache = cache->m_next) cache->Clear();
}

}  // namespace Kernel
}  // namespace Zenro
