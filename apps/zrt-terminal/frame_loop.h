// The terminal's message loop, paced by frames: the windows paint at most
// once a frame however many messages (quotes, steps, keys) come in between,
// and at least once a frame while they keep coming. Everything else is
// handed out as it comes, a key as soon as it is pressed.
#pragma once

#include <windows.h>

class FrameLoop {
public:
    explicit FrameLoop(double frameMilliseconds = 16.0);
    // The next message to handle, waited for; false on WM_QUIT, which msg holds.
    bool Next(MSG& msg);

private:
    double Now() const;

    double m_frame;
    double m_frequency;
    // When the last frame's painting began, and whether it is still going on.
    double m_frameStart = -1.0e9;
    bool m_painting = false;
};
