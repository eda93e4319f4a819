#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A private PostgreSQL server for one test process: initdb into a temporary
// folder, listening on 127.0.0.1 on a free port, stopped when the process
// ends. As root it runs as the "postgres" system user, which PostgreSQL
// requires.
class PgTestServer
{
public:
    static PgTestServer &instance();
    ~PgTestServer();

    bool isRunning() const { return m_running; }
    QString errorText() const { return m_error; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return m_port; }
    QString user() const { return QStringLiteral("postgres"); }

private:
    PgTestServer();
    void start();
    bool run(const QString &program, const QStringList &arguments);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_binDir;
    QString m_dataDir;
    int m_port = 0;
    bool m_asPostgresUser = false;
    bool m_running = false;
    QString m_error;
};
