// The margin per lot the panel shows: price x multiplier x rate for futures;
// for options the premium plus the larger of the underlying's margin less half
// the out-of-the-money amount and half the underlying's margin.
#pragma once

#include <cstdint>
#include <string>

#include "panel/display_model.h"

struct MarginInputs {
    double marginRate = 0.0;
    int32_t divisor = 0;  // the panel's divisor for its own raw prices
    bool isOption = false;
    // Futures.
    bool allowsNegative = false;
    bool hasStatic = false;
    double multiplier = 0.0;  // the static record's
    int32_t last = 0;         // raw
    // Options: the panel's own previous settlement, the underlying's records.
    int32_t optionPreSettle = 0;
    bool hasUnderlying = false;
    bool hasUnderlyingStatic = false;
    int32_t underlyingDivisor = 0;
    double underlyingMultiplier = 0.0;
    int32_t underlyingPreSettle = 0;
    int32_t strike = 0;  // raw
    int optionType = 0;  // negative call, positive put
};

// "每手保证金约：3500" or "每手保证金约：--".
std::wstring MarginCaption(const MarginInputs& in, const ValidPrice& validPrice);
