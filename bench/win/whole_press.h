// The whole press of a hot key in the terminal: from the key-down until the
// thread's queue is empty again and every window has painted.
#pragma once

namespace WinBench {

void BenchWholePress();

}  // namespace WinBench
