// A host with a configuration store and a log service that files every
// account line (the null account included), for the shortcut tests.
#pragma once

#include "support/host_fixture.h"

namespace ZrtTest {

class ShortcutTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        accounts->entities.emplace_back(Json::Value(), L"default");
    }

    // Stores "公共参数键盘下单设置" with the given rows (JSON text of the rows value).
    void ConfigureRows(const std::string& rowsJson)
    {
        config->PutJson(L"公共参数键盘下单设置", "{\"下单快捷键\":" + rowsJson + "}");
    }

    Handle<FakeConfig> config = AddService(new FakeConfig);
    Handle<FakeLogService> log = AddService(new FakeLogService);
    Handle<FakeEntityAccountMgr> accounts = AddService(new FakeEntityAccountMgr);
};

}  // namespace ZrtTest
