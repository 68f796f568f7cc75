// Quotes: set from prices in currency, moved by a seeded random walk.
#pragma once

#include <json/value.h>

#include <random>
#include <string>

#include "terminal/contracts.h"

namespace Zenro {
namespace Terminal {

// Members (prices in currency, all optional): "last", "bid", "ask",
// "preSettle", "preClose", "ref3", "upperLimit", "lowerLimit", "bidVolume",
// "askVolume", "walk". A price that is not a multiple of the tick or does not
// fit the raw record, or any member of the wrong type or out of range, is
// refused with its place below place; nothing is changed then.
bool ApplyQuote(Contract& c, const Json::Value& fields, std::wstring& error,
                const std::wstring& place = std::wstring());

// The quote in currency, as ApplyQuote takes it.
Json::Value DescribeQuote(const Contract& c);

// One step of the walk: the last price moves by at most one tick and the
// best prices follow it one tick either side. false when the contract does
// not walk (no last price, or walking switched off).
bool WalkOneStep(Contract& c, std::mt19937& random);

}  // namespace Terminal
}  // namespace Zenro
