#include "latency_probe.h"

#include "host/record_members.h"
#include "util/json_read.h"
#include "util/number_text.h"

using Zenro::Utility::GetJsonString;
using Zenro::Utility::ReadLeadingInteger;

LatencyProbe::Handling::Handling(LatencyProbe& probe, const MSG& msg) : m_probe(probe)
{
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        ::QueryPerformanceCounter(&m_probe.m_keyDownAt);
        m_probe.m_inKeyDown = true;
    }
}

LatencyProbe::Handling::~Handling()
{
    m_probe.m_inKeyDown = false;
}

void LatencyProbe::Watch(Zenro::Terminal::Exchange& exchange, Record record)
{
    m_record = std::move(record);
    exchange.SetAnswerObserver([this](const Json::Value& answer) { Answered(answer); });
}

void LatencyProbe::Stop(Zenro::Terminal::Exchange& exchange)
{
    exchange.SetAnswerObserver(nullptr);
    m_record = nullptr;
}

void LatencyProbe::Answered(const Json::Value& answer) const
{
    if (!m_inKeyDown || !m_record)
        return;
    // A refusal the exchange numbered is an order of the list too, and the
    // trader waited for its answer as for any other; one it did not number
    // is in no list.
    long long number = 0;
    if (ReadLeadingInteger(GetJsonString(answer, Zenro::RecordMember::kOrderNumber.wide, L""), number).length == 0)
        return;
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    const double ms =
        1000.0 * static_cast<double>(now.QuadPart - m_keyDownAt.QuadPart) / static_cast<double>(frequency.QuadPart);
    m_record(number, ms);
}
