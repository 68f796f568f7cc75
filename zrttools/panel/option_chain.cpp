/*
 * Arranges options by strike and then month, each entry holding a call and a put side, and finds
 * the option a switching command leads to from the current one. BuildStrikeChain makes the chain;
 * FindOptionTarget has FindStep pick an entry and a side, then hands out the reference only if
 * that side is filled. The neighbour searches rely on the chain's sorted keys. Strikes and the
 * at-the-money price are compared as raw integers, so both must be in the same scale. The
 * remaining functions cut fields out of delimited text and word a switch for the log and the host.
 */
#include "panel/option_chain.h"

#include <cmath>

#include "util/format.h"

using Zenro::Keys::kOptionCallPutSwitch;
using Zenro::Keys::kOptionMonthSwitch;
using Zenro::Keys::kOptionStrikeAtTheMoney;
using Zenro::Keys::kOptionStrikeDown;
using Zenro::Keys::kOptionStrikeUp;
using Zenro::Utility::DoubleToString;
using Zenro::Utility::IntToString;

// Fields count from 1, and size includes room for a terminator, so size 4 yields at most 3
// characters. For "a|b|c" and n = 2 the loop moves start to 2 and the result is "b". A field that
// does not exist gives an empty string, just as an empty field does.
std::wstring GetDelimitedField(const std::wstring& text, int n, wchar_t separator, int size)
{
    if (n < 1 || size < 1)
        return std::wstring();
    size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const size_t next = text.find(separator, start);
        if (next == std::wstring::npos)
            return std::wstring();
        start = next + 1;
    }
    const size_t end = text.find(separator, start);
    std::wstring field = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (field.size() > static_cast<size_t>(size - 1))
        field.resize(static_cast<size_t>(size - 1));
    return field;
}

StrikeChain BuildStrikeChain(const std::vector<ChainOption>& options)
{
    StrikeChain chain;
    for (const ChainOption& option : options) {
        if (option.type == 0)
            continue;
        // Indexing creates the strike and month when new, leaving the other side empty until its
        // option turns up. A later option with the same strike, month and side replaces the
        // earlier one.
        OptionSides& sides = chain[option.strike][option.month];
        (option.type < 0 ? sides.call : sides.put) = option.key;
    }
    return chain;
}

// Considers only strikes that list the month, and returns 0 when none qualifies.
int32_t FindAtTheMoneyStrike(const StrikeChain& chain, int32_t price, const std::wstring& month)
{
    // The starting limit is the price itself, so a strike further from the price than that is
    // never chosen.
    long long best = price;
    int32_t result = 0;
    for (const auto& strike : chain) {
        if (strike.second.count(month) == 0)
            continue;
        const long long distance = static_cast<long long>(std::fabs(static_cast<double>(strike.first) - price));
        // Strikes come in ascending order and an equal distance replaces the best, so a tie goes
        // to the higher strike: at price 2950, 3000 wins over 2900.
        if (distance <= best) {
            best = distance;
            result = strike.first;
        }
    }
    return result;
}

namespace {

const Zenro::STKPTR& SideOf(const OptionSides& sides, int type)
{
    return type < 0 ? sides.call : sides.put;
}

const OptionSides* Find(const StrikeChain& chain, int32_t strike, const std::wstring& month)
{
    auto s = chain.find(strike);
    if (s == chain.end())
        return nullptr;
    auto m = s->second.find(month);
    return m == s->second.end() ? nullptr : &m->second;
}

}  // namespace

