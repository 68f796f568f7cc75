// The members of the host's trade records (orders, fills, positions,
// accounts, contracts), of order requests, of query filters and of the
// terminal's trade notices: their one declaration, for the module, the
// control library and the terminal alike.
// Each name is there twice, as the JSON member (`key`) and as wide text for
// the readers that take one (`wide`), made from the one spelling.
#pragma once

#include <cstddef>

namespace Zenro {
namespace RecordMember {

template <std::size_t N>
struct Name {
    char key[N];
    wchar_t wide[N];

    // Member names are ASCII, so each character widens as it is.
    constexpr Name(const char (&text)[N]) : key{}, wide{}
    {
        for (std::size_t i = 0; i < N; ++i) {
            key[i] = text[i];
            wide[i] = static_cast<wchar_t>(text[i]);
        }
    }
};

// Orders, requests, fills and positions.
inline constexpr Name kExchange{"54"};
inline constexpr Name kContract{"63"};
inline constexpr Name kDirection{"112"};  // "0" buy (long), "1" sell (short)
inline constexpr Name kOffset{"117"};     // "0" open, "1" close, ...
inline constexpr Name kHedgeFlag{"119"};  // "1" speculation, "2" arbitrage, "3" hedging
inline constexpr Name kPriceType{"40"};
inline constexpr Name kPrice{"129"};
// A request's lots; in an order record the lots still pending.
inline constexpr Name kLots{"130"};
inline constexpr Name kOrderLots{"131"};
inline constexpr Name kFilledLots{"132"};
inline constexpr Name kTimeCondition{"41"};
inline constexpr Name kVolumeCondition{"42"};
inline constexpr Name kOrderNumber{"159"};
inline constexpr Name kTime{"160"};  // "YYYYMMDD HH:MM:SS"
inline constexpr Name kTradeNumber{"161"};
inline constexpr Name kFillPrice{"162"};
inline constexpr Name kFillLots{"163"};
inline constexpr Name kPositionLots{"135"};
inline constexpr Name kOpenAverage{"136"};
inline constexpr Name kAvailableLots{"137"};
inline constexpr Name kMargin{"138"};
inline constexpr Name kAveragePrice{"139"};
inline constexpr Name kOrderStatus{"OrderStatus"};
inline constexpr Name kStatusText{"StatusText"};
inline constexpr Name kCanBeCancelled{"CanBeCancelled"};  // also the query option of live orders
inline constexpr Name kIsClose{"IsClose"};
// Two members every order request carries, always "1" and "0"; the
// simulated exchange does not read them.
inline constexpr Name kFixedOne{"495"};
inline constexpr Name kFixedZero{"683"};

// The answer to an order request.
inline constexpr Name kErrorCode{"ErrorCode"};
inline constexpr Name kErrorText{"ErrorText"};

// Accounts.
inline constexpr Name kAccountId{"EAccountID"};
inline constexpr Name kAccountKind{"AccountKind"};
inline constexpr Name kAccountName{"AccountName"};
// Of the account's "EAccountID" object: the account type as decimal text,
// "8" futures, "0" securities.
inline constexpr Name kAccountType{"67"};

// Contracts.
inline constexpr Name kExchangeCode{"ExchangeCode"};
inline constexpr Name kContractCode{"ContractCode"};
inline constexpr Name kContractName{"ContractName"};
inline constexpr Name kProductCode{"ProductCode"};
inline constexpr Name kMultiplier{"244"};
inline constexpr Name kTick{"245"};
inline constexpr Name kMarket{"Market"};
inline constexpr Name kDecimals{"Decimals"};
inline constexpr Name kIsOption{"IsOption"};

// The terminal's trade notices (host/platform_messages.h): a step's head,
// whose function member holds the step's function number, and the record
// a step or a position change carries.
inline constexpr Name kStepHead{"head"};
inline constexpr Name kStepFunction{"3"};
inline constexpr Name kRecord{"record"};

}  // namespace RecordMember
}  // namespace Zenro
