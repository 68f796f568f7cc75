#include "terminal/clock.h"

#include <cstdio>

#include "util/format.h"

using Zenro::Utility::FormatString;

namespace Zenro {
namespace Terminal {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day last, so January and February belong
    // to the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The day of the March-based year: 1 March gives 0, and 1 January, as month 10, gives 1532 / 5
    // = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d)
{
    z += 719468;
    // 400 years always have 146097 days. The adjustment for negatives makes the division round
    // down, not towards zero.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March as 0, so 10 and 11 are January and February, for which the next line
    // moves the year on.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool ReadDigits(const std::wstring& text, size_t at, size_t count, int& out)
{
    // The length is checked before any character is read; out may hold a partial value on failure.
    if (at + count > text.size())
        return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        out = out * 10 + (text[i] - L'0');
    }
    return true;
}

}  // namespace

VirtualClock::VirtualClock() : m_seconds(DaysFromCivil(2027, 1, 4) * 86400 + 9 * 3600 + 30 * 60)
{
}

bool VirtualClock::SetText(const std::wstring& text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The size test must come before text[4] and text[7] are read.
    if (!ReadDigits(text, 0, 4, y) || text.size() < 10 || text[4] != L'-' || !ReadDigits(text, 5, 2, mo) ||
        text[7] != L'-' || !ReadDigits(text, 8, 2, d))
        return false;
    // A date alone means midnight, as h, mi and s stay 0.
    if (text.size() != 10) {
        if (text.size() != 19 || text[10] != L' ' || !ReadDigits(text, 11, 2, h) || text[13] != L':' ||
            !ReadDigits(text, 14, 2, mi) || text[16] != L':' || !ReadDigits(text, 17, 2, s))
            return false;
    }
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || s > 59)
        return false;
    // Assigned only after every check, so a rejected text leaves the clock unchanged.
    m_seconds = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

std::wstring VirtualClock::Date() const
{
    long long y = 0;
    unsigned m = 0, d = 0;
    // Rounds down for times before 1970: -1 second gives day -1, where plain division would give
    // day 0.
    long long days = m_seconds >= 0 ? m_seconds / 86400 : (m_seconds - 86399) / 86400;
    CivilFromDays(days, y, m, d);
    return FormatString(L"%04lld%02u%02u", y, m, d);
}

std::wstring VirtualClock::Time() const
{
    long long secs = m_seconds % 86400;
    // Matches the rounding in Date: -1 becomes 86399, which is 23:59:59 of the day before.
    if (secs < 0)
        secs += 86400;
    return FormatString(L"%02lld:%02lld:%02lld", secs / 3600, secs / 60 % 60, secs % 60);
}

std::wstring VirtualClock::Text() const
{
    const std::wstring date = Date();
    return date.substr(0, 4) + L"-" + date.substr(4, 2) + L"-" + date.substr(6, 2) + L" " + Time();
}

}  // namespace Terminal
}  // namespace Zenro
