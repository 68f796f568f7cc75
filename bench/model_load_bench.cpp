// The terminal's start-up against the order history it has kept: the model
// file loaded into a fresh host, with that many finished orders of past days
// behind ten live ones. Archived: the last save moved the past days to their
// archives, so the load reads the live orders only; in the model: every order
// still in the one file, as before the archives.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "terminal/host.h"
#include "terminal/json_text.h"
#include "terminal/persistence.h"

namespace {

namespace fs = std::filesystem;
namespace ZT = Zenro::Terminal;

Json::Value Request(const char* price)
{
    Json::Value r(Json::objectValue);
    r["54"] = "SHFE";
    r["63"] = "rb2701";
    r["112"] = "0";
    r["117"] = "0";
    r["129"] = price;
    r["130"] = "1";
    return r;
}

// A model file of history cancelled orders on one day and ten resting ones,
// saved the day after.
fs::path WriteModel(int history, bool archived)
{
    const fs::path folder = fs::temp_directory_path() /
                            ("zrt-load-bench-" + std::to_string(history) + "-" + std::to_string(archived ? 1 : 0));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "model.json";
    Zenro::Utility::Handle<ZT::TerminalHost> host = ZT::TerminalHost::Create();
    ZT::Model& model = host->GetModel();
    std::wstring error;
    Json::Value login(Json::objectValue);
    login["EAccountID"]["AccountID"] = "F1";
    login["funds"] = 1e12;
    model.exchange.Login(login, error);
    const Json::Value account = model.exchange.CurrentAccount();
    for (int i = 0; i < history; ++i) {
        Json::Value placed(Json::arrayValue);
        placed.append(model.exchange.Insert(account, Request("3400")));
        model.exchange.Cancel(account, placed);
    }
    for (int i = 0; i < 10; ++i) model.exchange.Insert(account, Request("3300"));
    model.clock.Advance(24 * 3600);
    if (archived) {
        ZT::ModelFile(path).Save(model, error);
    } else {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << ZT::CompactJson(ZT::SaveModel(model)) << "\n";
    }
    host->Shutdown();
    return path;
}

void BM_StartUpAgainstHistory(benchmark::State& state)
{
    const int history = static_cast<int>(state.range(0));
    const bool archived = state.range(1) != 0;
    const fs::path path = WriteModel(history, archived);
    for (auto _ : state) {
        Zenro::Utility::Handle<ZT::TerminalHost> host = ZT::TerminalHost::Create();
        std::wstring error;
        ZT::ModelFile file(path);
        if (file.Load(host->GetModel(), error) != ZT::ModelFile::LoadResult::Loaded)
            state.SkipWithError("the model did not load");
        benchmark::DoNotOptimize(host->GetModel().exchange.Orders().size());
        host->Shutdown();
    }
    state.SetLabel(archived ? "past days archived" : "all in the model");
    fs::remove_all(path.parent_path());
}
BENCHMARK(BM_StartUpAgainstHistory)
    ->ArgNames({"history", "archived"})
    ->ArgsProduct({{0, 1000, 10000, 50000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
