/*
 * Prints the prompt to standard error and reads one line from standard input with echo switched
 * off, then restores the previous console or terminal mode. If standard input is not a console or
 * terminal, it returns an empty string without prompting.
 */
#include "terminalpassword.h"

#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

QString readTerminalPassword(const QString &prompt)
{
    QTextStream err(stderr);
#ifdef Q_OS_WIN
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(input, &mode))
        return QString();
    err << prompt << Qt::flush;
    SetConsoleMode(input, mode & ~ENABLE_ECHO_INPUT);
    std::string line;
    std::getline(std::cin, line);
    SetConsoleMode(input, mode);
#else
    if (!isatty(STDIN_FILENO))
        return QString();
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios silent = saved;
    silent.c_lflag &= ~tcflag_t(ECHO);
    err << prompt << Qt::flush;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    std::string line;
    std::getline(std::cin, line);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
#endif
    // The Enter key was not echoed, so a line break is written here to move past the prompt.
    err << Qt::endl;
    return QString::fromLocal8Bit(line.c_str());
}
