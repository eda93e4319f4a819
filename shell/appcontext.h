#pragma once

#include "data/appsettings.h"
#include "data/tdata.h"
#include "shell/session.h"

// What main() owns for the whole run and hands to every window factory: the
// settings file, the data module with its connections, and the session.
// Nothing else keeps a data module, so a test makes one context and has
// everything a window needs.
class AppContext
{
public:
    explicit AppContext(const AppSettings &settings = AppSettings());
    // A database other than the one the settings file names (tests, tools).
    AppContext(const AppSettings &settings, const DatabaseConfig &database);

    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    AppSettings &settings() { return m_settings; }
    TData &data() { return m_data; }
    Session &session() { return m_session; }

private:
    AppSettings m_settings;
    TData m_data;
    Session m_session;
};
