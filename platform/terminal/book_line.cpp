#include "terminal/book_line.h"

#include <string>

#include "host/record_members.h"
#include "terminal/json_text.h"
#include "terminal/trade_records.h"
#include "util/json_read.h"

using Zenro::Utility::JsonKey;
using Zenro::Utility::JsonText;

namespace Zenro {
namespace Terminal {

using RecordMember::kAccountId;

namespace {

Json::Value Text(wchar_t c)
{
    return JsonText(std::wstring(1, c));
}

Json::Value AccountsOf(Exchange& exchange)
{
    Json::Value accounts(Json::arrayValue);
    for (const Json::Value& record : exchange.LoginAccounts()) {
        const Account* a = exchange.FindAccount(record);
        if (a == nullptr)
            continue;
        Json::Value line(Json::objectValue);
        line[kAccountId.key] = a->id;
        line["balance"] = a->balance;
        line["available"] = exchange.Available(*a);
        line["frozen"] = a->liveFrozenMargin;
        accounts.append(line);
    }
    return accounts;
}

Json::Value OrderLine(const Order& o)
{
    Json::Value line(Json::objectValue);
    line["159"] = JsonText(OrderNumberText(o.number));
    line["account"] = o.account;
    line["exchange"] = JsonText(o.exchange);
    line["code"] = JsonText(o.code);
    line["direction"] = Text(o.direction);
    line["closing"] = o.closing;
    line["hedge"] = Text(o.hedge);
    line["price"] = o.price;
    line["priceText"] = JsonText(o.priceText);
    line["market"] = o.market;
    line["quantity"] = o.quantity;
    line["filled"] = o.filled;
    line["status"] = JsonText(o.status.Word());
    line["message"] = JsonText(o.message);
    return line;
}

Json::Value PositionLine(const Position& p)
{
    Json::Value line(Json::objectValue);
    line["account"] = p.account;
    line["exchange"] = JsonText(p.exchange);
    line["code"] = JsonText(p.code);
    line["direction"] = Text(p.direction);
    line["hedge"] = Text(p.hedge);
    line["quantity"] = p.quantity;
    line["frozen"] = p.frozen;
    line["average"] = p.average;
    line["margin"] = p.margin;
    return line;
}

Json::Value ContractLine(const Contract& c)
{
    Json::Value line(Json::objectValue);
    line["code"] = JsonText(c.code);
    line["exchange"] = JsonText(c.exchange);
    line["divisor"] = c.divisor;
    line["decimals"] = c.decimals;
    line["tick"] = c.tick;
    line["multiplier"] = c.multiplier;
    line["marginRate"] = c.marginRate;
    Json::Value rates(Json::objectValue);
    for (const auto& [hedge, rate] : c.marginRates) rates[JsonKey(std::wstring(1, hedge))] = rate;
    line["marginRates"] = rates;
    line["allowsNegative"] = c.allowsNegative;
    line["securities"] = c.securities;
    if (c.isOption) {
        Json::Value option(Json::objectValue);
        option["underlying"] = JsonText(c.underlying);
        option["type"] = c.optionType;
        option["strike"] = c.strike;
        line["option"] = option;
    }
    Json::Value quote(Json::objectValue);
    quote["last"] = c.quote.last;
    quote["bid"] = c.quote.bid1;
    quote["ask"] = c.quote.ask1;
    quote["preSettle"] = c.quote.preSettle;
    quote["preClose"] = c.quote.preClose;
    quote["upperLimit"] = c.quote.limitUp;
    quote["lowerLimit"] = c.quote.limitDown;
    line["quote"] = quote;
    return line;
}

}  // namespace

Json::Value BookLine(Model& model)
{
    Exchange& exchange = model.exchange;
    Json::Value line(Json::objectValue);
    const Json::Value current = exchange.CurrentAccount();
    line["current"] = current.isObject() ? current[kAccountId.key] : Json::Value();
    line["accounts"] = AccountsOf(exchange);
    Json::Value orders(Json::arrayValue);
    for (const Order& o : exchange.Orders()) orders.append(OrderLine(o));
    line["orders"] = orders;
    Json::Value positions(Json::arrayValue);
    for (const Position& p : exchange.Positions()) positions.append(PositionLine(p));
    line["positions"] = positions;
    Json::Value contracts(Json::arrayValue);
    for (const Contract* c : model.contracts.All()) contracts.append(ContractLine(*c));
    line["contracts"] = contracts;
    return line;
}

}  // namespace Terminal
}  // namespace Zenro
