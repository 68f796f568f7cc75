// A terminal host with its journal in memory, and typed access to its services.
#pragma once

#include <gtest/gtest.h>
#include <json/value.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/host_interfaces.h"
#include "terminal/host.h"
#include "terminal/json_text.h"
#include "util/json_read.h"

namespace TerminalTest {

using Zenro::Utility::Handle;
namespace ZI = Zenro::Interface;
namespace ZT = Zenro::Terminal;

// A parse failure is recorded without stopping the test, and v is returned even then, so a caller
// goes on with whatever the parser left in it.
inline Json::Value J(const std::string& text)
{
    Json::Value v;
    std::string error;
    EXPECT_TRUE(ZT::ParseJsonText(text, v, error)) << text << ": " << error;
    return v;
}

class TerminalFixture : public ::testing::Test {
protected:
    explicit TerminalFixture(bool defaults = true)
    {
        ZT::HostOptions options;
        options.defaults = defaults;
        host = ZT::TerminalHost::Create(options);
        // The host is handed the address of a member, so Events sees what the journal writes from
        // here on.
        host->GetJournal().SetStream(&journal);
    }
    // Shutdown runs in the destructor body, while the handle and the journal stream both still
    // exist.
    ~TerminalFixture() override { host->Shutdown(); }

    template <class T>
    Handle<T> Service(const wchar_t* name)
    {
        Handle<ZI::APIMgrI> api(host->GetService(Zenro::ServiceName::kAPIMgr));
        return Handle<T>(api->GetService(name, 1));
    }
    Handle<ZI::ZRTEngineI> Engine() { return Service<ZI::ZRTEngineI>(Zenro::ServiceName::kZRTEngine); }
    ZT::Model& Model() { return host->GetModel(); }

    // Logs in a futures account {"67":"8","AccountID":id} and answers its record.
    Json::Value Login(const std::string& id = "F1", double funds = 1000000.0, int kind = 1)
    {
        Json::Value d(Json::objectValue);
        d["EAccountID"]["67"] = "8";
        d["EAccountID"]["AccountID"] = id;
        d["kind"] = kind;
        d["funds"] = funds;
        std::wstring error;
        // Non-fatal: a refused login fails the test, yet the record below is still answered.
        EXPECT_TRUE(Model().exchange.Login(d, error));
        Json::Value record(Json::objectValue);
        record["EAccountID"] = d["EAccountID"];
        // Holds the account id alone; kind and funds are not copied into it.
        return record;
    }

    // The journal's events of one kind, parsed.
    std::vector<Json::Value> Events(const std::string& ev)
    {
        std::vector<Json::Value> out;
        // Reads a copy of the text, so the stream keeps its content and a later call starts again
        // from the first event.
        std::istringstream lines(journal.str());
        std::string line;
        while (std::getline(lines, line)) {
            const Json::Value v = J(line);
            // A line without "ev" reads as empty text here and is passed over.
            if (v["ev"].asString() == ev)
                out.push_back(v);
        }
        return out;
    }

    // Declared before host, so it is destroyed after it and outlives the handle.
    std::ostringstream journal;
    Handle<ZT::TerminalHost> host;
};

}  // namespace TerminalTest
