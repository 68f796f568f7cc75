// The size check of an order a hot key sends: lots beyond what the panel
// shows the account can open are asked about before anything goes, whatever
// the key's own question setting. It guards against a slip of the keyboard
// (a digit too many in the quantity) that no limit of the host may catch.
#pragma once

#include <functional>
#include <optional>
#include <string>

// The openable lots a maximum-open caption shows ("买开≤7" is 7), or nothing
// while the figure is unknown ("买开 --", the host has not answered yet).
std::optional<int> ShownOpenable(const std::wstring& caption);

struct OrderSizeInputs {
    // The row's "买卖" and "开平" as the order's one-character fields take them:
    // '0' buy, '1' sell; '0' open, '1' close, anything else automatic.
    wchar_t direction = 0;
    wchar_t offset = 0;
    int lots = 0;
    // The figures as the panel shows them (买开≤N, 卖开≤N).
    std::optional<int> buyOpenable, sellOpenable;
    // The lots the order's direction could close (a buy closes the short
    // side); asked only for an automatic order, which the host closes with
    // when they cover all its lots and opens with otherwise.
    std::function<int()> closable;
};

// The question to ask before the order, or empty when it goes as the key
// says: a close, an automatic order that closes, lots within the figure, or a
// figure that is unknown or 0 (none is made up; the host's limit on the lots
// of one order stands then).
std::wstring OversizeQuestion(const OrderSizeInputs& in);

// The log text of a declined oversize question.
inline constexpr const wchar_t* kOversizeDeclinedText = L"键盘下单|用户取消超过可开数量的报单|";
