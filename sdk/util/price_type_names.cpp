/*
 * Turns the one-character codes of an order into fixed Chinese display names through plain
 * switches, with no shared state and no order of calls. A price type comes in as a string, a
 * direction or hedge flag as a single character. A code without a case yields an empty string, so
 * a caller can tell an unnamed code by testing for empty.
 */
#include "util/price_type_names.h"

namespace Zenro {
namespace Utility {

std::wstring GetPriceTypeName(const std::wstring& code)
{
    // code[0] of an empty string would be the terminating null, which has no case either, so both
    // ways end in the same empty answer.
    if (code.empty())
        return std::wstring();
    // Codes are case-sensitive and have gaps: L"f" finds no case and gives an empty string, while
    // L"1x" is read as L'1'.
    switch (code[0]) {
        case L'1': return L"对手价";
        case L'2': return L"对手价超一";
        case L'3': return L"对手价超二";
        case L'4': return L"挂单价";
        case L'5': return L"最新价";
        case L'6': return L"市价";
        case L'7': return L"即时成交撤销";
        case L'8': return L"即时成交剩余转限价";
        case L'9': return L"一档剩撤";
        case L'a': return L"一档剩转限";
        case L'b': return L"五档剩撤";
        case L'c': return L"五档剩转限";
        case L'd': return L"涨停价";
        case L'e': return L"跌停价";
        case L'g': return L"止损价";
        case L'h': return L"止盈价";
        case L'i': return L"停板价";
        case L'j': return L"挂单价超一";
        case L'o': return L"市价剩余转限价";
        case L'p': return L"市价剩余撤销";
        case L'q': return L"限价FOK";
        case L'r': return L"市价FOK";
        case L's': return L"对手方最优";
        case L't': return L"本方最优";
        case L'u': return L"即时成交剩余撤销";
        case L'v': return L"最优五档即时成交剩余撤销";
        case L'w': return L"全额成交或撤销(深圳)";
        default: return std::wstring();
    }
}

std::wstring GetDirectionName(wchar_t code)
{
    // Codes overlap with the price types but mean something else here, L'a' for one, so a code has
    // to go to the lookup of its own field.
    switch (code) {
        case L'0': return L"买入";
        case L'1': return L"卖出";
        case L'a': return L"融资买入";
        case L'b': return L"融券卖出";
        case L'c': return L"买券还券";
        case L'd': return L"卖券还款";
        case L'e': return L"直接还券";
        case L'f': return L"直接还款";
        case L'g': return L"担保品买入";
        case L'h': return L"担保品卖出";
        case L'i': return L"担保品划入";
        case L'j': return L"担保品划出";
        default: return std::wstring();
    }
}

std::wstring GetHedgeFlagName(wchar_t code)
{
    switch (code) {
        case L'1': return L"投机";
        case L'2': return L"套利";
        case L'3': return L"保值";
        default: return std::wstring();
    }
}

}  // namespace Utility
}  // namespace Zenro
