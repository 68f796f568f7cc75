// The one model behind every service of a host object: market, exchange,
// settings, theme, states and what the host records. Reference-counted, so a
// service a module still holds keeps its model alive.
#pragma once

#include <ZenroUtility/Handle>
#include <json/value.h>

#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "host/content_window_interfaces.h"
#include "host/types.h"
#include "terminal/canned_answers.h"
#include "terminal/clock.h"
#include "terminal/contracts.h"
#include "terminal/exchange.h"
#include "terminal/journal.h"
#include "terminal/settings.h"

namespace Zenro {
namespace Terminal {

// Sends a message through the host's normal (hp false) or high-performance
// centre.
using Messenger = std::function<void(long id, const Json::Value& data, bool hp)>;

class Theme {
public:
    void SetItem(const std::wstring& category, const std::wstring& name, const OptionMap& attributes);
    // Null when there is no such item.
    const OptionMap* Item(const std::wstring& category, const std::wstring& name) const;
    void SetImage(const std::wstring& group, const std::wstring& name, const OptionMap& attributes);
    const OptionMap* Image(const std::wstring& group, const std::wstring& name) const;

private:
    std::map<std::pair<std::wstring, std::wstring>, OptionMap> m_items;
    std::map<std::pair<std::wstring, std::wstring>, OptionMap> m_images;
};

// The panel's colours and the buttons' images under the names the module asks for.
void AddDefaultTheme(Theme& theme);

class Model : public Utility::Shared {
public:
    explicit Model(unsigned seed = 1);
    ~Model() override = default;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    Journal journal;
    VirtualClock clock;
    ContractBook contracts;
    Exchange exchange;
    SettingsStore settings;
    Theme theme;
    Json::Value globalOptions{Json::objectValue};
    std::map<std::wstring, int> states;
    HWND mainWindow = nullptr;
    Json::Value hostInstructions{Json::arrayValue};  // instructions the host carried out itself
    // What the program shows for one of the host's own instructions
    // ("ZRTIShowLogin", "OpenParaConfig"), by name; it answers whether the
    // instruction was carried out. None in tests and scenarios: the
    // instruction is then recorded and answered as done.
    std::map<std::wstring, std::function<bool(const Json::Value& params)>> hostDialogs;
    // Windows registered with the activity manager; they follow linked contracts.
    std::vector<Utility::Handle<Interface::ContentWindowI>> activities;
    // Answers the services give instead of their own (tests only).
    CannedAnswers canned;

    void SetMessenger(Messenger messenger) { m_messenger = std::move(messenger); }
    void Send(long id, const Json::Value& data, bool hp = false);

    // Quotes. text names the contract as FindText reads it.
    bool SetQuote(const std::wstring& text, const Json::Value& fields, std::wstring& error);
    void QuoteChanged(Contract& c);
    void Seed(unsigned seed);
    // Advances the clock one second a step; every walking quote moves a step.
    void Tick(int steps);

    // The user picked a contract elsewhere in the terminal: every activity
    // that follows contracts hears of it (OnStockChanged with options).
    bool LinkStock(const std::wstring& text, const Json::Value& options, std::wstring& error);

    // Trade states, announced with the host's notifications.
    void SetTradeLocked(bool locked);
    void SetTradeConnected(bool connected);
    void TradeExit();
    int QueryState(const std::wstring& name) const;

    // A record written by the host (the parameter dialog), announced to the
    // module; the module's own writes go through the configuration service.
    void WriteConfigFromHost(const std::wstring& key, const Json::Value& value);
    void SetGlobalOptions(const Json::Value& options);

    // Answers for the next modal questions: 6 yes, 7 no, 1 ok, 2 cancel.
    void PushAnswer(int answer) { m_answers.push_back(answer); }
    // false when no answer is queued.
    bool PopAnswer(int& answer);
    size_t PendingAnswers() const { return m_answers.size(); }

    // Contracts, quotes, theme and the default order settings of a fresh terminal.
    void LoadDefaults();

private:
    Messenger m_messenger;
    std::mt19937 m_random;
    std::deque<int> m_answers;
};

}  // namespace Terminal
}  // namespace Zenro
