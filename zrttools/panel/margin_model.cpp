#include "panel/margin_model.h"

#include <cmath>

#include "util/format.h"

using Zenro::Utility::DoubleToString;
using Zenro::Utility::FormatString;

namespace {

const wchar_t* const kNoMargin = L"每手保证金约：--";

// The margin is shown in whole currency, the fraction cut off. The product of
// price, multiplier and rate in doubles may land a hair below a whole number
// the exact product is (520.3 x 1000 x 8% gives 41623.99999999999 for
// 41624), so the cut is made after a nudge far below any real fraction.
double WholeMargin(double margin)
{
    const double nudge = std::fabs(margin) * 1e-12 + 1e-9;
    return std::trunc(margin < 0 ? margin - nudge : margin + nudge);
}

std::wstring Caption(double margin)
{
    return FormatString(L"每手保证金约：%s", DoubleToString(0, WholeMargin(margin)).c_str());
}

}  // namespace

std::wstring MarginCaption(const MarginInputs& in, const ValidPrice& validPrice)
{
    if (std::fabs(in.marginRate) < 1e-12)
        return kNoMargin;
    if (in.isOption) {
        if (!in.hasUnderlying || !in.hasUnderlyingStatic)
            return kNoMargin;
        if (in.optionPreSettle == 0 || in.underlyingPreSettle == 0)
            return kNoMargin;
        // Divisors of 0 would divide by zero; no estimate can be made then.
        if (in.underlyingDivisor == 0 || in.divisor == 0)
            return kNoMargin;
        const double s = validPrice(in.underlyingPreSettle, 0) / static_cast<double>(in.underlyingDivisor);
        const double underlyingMargin = in.underlyingMultiplier * s * in.marginRate;
        const double k = in.strike / static_cast<double>(in.divisor);
        double outOfTheMoney = 0.0;
        if (in.optionType < 0 && k - s > 0)
            outOfTheMoney = k - s;
        else if (in.optionType > 0 && s - k > 0)
            outOfTheMoney = s - k;
        const double outOfTheMoneyValue = in.underlyingMultiplier * outOfTheMoney;
        const double reduced = underlyingMargin - 0.5 * outOfTheMoneyValue;
        const double part = reduced > 0.5 * underlyingMargin ? reduced : 0.5 * underlyingMargin;
        const double premium =
            validPrice(in.optionPreSettle, 0) / static_cast<double>(in.divisor) * in.underlyingMultiplier;
        return Caption(premium + part);
    }
    if (in.allowsNegative || !in.hasStatic || in.last == 0 || in.divisor == 0)
        return kNoMargin;
    const double price = validPrice(in.last, 0) / static_cast<double>(in.divisor);
    return Caption(in.multiplier * price * in.marginRate);
}
