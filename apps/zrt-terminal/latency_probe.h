// 延迟: the time from a hot key's key-down, as the loop took it from the queue,
// to the exchange's answer to an order it sent, for every order the exchange
// numbered: those it took and those it refused.
#pragma once

#include <windows.h>

#include <functional>

#include "terminal/exchange.h"

class LatencyProbe {
public:
    using Record = std::function<void(long long order, double milliseconds)>;

    // While one message of the loop is handled: a key-down starts the clock.
    class Handling {
    public:
        Handling(LatencyProbe& probe, const MSG& msg);
        ~Handling();
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;

    private:
        LatencyProbe& m_probe;
    };

    // Hears the exchange's answers; record gets every order numbered (taken
    // or refused) while a key-down is handled, with its time.
    void Watch(Zenro::Terminal::Exchange& exchange, Record record);
    void Stop(Zenro::Terminal::Exchange& exchange);

private:
    void Answered(const Json::Value& answer) const;

    Record m_record;
    bool m_inKeyDown = false;
    LARGE_INTEGER m_keyDownAt = {};
};
