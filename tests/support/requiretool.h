#pragma once
// A test that needs an outside tool or a local server which this machine
// lacks: on a developer's machine it is skipped with the reason; under CI it
// fails, so a green CI run never hides a test that did not run.
#include <cstdlib>

#include <gtest/gtest.h>

#define SKIP_OR_FAIL_IN_CI(why)                                                                              \
    do {                                                                                                     \
        if (std::getenv("CI") != nullptr)                                                                    \
            FAIL() << why;                                                                                   \
        GTEST_SKIP() << why;                                                                                 \
    } while (0)
