#include "kernel/service_getters.h"

#include "kernel/current_host.h"
#include "kernel/service_cache.h"

namespace Zenro {
namespace Kernel {
namespace {

using namespace Interface;
namespace Names = ServiceName;

// Owning cache: the cached handle holds a reference. When the host refuses
// caching the cache is emptied and every call looks the service up again.
template <class T, class Lookup>
Handle<T> GetOwning(ServiceCache<T>& cache, Lookup lookup)
{
    ComponentHostI* host = CurrentHost();
    if (host == nullptr)
        return Handle<T>();
    if (host->MayCacheServices()) {
        if (cache.handle.IsEmpty())
            cache.handle = lookup(*host);
        return cache.handle;
    }
    cache.Clear();
    return lookup(*host);
}

template <class T>
Handle<T> GetOwningService(ServiceCache<T>& cache, const wchar_t* name)
{
    // The API manager is fetched before the cache is consulted, as every
    // service lookup goes through it.
    Handle<APIMgrI> api = GetAPIMgr();
    if (api.IsEmpty())
        return Handle<T>();
    return GetOwning<T>(cache, [&](ComponentHostI&) { return Handle<T>(api->GetService(name, 1)); });
}

// The engine, contract and activity services are looked up on every call
// unless the host allows caching; what was found is stored even when caching
// is refused. The cache holds a reference, so it never outlives the service.
template <class T>
Handle<T> GetPlain(ServiceCache<T>& cache, const wchar_t* name)
{
    Handle<APIMgrI> api = GetAPIMgr();
    ComponentHostI* host = CurrentHost();
    if (api.IsEmpty() || host == nullptr)
        return Handle<T>();
    if (host->MayCacheServices() && !cache.handle.IsEmpty())
        return cache.handle;
    cache.handle = Handle<T>(api->GetService(name, 1));
    return cache.handle;
}

}  // namespace

Handle<APIMgrI> GetAPIMgr()
{
    static ServiceCache<APIMgrI> cache;
    return GetOwning<APIMgrI>(cache,
                              [](ComponentHostI& host) { return Handle<APIMgrI>(host.GetService(Names::kAPIMgr)); });
}

Handle<MsgCenterI> GetMsgCenter()
{
    static ServiceCache<MsgCenterI> cache;
    return GetOwning<MsgCenterI>(
        cache, [](ComponentHostI& host) { return Handle<MsgCenterI>(host.GetMsgCenter(Names::kNormalMsgCenter)); });
}

Handle<HPMsgCenterI> GetHPMsgCenter()
{
    static ServiceCache<HPMsgCenterI> cache;
    return GetOwning<HPMsgCenterI>(
        cache, [](ComponentHostI& host) { return Handle<HPMsgCenterI>(host.GetMsgCenter(Names::kHPMsgCenter)); });
}

#define ZRT_OWNING_GETTER(Getter, Interface, Name)       \
    Handle<Interface> Getter()                           \
    {                                                    \
        static ServiceCache<Interface> cache;            \
        return GetOwningService<Interface>(cache, Name); \
    }

#define ZRT_PLAIN_GETTER(Getter, Interface, Name) \
    Handle<Interface> Getter()                    \
    {                                             \
        static ServiceCache<Interface> cache;     \
        return GetPlain<Interface>(cache, Name);  \
    }

ZRT_OWNING_GETTER(GetUIFrame, UIFrameI, Names::kUIFrame)
ZRT_OWNING_GETTER(GetInstructSvc, InstructSvcI, Names::kInstruct)
ZRT_OWNING_GETTER(GetGlobalOptionSvc, GlobalOptionSvcI, Names::kGlobalOption)
ZRT_OWNING_GETTER(GetZRTConfig, ZRTConfigI, Names::kZRTConfig)
ZRT_OWNING_GETTER(GetAdvanceDataSvc, AdvanceDataSvcI, Names::kAdvanceData)
ZRT_OWNING_GETTER(GetOptionsDataSvc, OptionsDataSvcI, Names::kOptionsData)
ZRT_OWNING_GETTER(GetBaseQuoteDataSvc, BaseQuoteDataSvcI, Names::kBaseQuoteData)
ZRT_OWNING_GETTER(GetContentWindowSvc, ContentWindowSvcI, Names::kContentWindow)
ZRT_OWNING_GETTER(GetLogService, LogServiceI, Names::kLog)
ZRT_OWNING_GETTER(GetEntityAccountMgr, EntityAccountMgrI, Names::kEntityAccountMgr)
ZRT_OWNING_GETTER(GetThemeSvc, ThemeSvcI, Names::kTheme)

ZRT_PLAIN_GETTER(GetActivityMgrSvc, ActivityMgrSvcI, Names::kActivityMgr)
ZRT_PLAIN_GETTER(GetZRTEngine, ZRTEngineI, Names::kZRTEngine)
ZRT_PLAIN_GETTER(GetZRTContract, ZRTContractI, Names::kZRTContract)

#undef ZRT_OWNING_GETTER
#undef ZRT_PLAIN_GETTER

}  // namespace Kernel
}  // namespace Zenro
