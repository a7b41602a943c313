#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine_services/SettingsHelper.h"

int main(int argc, char** argv)
{
    // "--settings-helper <mode> <file>": run as the other process of a
    // settings round trip instead of running the tests.
    if (argc >= 2 && std::strcmp(argv[1], "--settings-helper") == 0) {
        return slidora_test::settingsHelperMain(argc - 2, argv + 2);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
