/*
 * Ties the market, the exchange, the settings and the trade states together: a change is put into
 * its store first and then announced through Send to the installed messenger. A new quote, set in
 * SetQuote or walked in Tick, goes through QuoteChanged, which announces it and then lets the
 * exchange match against it. LinkStock calls the registered windows directly instead. The theme is
 * a lookup of attribute maps by pairs of names, filled when LoadDefaults runs.
 */
#include "terminal/model.h"

#include <exception>

#include "host/record_members.h"
#include "terminal/json_text.h"
#include "terminal/market.h"
#include "terminal/messages.h"
#include "util/json_read.h"

using Zenro::Utility::JsonKey;
using Zenro::Utility::JsonText;

namespace Zenro {
namespace Terminal {

using namespace RecordMember;

void Theme::SetItem(const std::wstring& category, const std::wstring& name, const OptionMap& attributes)
{
    m_items[{category, name}] = attributes;
}

// The pointer leads into the map itself: adding other items leaves it valid, while a later SetItem
// for the same pair replaces the attributes behind it.
const OptionMap* Theme::Item(const std::wstring& category, const std::wstring& name) const
{
    auto it = m_items.find({category, name});
    return it == m_items.end() ? nullptr : &it->second;
}

void Theme::SetImage(const std::wstring& group, const std::wstring& name, const OptionMap& attributes)
{
    m_images[{group, name}] = attributes;
}

const OptionMap* Theme::Image(const std::wstring& group, const std::wstring& name) const
{
    auto it = m_images.find({group, name});
    return it == m_images.end() ? nullptr : &it->second;
}

void AddDefaultTheme(Theme& theme)
{
    theme.SetItem(L"Color", L"快捷键下单板背景色", {{L"Color", L"0x2B2F36"}});
    theme.SetItem(L"Color", L"快捷键下单板编辑状态背景色", {{L"Color", L"0xF3F4F6"}});
    // Images are drawn by the control library from these attributes: a glyph
    // (or a shape it draws) on a face colour, one face per state.
    const struct {
        const wchar_t *group, *name, *glyph, *states, *shape;
    } kImages[] = {
        {L"系统公共", L"直角按钮", L"", L"1", L""},
        {L"交易", L"交易弹出按钮背景图激活态", L"≡", L"3", L""},
        {L"交易", L"交易关闭按钮背景图激活态", L"×", L"3", L""},
        {L"交易", L"交易最小化按钮背景图激活态", L"－", L"3", L""},
        {L"交易", L"交易最大化按钮背景图激活态", L"□", L"3", L""},
        {L"交易", L"交易系统按钮背景图", L"▼", L"3", L""},
        {L"系统公共", L"锁定按钮", L"", L"3", L"padlock"},
        {L"系统公共", L"解锁按钮", L"", L"3", L"padlock-open"},
        {L"系统公共", L"视频教程", L"▶", L"1", L""},
    };
    for (const auto& image : kImages) {
        OptionMap attributes = {
            {L"Glyph", image.glyph}, {L"States", image.states}, {L"Face", L"0xD8DCE2"}, {L"Text", L"0x202020"}};
        // The Shape entry exists only where the table names one: the × button gets its glyph and
        // no Shape, 锁定按钮 gets an empty Glyph and Shape "padlock".
        if (*image.shape != L'\0')
            attributes[L"Shape"] = image.shape;
        theme.SetImage(image.group, image.name, attributes);
    }
}

// The class declares journal, clock and contracts ahead of exchange, so they are already built
// when passed here; keep that order. Both callbacks hold this, which stays right because a Model
// cannot be copied.
Model::Model(unsigned seed) : exchange(contracts, clock, journal), m_random(seed)
{
    exchange.SetNotify([this](long id, const Json::Value& data) { Send(id, data, false); });
    // Asked through a callback, so limits changed in the settings count from the next time the
    // exchange asks.
    exchange.SetLimitSource([this] { return settings.Limits(); });
}

void Model::Send(long id, const Json::Value& data, bool hp)
{
    // Without a messenger the message is dropped, not queued; the change it would have announced
    // still stands.
    if (m_messenger)
        m_messenger(id, data, hp);
}

bool Model::SetQuote(const std::wstring& text, const Json::Value& fields, std::wstring& error)
{
    Contract* c = contracts.FindText(text);
    if (c == nullptr) {
        error = L"no such contract";
        return false;
    }
    if (!ApplyQuote(*c, fields, error))
        return false;
    QuoteChanged(*c);
    return true;
}

void Model::QuoteChanged(Contract& c)
{
    Json::Value data(Json::objectValue);
    data[kExchange.key] = JsonText(c.exchange);
    data[kContract.key] = JsonText(c.code);
    data[kMarket.key] = c.market;
    data["Code"] = JsonText(c.code);
    // Sent before Match, so whatever the exchange announces while matching follows the quote that
    // caused it.
    Send(kMsgQuoteChanged, data, true);
    exchange.Match(c);
}

bool Model::LinkStock(const std::wstring& text, const Json::Value& options, std::wstring& error)
{
    const Contract* c = contracts.FindText(text);
    if (c == nullptr) {
        error = L"no such contract";
        return false;
    }
    // Taken by value before any window runs, so the loop does not depend on the book's entry.
    const STKPTR key = c->Key();
    Json::Value line(Json::objectValue);
    line["op"] = "link";
    line["stock"]["market"] = key.market;
    line["stock"]["code"] = JsonText(key.code);
    line["options"] = options;
    journal.Write("activity", line);
    // Over a copy: a window may close its activity while it follows.
    const auto windows = activities;
    for (const auto& window : windows) {
        Utility::Handle<Interface::StockCommunicatorI> follower(window);
        if (follower.IsEmpty())
            continue;
        // One window's exception is written to the log and the remaining windows still hear of the
        // contract; the call returns true all the same.
        try {
            follower->OnStockChanged(key, nullptr, options);
        } catch (const std::exception& e) {
            Json::Value failure(Json::objectValue);
            failure["routine"] = "host";
            failure["text"] = std::string("link: a window failed: ") + e.what();
            journal.Write("log", failure);
        }
    }
    return true;
}

void Model::Seed(unsigned seed)
{
    m_random.seed(seed);
}

void Model::Tick(int steps)
{
    for (int i = 0; i < steps; ++i) {
        // The clock moves before the quotes, so matches made in this step see the new second. A
        // count of zero or less does nothing.
        clock.Advance(1);
        for (Contract* c : contracts.All())
            if (WalkOneStep(*c, m_random))
                QuoteChanged(*c);
    }
}

void Model::SetTradeLocked(bool locked)
{
    exchange.SetLocked(locked);
    // Set before the message goes out, so a receiver that asks QueryState(L"Lock") already gets
    // the new value.
    states[L"Lock"] = locked ? 1 : 0;
    Json::Value data(Json::objectValue);
    data["Lock"] = locked;
    Send(locked ? kMsgTradeLocked : kMsgTradeUnlocked, data);
}

void Model::SetTradeConnected(bool connected)
{
    exchange.SetConnected(connected);
    Json::Value data(Json::objectValue);
    data["Connected"] = connected;
    Send(kMsgTradeConnection, data);
}

void Model::TradeExit()
{
    exchange.SetConnected(false);
    Send(kMsgTradeExit, Json::Value(Json::objectValue));
}

// An unknown name reads as 0, the same as a state stored as 0.
int Model::QueryState(const std::wstring& name) const
{
    auto it = states.find(name);
    return it == states.end() ? 0 : it->second;
}

void Model::WriteConfigFromHost(const std::wstring& key, const Json::Value& value)
{
    settings.SetRecord(key, value);
    Json::Value data(Json::objectValue);
    data["Key"] = JsonText(key);
    // The order controls take the change first; the announcement then tells
    // every window that the record is new.
    Send(kMsgUserSettingsChanged, data);
    Send(kMsgUserConfigChanged, data);
}

void Model::SetGlobalOptions(const Json::Value& options)
{
    globalOptions = options;
    Send(kMsgQuoteOptionChanged, options);
}

// Answers leave in the order they were pushed; when none is queued, answer keeps its value.
bool Model::PopAnswer(int& answer)
{
    if (m_answers.empty())
        return false;
    answer = m_answers.front();
    m_answers.pop_front();
    return true;
}

void Model::LoadDefaults()
{
    AddDefaultContracts(contracts);
    AddDefaultTheme(theme);
    Json::Value quote(Json::objectValue);
    quote[JsonKey(L"内容窗口.公共参数.合约计算涨跌方式")] = 1;
    globalOptions[JsonKey(L"行情配置")] = quote;
}

}  // namespace Terminal
}  // namespace Zenro
