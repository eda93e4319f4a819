#pragma once

#include "appsettings.h"
#include "recordingmessages.h"
#include "session.h"
#include "tdata.h"
#include "testdatabase.h"

#include <QTemporaryDir>

// What every shell window test stands on: a fresh database, the data module
// on it, a settings file of the test's own, recorded message boxes, and no
// user logged in yet.
struct ShellTestEnvironment
{
    explicit ShellTestEnvironment(DatabaseKind kind)
        : database(kind), data(database.config()), settings(folder.filePath(QStringLiteral("myini.ini")))
    {
        Session::clear();
    }

    TestDatabase database;
    TData data;
    QTemporaryDir folder;
    AppSettings settings;
    RecordingMessages messages;
};

// Declares a fixture for the engine of the current global data row and stops
// the test when its database could not be made.
#define SHELL_FIXTURE(Type, name)                                                                                     \
    Type name(TestDatabase::engineFromRow());                                                                          \
    QVERIFY2(name.database.errorText().isEmpty(), qPrintable(name.database.errorText()))
