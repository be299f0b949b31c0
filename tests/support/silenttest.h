#pragma once
// Starting the silent server inside a test.
#include <QString>

#include "requiretool.h"
#include "silentserver.h"

// Starts server in mode (see silentserver.h), or skips the test with the
// reason (fails it under CI) when the server cannot run here.
#define START_SILENT_SERVER_OR_SKIP(server, mode)                                                            \
    do {                                                                                                     \
        QString whyNotStarted;                                                                               \
        if (!(server).Start(mode, &whyNotStarted))                                                           \
            SKIP_OR_FAIL_IN_CI(whyNotStarted.toStdString());                                                 \
    } while (0)
