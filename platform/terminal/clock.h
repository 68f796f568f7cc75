// The terminal's virtual clock: whole seconds, advanced only by the model.
#pragma once

#include <string>

namespace Zenro {
namespace Terminal {

class VirtualClock {
public:
    // 2027-01-04 09:30:00, a trading morning.
    VirtualClock();

    long long Seconds() const { return m_seconds; }
    void Advance(long long seconds) { m_seconds += seconds; }
    void Set(long long seconds) { m_seconds = seconds; }

    // "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD", taken as midnight); false for
    // anything else, and the clock keeps its time.
    bool SetText(const std::wstring& text);
    // "YYYYMMDD" and "HH:MM:SS".
    std::wstring Date() const;
    std::wstring Time() const;
    // "YYYY-MM-DD HH:MM:SS".
    std::wstring Text() const;

private:
    long long m_seconds;
};

}  // namespace Terminal
}  // namespace Zenro