namespace {

// The entry a command moves to: the sides of a strike and month, and which
// side to take (-1 call, 1 put); null when the chain has no such entry.
struct Step {
    // Points into the chain, so it holds only while the chain lives and the entry stays in it.
    const OptionSides* sides = nullptr;
    int side = 0;
};

Step FindStep(const StrikeChain& chain, long command, int type, int32_t strike, const std::wstring& month,
              const std::function<int32_t()>& atTheMoneyPrice)
{
    switch (command) {
        // Negating the type turns -1 into 1 and back, with strike and month unchanged.
        case kOptionCallPutSwitch: return {Find(chain, strike, month), -type};
        case kOptionMonthSwitch: {
            auto s = chain.find(strike);
            if (s == chain.end() || s->second.count(month) == 0)
                return {};
            // The next month at the same strike, wrapping from the last to the first; a lone month
            // leads back to itself.
            auto next = s->second.upper_bound(month);
            if (next == s->second.end())
                next = s->second.begin();
            return {&next->second, type};
        }
        case kOptionStrikeAtTheMoney: {
            // The price is asked for only by this command; an empty callback counts as 0.
            const int32_t price = atTheMoneyPrice ? atTheMoneyPrice() : 0;
            return {Find(chain, FindAtTheMoneyStrike(chain, price, month), month), type};
        }
        case kOptionStrikeUp: {
            auto s = chain.find(strike);
            if (s == chain.end())
                return {};
            // Strikes that lack the month are passed over. Unlike the month switch, this does not
            // wrap: at the highest strike there is no step.
            for (++s; s != chain.end(); ++s)
                if (auto m = s->second.find(month); m != s->second.end())
                    return {&m->second, type};
            return {};
        }
        case kOptionStrikeDown: {
            auto s = chain.find(strike);
            if (s == chain.end())
                return {};
            while (s != chain.begin()) {
                --s;
                if (auto m = s->second.find(month); m != s->second.end())
                    return {&m->second, type};
            }
            return {};
        }
        default: return {};
    }
}

}  // namespace

// On false, target is left untouched, so the caller's current option survives a failed switch.
bool FindOptionTarget(const StrikeChain& chain, long command, int type, int32_t strike, const std::wstring& month,
                      const std::function<int32_t()>& atTheMoneyPrice, Zenro::STKPTR& target)
{
    if (chain.empty())
        return false;
    const Step step = FindStep(chain, command, type, strike, month, atTheMoneyPrice);
    // A series listed for one side only holds the empty reference on the
    // other: that is no option to switch to, and neither is a side of an
    // option that is neither call nor put.
    if (step.sides == nullptr || (type != -1 && type != 1))
        return false;
    const Zenro::STKPTR& found = SideOf(*step.sides, step.side);
    if (found.IsEmpty())
        return false;
    target = found;
    return true;
}

std::wstring OptionSwitchLogText(long command)
{
    switch (command) {
        case kOptionCallPutSwitch: return L"期权切换认购认沽";
        case kOptionMonthSwitch: return L"期权切换月份";
        case kOptionStrikeAtTheMoney: return L"期权行权价切换回平值";
        case kOptionStrikeUp: return L"期权行权价变大";
        case kOptionStrikeDown: return L"期权行权价变小";
        default: return std::wstring();
    }
}

std::wstring OptionSwitchHostText(long command, int newType, const std::wstring& month, int32_t strike, bool hasStatic,
                                  int32_t divisor)
{
    // The last prefix also takes any command not tested above it, so callers must pass one of the
    // five switch commands.
    const wchar_t* prefix = command == kOptionCallPutSwitch      ? L"期权切换认购认沽|"
                            : command == kOptionMonthSwitch      ? L"期权切换月份|"
                            : command == kOptionStrikeAtTheMoney ? L"期权切换回平值期权|"
                            : command == kOptionStrikeUp         ? L"期权行权价变大|"
                                                                 : L"期权行权价变小|";
    // The cast keeps the fraction: 3550 over 1000 is 3.55, not 3. Without a static record or with
    // a divisor of 0, the raw strike is written instead.
    const std::wstring strikeText =
        hasStatic && divisor != 0 ? DoubleToString(-1, static_cast<double>(strike) / divisor) : IntToString(strike);
    return std::wstring(prefix) + (newType == -1 ? L"C|" : L"P|") + month + L"|" + strikeText + L"|";
}
