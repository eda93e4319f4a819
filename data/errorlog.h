#pragma once

#include <QString>

class DatabaseError;

// The technical side of failures: SQL, the engine's own words, statement
// names. It goes to a log file beside the program ("<program>.log") and to
// standard error, never into a message box.
namespace ErrorLog {

void write(const QString &text);
void write(const DatabaseError &error);

// The file the log goes to.
QString path();

} // namespace ErrorLog
