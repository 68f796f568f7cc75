// A test that runs against a fresh recording host, made current for the
// module's service getters and cleared again afterwards.
#pragma once

#include <gtest/gtest.h>

#include "kernel/current_host.h"
#include "support/fake_host.h"

namespace ZrtTest {

class HostTest : public ::testing::Test {
protected:
    // Registers a fake service with the host's API manager and answers it.
    template <class T>
    Handle<T> AddService(T* service)
    {
        Handle<T> handle(service);
        host->apiMgr->Put(handle->GetName(), Handle<ZI::ServiceInterfaceI>(handle));
        return handle;
    }

    Handle<FakeHost> host{new FakeHost};
    Zenro::Kernel::ScopedCurrentHost currentHost{host.Get()};
};

}  // namespace ZrtTest
