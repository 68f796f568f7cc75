// What a frame costs the terminal's UI thread: the panel's and the main
// window's full repaint, a quote handled and painted, and the floor under
// them (an empty dialog's repaint, a round trip through the queue).
#pragma once

namespace WinBench {

class BenchSession;

void BenchFrameCosts(BenchSession& bench);

}  // namespace WinBench
