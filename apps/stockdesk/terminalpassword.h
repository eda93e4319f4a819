#pragma once

#include <QString>

// A password typed at the terminal without echo; empty when there is no
// terminal to ask.
QString readTerminalPassword(const QString &prompt);
