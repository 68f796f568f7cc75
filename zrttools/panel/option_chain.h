// Walking an option series: the strike chain of a product and the option a
// switching hot key leads to.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/types.h"
#include "keys/action_ids.h"

struct OptionSides {
    Zenro::STKPTR call, put;  // the empty reference where there is none
};
// Strike (raw) -> month -> the call and the put.
using StrikeChain = std::map<int32_t, std::map<std::wstring, OptionSides>>;

// The n-th field (from 1) of a text separated by separator, at most size - 1
// characters; empty when there is no such field.
std::wstring GetDelimitedField(const std::wstring& text, int n, wchar_t separator, int size);

// One product's options by month, with each option's type and strike.
struct ChainOption {
    std::wstring month;
    Zenro::STKPTR key;
    int type = 0;  // -1 call, 1 put, 0 none (skipped)
    int32_t strike = 0;
};
StrikeChain BuildStrikeChain(const std::vector<ChainOption>& options);

// The strike nearest to price (raw) that has month; a tie goes to the higher
// strike, and none farther from the price than the price itself. 0 when none.
int32_t FindAtTheMoneyStrike(const StrikeChain& chain, int32_t price, const std::wstring& month);

// The option command leads to, from the current type, strike and month.
// atTheMoneyPrice gives the underlying's price for command 11. False, with
// target untouched, when no option is found: no entry for the step, a side
// the series does not list (the empty reference), or a type other than call
// or put.
bool FindOptionTarget(const StrikeChain& chain, long command, int type, int32_t strike, const std::wstring& month,
                      const std::function<int32_t()>& atTheMoneyPrice, Zenro::STKPTR& target);

// The operation log text of a switch ("期权切换认购认沽").
std::wstring OptionSwitchLogText(long command);
// The host log text: prefix, "C|" or "P|", month, "|", strike, "|". The
// strike is in currency when the divisor is known, raw otherwise.
std::wstring OptionSwitchHostText(long command, int newType, const std::wstring& month, int32_t strike, bool hasStatic,
                                  int32_t divisor);
