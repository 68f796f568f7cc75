// What the panel's figures and cancels ask of the simulated exchange, against
// what else rests in the session: the live orders and positions of the
// panel's contract, the funds for the most lots to open, a send that rests
// and a cancel of all the contract's orders. Each should follow the orders it
// answers or touches, not the orders resting beside them.
#include <benchmark/benchmark.h>

#include <string>

#include "terminal/host.h"
#include "terminal/json_text.h"

namespace {

namespace ZT = Zenro::Terminal;

Json::Value Request(const char* exchange, const char* code, const char* price)
{
    Json::Value r(Json::objectValue);
    r["54"] = exchange;
    r["63"] = code;
    r["112"] = "0";
    r["117"] = "0";
    r["119"] = "1";
    r["129"] = price;
    r["130"] = "1";
    return r;
}

Json::Value PanelFilter()
{
    Json::Value filter(Json::objectValue);
    filter["54"] = "SHFE";
    filter["63"] = "rb2701";
    filter["119"] = "1";
    return filter;
}

Json::Value LiveOnly()
{
    Json::Value options(Json::objectValue);
    options["CanBeCancelled"] = true;
    return options;
}

// A session with onContract buy orders resting on the panel's rb2701 and
// elsewhere resting on three other futures.
class Session {
public:
    Session(int onContract, int elsewhere) : m_host(ZT::TerminalHost::Create()), m_model(m_host->GetModel())
    {
        std::wstring error;
        Json::Value login(Json::objectValue);
        login["EAccountID"]["AccountID"] = "F1";
        login["funds"] = 1e12;
        m_model.exchange.Login(login, error);
        account = m_model.exchange.CurrentAccount();
        static const char* const kElsewhere[][3] = {
            {"SHFE", "rb2705", "3500"}, {"SHFE", "cu2702", "71000"}, {"DCE", "m2705", "2900"}};
        for (int i = 0; i < elsewhere; ++i) {
            const auto& where = kElsewhere[i % 3];
            m_model.exchange.Insert(account, Request(where[0], where[1], where[2]));
        }
        RestOnContract(onContract);
    }
    ~Session() { m_host->Shutdown(); }

    void RestOnContract(int count)
    {
        for (int i = 0; i < count; ++i) m_model.exchange.Insert(account, Request("SHFE", "rb2701", "3400"));
    }
    ZT::Exchange& Exchange() { return m_model.exchange; }
    ZT::Contract& Panel() { return *m_model.contracts.Find(L"SHFE", L"rb2701"); }

    Json::Value account;

private:
    Zenro::Utility::Handle<ZT::TerminalHost> m_host;
    ZT::Model& m_model;
};

// The panel's figures after an order: its contract's live orders (two rest
// there) and positions, and the most lots to open both ways.
void BM_PanelFiguresAgainstTheSession(benchmark::State& state)
{
    Session session(2, static_cast<int>(state.range(0)));
    const Json::Value filter = PanelFilter(), live = LiveOnly();
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.Exchange().QueryOrders(session.account, filter, live));
        benchmark::DoNotOptimize(session.Exchange().QueryPositions(session.account, filter));
        benchmark::DoNotOptimize(session.Exchange().MaxOpen(session.account, session.Panel(), L'1', 3500.0));
        benchmark::DoNotOptimize(session.Exchange().MaxOpen(session.account, session.Panel(), L'1', 3501.0));
    }
}
BENCHMARK(BM_PanelFiguresAgainstTheSession)->ArgName("resting_elsewhere")->Arg(0)->Arg(2000)->Arg(20000);

// The positions and the most lots to open of the panel's contract with that
// many orders resting on it.
void BM_PositionsAndMaxOpenOnTheContract(benchmark::State& state)
{
    Session session(static_cast<int>(state.range(0)), 0);
    const Json::Value filter = PanelFilter();
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.Exchange().QueryPositions(session.account, filter));
        benchmark::DoNotOptimize(session.Exchange().MaxOpen(session.account, session.Panel(), L'1', 3500.0));
    }
}
BENCHMARK(BM_PositionsAndMaxOpenOnTheContract)->ArgName("resting_on_contract")->Arg(0)->Arg(500)->Arg(2000);

// A send that rests on the panel's contract, and its cancel (so that as many
// rest each time), with that many already resting there.
void BM_SendAndCancelOnTheContract(benchmark::State& state)
{
    Session session(static_cast<int>(state.range(0)), 0);
    const Json::Value request = Request("SHFE", "rb2701", "3400");
    for (auto _ : state) {
        Json::Value placed(Json::arrayValue);
        placed.append(session.Exchange().Insert(session.account, request));
        benchmark::DoNotOptimize(session.Exchange().Cancel(session.account, placed));
    }
}
BENCHMARK(BM_SendAndCancelOnTheContract)->ArgName("resting_on_contract")->Arg(0)->Arg(500)->Arg(2000);

// The cancel of all: the live orders of the panel's contract (50 rest there)
// asked for and cancelled, with that many resting elsewhere.
void BM_CancelAllAgainstTheSession(benchmark::State& state)
{
    Session session(0, static_cast<int>(state.range(0)));
    const Json::Value filter = PanelFilter(), live = LiveOnly();
    for (auto _ : state) {
        state.PauseTiming();
        session.RestOnContract(50);
        state.ResumeTiming();
        const Json::Value chosen = session.Exchange().QueryOrders(session.account, filter, live);
        benchmark::DoNotOptimize(session.Exchange().Cancel(session.account, chosen));
    }
}
BENCHMARK(BM_CancelAllAgainstTheSession)->ArgName("resting_elsewhere")->Arg(0)->Arg(2000)->Arg(20000);

// The live orders of the contract as records: the answer is the list the
// engine keeps built, shared, so it does not grow with them.
void BM_LiveOrdersOfTheContract(benchmark::State& state)
{
    Session session(static_cast<int>(state.range(0)), 0);
    const Json::Value filter = PanelFilter(), live = LiveOnly();
    for (auto _ : state) benchmark::DoNotOptimize(session.Exchange().QueryOrders(session.account, filter, live));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LiveOrdersOfTheContract)
    ->ArgName("resting_on_contract")
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Complexity(benchmark::o1);

}  // namespace
