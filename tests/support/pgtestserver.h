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
    // How the server's databases sort text: byte by byte, or as a language
    // does (ICU's zh-CN, since the machines carry only the C locales), the
    // way most servers are set up.
    enum class Collation { C, Language };

    static PgTestServer &instance(Collation collation = Collation::C);
    ~PgTestServer();

    bool isRunning() const { return m_running; }
    QString errorText() const { return m_error; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return m_port; }
    QString user() const { return QStringLiteral("postgres"); }

private:
    explicit PgTestServer(Collation collation);
    void start();
    bool run(const QString &program, const QStringList &arguments);

    Collation m_collation;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_binDir;
    QString m_dataDir;
    int m_port = 0;
    bool m_asPostgresUser = false;
    bool m_running = false;
    QString m_error;
};
