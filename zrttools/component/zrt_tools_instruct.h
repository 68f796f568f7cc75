// The instruction provider: the module's instructions, of which it carries
// out "OpenShortcutTrade".
#pragma once

#include "host/instruct.h"

class InstructProviderLiar : public Zenro::Interface::InstructProviderI {
public:
    void Execute(Json::Value& result, const std::wstring&, const Json::Value&, const Json::Value&) override
    {
        result = Json::Value();
    }
};

class ZRTToolsInstruct : public InstructProviderLiar {
public:
    std::shared_ptr<Zenro::OptionMapList> GetInstructs() override;
    void Execute(Json::Value& result, const std::wstring& instruct, const Json::Value& params,
                 const Json::Value& extra) override;
};
