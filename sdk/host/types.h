// Plain data that crosses the host boundary, and the few window-system types
// the interfaces name (declared here so the headers need no <windows.h>).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct HWND__;
typedef struct HWND__* HWND;
struct tagMSG;
typedef struct tagMSG MSG;
typedef int BOOL;

namespace Zenro {

// Ordered map of wide text to wide text: instruction lists, window options.
using OptionMap = std::map<std::wstring, std::wstring>;
using OptionMapList = std::vector<OptionMap>;

// The host's contract reference. The empty reference is (-1, "", -1, -1).
struct STKPTR {
    int32_t market = -1;
    std::wstring code;
    int32_t aux1 = -1;
    int32_t aux2 = -1;

    bool IsEmpty() const { return market < 0 && code.empty() && aux1 == -1 && aux2 == -1; }
    friend bool operator==(const STKPTR& a, const STKPTR& b)
    {
        return a.market == b.market && a.code == b.code && a.aux1 == b.aux1 && a.aux2 == b.aux2;
    }
    friend bool operator!=(const STKPTR& a, const STKPTR& b) { return !(a == b); }
    friend bool operator<(const STKPTR& a, const STKPTR& b)
    {
        if (a.market != b.market)
            return a.market < b.market;
        if (a.code != b.code)
            return a.code < b.code;
        if (a.aux1 != b.aux1)
            return a.aux1 < b.aux1;
        return a.aux2 < b.aux2;
    }
};

// A contract's quote as the host's quote services fill it: 960 bytes, prices
// as raw integers (currency times the contract's price divisor).
struct QuoteRecord {
    int32_t preClose = 0;         // 0
    int32_t preSettle = 0;        // 4
    int32_t limitUp = 0;          // 8
    int32_t limitDown = 0;        // 12
    int32_t reserved1[4] = {};    // 16
    int32_t reference3 = 0;       // 32
    int32_t reserved2[2] = {};    // 36
    int32_t last = 0;             // 44
    int32_t reserved3[28] = {};   // 48
    int32_t bid1 = 0;             // 160
    int32_t reserved4[3] = {};    // 164
    int32_t ask1 = 0;             // 176
    int32_t reserved5[195] = {};  // 180
};
static_assert(sizeof(QuoteRecord) == 960, "quote record is 960 bytes");
static_assert(offsetof(QuoteRecord, preSettle) == 4 && offsetof(QuoteRecord, reference3) == 32 &&
                  offsetof(QuoteRecord, last) == 44 && offsetof(QuoteRecord, bid1) == 160 &&
                  offsetof(QuoteRecord, ask1) == 176,
              "quote record offsets");

// A contract's static data, reached by pointer.
struct StaticRecord {
    char reserved1[80] = {};  // 0
    int32_t divisor = 0;      // 80
    int32_t decimals = 0;     // 84
    char reserved2[16] = {};  // 88
    double multiplier = 0.0;  // 104
    char reserved3[16] = {};  // 112
};
static_assert(offsetof(StaticRecord, divisor) == 80 && offsetof(StaticRecord, decimals) == 84 &&
                  offsetof(StaticRecord, multiplier) == 104,
              "static record offsets");

// The two fields of the options data service's option information.
struct OptionInfo {
    int32_t type = 0;    // -1 call, 1 put, 0 none
    int32_t strike = 0;  // raw strike price
};

// A window rectangle as the content window reports it.
struct WindowRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

}  // namespace Zenro
