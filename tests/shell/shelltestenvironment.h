#pragma once

#include "data/appsettings.h"
#include "tests/support/recordingmessages.h"
#include "shell/appcontext.h"
#include "tests/support/testdatabase.h"

#include <QTemporaryDir>

// What every shell window test stands on: a fresh database, the application
// context on it, a settings file of the test's own, recorded message boxes, and no
// user logged in yet.
struct ShellTestEnvironment
{
    explicit ShellTestEnvironment(DatabaseKind kind)
        : database(kind), settings(folder.filePath(QStringLiteral("myini.ini"))), context(settings, database.config())
    {
    }

    Session &session() { return context.session(); }

    TestDatabase database;
    QTemporaryDir folder;
    AppSettings settings;
    AppContext context;
    RecordingMessages messages;
};

// Declares a fixture for the engine of the current global data row and stops
// the test when its database could not be made.
#define SHELL_FIXTURE(Type, name)                                                                                     \
    Type name(TestDatabase::engineFromRow());                                                                          \
    VERIFY_TEST_DATABASE(name.database)
