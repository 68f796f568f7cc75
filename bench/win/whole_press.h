// The whole press of a hot key in the terminal: from the key-down until the
// thread's queue is empty again and the terminal's windows show the result;
// then what a frame costs.
#pragma once

namespace WinBench {

// shapes: how many of the sessions, from the 10-order one (all when 0).
void BenchWholePress(int shapes = 0);

}  // namespace WinBench
