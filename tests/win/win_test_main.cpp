// The Windows tests' entry: the same executable also serves as the child
// process some tests start.
#include <gtest/gtest.h>

#include <cstring>

int FileCacheChildMain();
int FileCacheSquattedChildMain();

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--file-cache-child") == 0)
        return FileCacheChildMain();
    if (argc > 1 && std::strcmp(argv[1], "--file-cache-squatted") == 0)
        return FileCacheSquattedChildMain();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
