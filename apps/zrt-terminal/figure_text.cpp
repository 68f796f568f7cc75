#include "figure_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwchar>

bool ReadWholeNumber(const std::wstring& text, long long min, long long max, long long& value)
{
    // wcstoll skips leading blanks and takes a sign; a box shows neither.
    if (text.empty() || text[0] < L'0' || text[0] > L'9')
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    const long long read = std::wcstoll(text.c_str(), &end, 10);
    if (errno == ERANGE || end == nullptr || *end != L'\0' || read < min || read > max)
        return false;
    value = read;
    return true;
}

bool ReadAmount(const std::wstring& text, double min, double limit, double& value)
{
    if (text.empty() || !((text[0] >= L'0' && text[0] <= L'9') || text[0] == L'.'))
        return false;
    wchar_t* end = nullptr;
    const double read = std::wcstod(text.c_str(), &end);
    if (end == nullptr || *end != L'\0' || !std::isfinite(read) || read < min || read >= limit)
        return false;
    value = read;
    return true;
}

std::wstring AmountText(double value)
{
    wchar_t text[400];
    if (std::isfinite(value) && std::fabs(value) < 1e17) {
        // Fixed notation with the fewest decimals that read back exactly.
        for (int decimals = 0; decimals <= 17; ++decimals) {
            std::swprintf(text, sizeof text / sizeof text[0], L"%.*f", decimals, value);
            if (std::wcstod(text, nullptr) == value)
                return text;
        }
    }
    for (int digits = 1; digits < 17; ++digits) {
        std::swprintf(text, sizeof text / sizeof text[0], L"%.*g", digits, value);
        if (std::wcstod(text, nullptr) == value)
            return text;
    }
    std::swprintf(text, sizeof text / sizeof text[0], L"%.17g", value);
    return text;
}
