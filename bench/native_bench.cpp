// The Win32-free paths against a baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <json/value.h>

#include <string>

#include "kernel/current_host.h"
#include "keys/shortcut_list_text.h"
#include "panel/display_model.h"
#include "panel/order_request.h"
#include "sample_order.h"
#include "shortcut/cmng_shortcut.h"
#include "support/fake_host.h"
#include "util/json_read.h"

using Zenro::Keys::BuildShortcutList;
using Zenro::Utility::JsonKey;

namespace {

using namespace ZrtTest;

// 控制键 changes with every row and 快捷键 moves on one letter every 8 rows: row 9 gets 控制键 1, 快捷键 0x42
// and 动作 10. After 8 * 26 = 208 rows the whole row repeats, 动作 included, so the sizes from 1,000
// up measure a table with many duplicate keys.
Json::Value Rows(int count)
{
    Json::Value rows(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value row(Json::objectValue);
        row[JsonKey(L"控制键")] = i % 8;
        row[JsonKey(L"快捷键")] = 0x41 + i / 8 % 26;
        row[JsonKey(L"动作")] = 1 + i % 26;
        row[JsonKey(L"买卖")] = 48;
        row[JsonKey(L"开平")] = 48;
        rows.append(row);
    }
    Json::Value settings(Json::objectValue);
    settings[JsonKey(L"下单快捷键")] = rows;
    return settings;
}

// The shortcut table and the list texts, 10 to 10,000 rows.
void BM_LoadShortcuts(benchmark::State& state)
{
    Handle<FakeHost> host(new FakeHost);
    Handle<FakeConfig> config(new FakeConfig);
    host->apiMgr->Put(config->GetName(), Handle<ZI::ServiceInterfaceI>(config));
    config->records[L"公共参数键盘下单设置"] = Rows(static_cast<int>(state.range(0)));
    // Declared before manager, so that manager is destroyed first, while this host is still the
    // current one.
    Zenro::Kernel::ScopedCurrentHost currentHost(host.Get());
    CMngShortcut manager;
    for (auto _ : state) {
        manager.LoadShortcuts();
        // One iteration covers the table and the texts together. BM_ShortcutListTexts times this
        // call alone, so the difference is roughly what LoadShortcuts takes.
        benchmark::DoNotOptimize(BuildShortcutList(config->records[L"公共参数键盘下单设置"]));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadShortcuts)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oNLogN);

// The parts of the above: the store's copy of the record (the host's work) and
// the list texts from a record in hand.
void BM_ShortcutRecordCopy(benchmark::State& state)
{
    const Json::Value settings = Rows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Json::Value copy;
        // Assigning a Json::Value copies it deeply, so each iteration allocates every row anew.
        // The copy lives inside the loop, so freeing it is timed too.
        copy = settings;
        benchmark::DoNotOptimize(copy);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShortcutRecordCopy)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oNLogN);

void BM_ShortcutListTexts(benchmark::State& state)
{
    const Json::Value settings = Rows(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(BuildShortcutList(settings));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShortcutListTexts)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oNLogN);

// The records alternate in 112 and are otherwise alike: of 10 records, five carry "0" and five
// "1".
Json::Value Records(int count)
{
    Json::Value records(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value r(Json::objectValue);
        r["112"] = i % 2 == 0 ? "0" : "1";
        r["130"] = "3";
        r["135"] = "2";
        r["136"] = "3480";
        records.append(r);
    }
    return records;
}

// The pending sums and the profit estimate, 10 to 100,000 records.
void BM_PendingAndPositions(benchmark::State& state)
{
    const Json::Value records = Records(static_cast<int>(state.range(0)));
    ProfitInputs in;
    in.tradeContract = Json::Value(Json::objectValue);
    in.tradeContract["244"] = "10";
    for (auto _ : state) {
        // Both passes run over the same records in one iteration, so the fitted coefficient is the
        // cost of the two together.
        benchmark::DoNotOptimize(SumPendingOrders(records));
        benchmark::DoNotOptimize(EstimateProfit(records, 3500.0, in));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PendingAndPositions)->RangeMultiplier(10)->Range(10, 100000)->Complexity(benchmark::oN);

// The thirteen-member request alone: the baseline of the hot key's path.
void BM_BuildOrderRequest(benchmark::State& state)
{
    const OrderInputs in = SampleOrderInputs();
    const OrderHost host = SampleOrderHost();
    for (auto _ : state) benchmark::DoNotOptimize(BuildOrderRequest(in, host));
}
BENCHMARK(BM_BuildOrderRequest);

}  // namespace

// Expands to main, which has to stand at global scope, hence after the namespace has closed.
BENCHMARK_MAIN();
