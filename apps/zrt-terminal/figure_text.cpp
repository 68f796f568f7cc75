/*
 * Turns box text into numbers and numbers into box text. Both readers check the first character,
 * have the whole text parsed, test the range and write value only on success, so a caller's
 * default survives a refused text. AmountText tries longer and longer formats and parses each back
 * until one gives the same double.
 */
#include "figure_text.h"

#include <cmath>

#include "util/number_text.h"

using Zenro::Utility::FormatDouble;
using Zenro::Utility::NumberRead;
using Zenro::Utility::ReadLeadingInteger;
using Zenro::Utility::ReadWholeDouble;

namespace {

bool ReadsBackAs(const std::string& text, double value)
{
    double read = 0.0;
    return ReadWholeDouble(std::wstring(text.begin(), text.end()), read) && read == value;
}

}  // namespace

bool ReadWholeNumber(const std::wstring& text, long long min, long long max, long long& value)
{
    // The reading skips leading blanks and takes a sign; a box shows neither.
    if (text.empty() || text[0] < L'0' || text[0] > L'9')
        return false;
    long long read = 0;
    const NumberRead span = ReadLeadingInteger(text, read);
    // With "12a" the number ends before the text does, so it is refused.
    if (span.outOfRange || span.length != text.size() || read < min || read > max)
        return false;
    value = read;
    return true;
}

bool ReadAmount(const std::wstring& text, double min, double limit, double& value)
{
    if (text.empty() || !((text[0] >= L'0' && text[0] <= L'9') || text[0] == L'.'))
        return false;
    double read = 0.0;
    // NaN compares false with both bounds, so isfinite has to refuse it.
    if (!ReadWholeDouble(text, read) || !std::isfinite(read) || read < min || read >= limit)
        return false;
    value = read;
    return true;
}

std::wstring AmountText(double value)
{
    std::string text;
    if (std::isfinite(value) && std::fabs(value) < 1e17) {
        // Fixed notation with the fewest decimals that read back exactly.
        for (int decimals = 0; decimals <= 17; ++decimals) {
            // For 0.1, no decimals give "0", which reads back as 0; one decimal gives "0.1" and
            // ends the search.
            text = FormatDouble(value, 'f', decimals);
            if (ReadsBackAs(text, value))
                return std::wstring(text.begin(), text.end());
        }
    }
    for (int digits = 1; digits < 17; ++digits) {
        text = FormatDouble(value, 'g', digits);
        if (ReadsBackAs(text, value))
            return std::wstring(text.begin(), text.end());
    }
    // Seventeen significant digits identify any finite double, so no check is needed; NaN, which
    // never equals itself, also ends here.
    text = FormatDouble(value, 'g', 17);
    return std::wstring(text.begin(), text.end());
}
