// Figures as the parameter dialog's boxes show them and read them back: whole
// numbers in a range, and amounts written so that they read back to the very
// same double.
#pragma once

#include <string>

// A whole decimal number, nothing before or after it, within [min, max].
bool ReadWholeNumber(const std::wstring& text, long long min, long long max, long long& value);

// A decimal number, nothing before or after it, within [min, max).
bool ReadAmount(const std::wstring& text, double min, double limit, double& value);

// The shortest plain text (no exponent where one is not needed) that reads back
// as value: 1234567 as "1234567", 0.1 as "0.1".
std::wstring AmountText(double value);
