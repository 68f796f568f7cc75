// The panel's Windows tests follow the keyboard focus. On the display's shared
// desktop another program brought to the front (a test running beside these)
// takes it between two steps, so they run on a desktop of their own, as a
// scripted run of the terminal does.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "own_desktop.h"
#include "util/text_codec.h"

int main(int argc, char** argv)
{
    std::wstring error;
    if (!EnterDesktopOfItsOwn(error)) {
        std::fprintf(stderr, "panel_win_tests: %s\n", Zenro::Utility::WideToUtf8(error).c_str());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
