#include "frame_loop.h"

#include <cmath>

namespace {

constexpr UINT kAllButPaint = PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;

bool PaintWaits()
{
    return (HIWORD(::GetQueueStatus(QS_PAINT)) & QS_PAINT) != 0;
}

}  // namespace

FrameLoop::FrameLoop(double frameMilliseconds) : m_frame(frameMilliseconds)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    m_frequency = static_cast<double>(frequency.QuadPart);
}

double FrameLoop::Now() const
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / m_frequency;
}

bool FrameLoop::Next(MSG& msg)
{
    for (;;) {
        const bool paintWaits = PaintWaits();
        if (!paintWaits)
            m_painting = false;
        // A frame's painting goes before what keeps coming, so a flood of
        // messages does not starve the screen; every window waiting paints
        // in the same frame.
        if (paintWaits && !m_painting && Now() - m_frameStart >= m_frame) {
            m_painting = true;
            m_frameStart = Now();
        }
        if (m_painting && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT))
            return true;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | kAllButPaint))
            return msg.message != WM_QUIT;
        if (m_painting) {
            // Painted out, or a paint this thread cannot take: the frame is over.
            m_painting = false;
            continue;
        }
        // Nothing but a paint that waits for its frame, or nothing at all.
        const double left = paintWaits ? m_frame - (Now() - m_frameStart) : -1.0;
        const DWORD timeout = left < 0.0 ? INFINITE : static_cast<DWORD>(std::ceil(left));
        ::MsgWaitForMultipleObjectsEx(0, nullptr, timeout, paintWaits ? QS_ALLINPUT & ~QS_PAINT : QS_ALLINPUT,
                                      MWMO_INPUTAVAILABLE);
    }
}
