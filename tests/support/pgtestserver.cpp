/*
 * Starts a private PostgreSQL server for the test process. It finds the server programs, stops
 * servers left by crashed runs, runs initdb into a fresh temporary folder and starts the server
 * with pg_ctl on a free local port. instance() keeps one server per collation as a function-local
 * static, built on first request and stopped by the destructor at process exit. Every program goes
 * through run(), which stores the merged output in m_error on failure and goes through runuser as
 * postgres when the process is root. The owner.pid file in each folder lets a later process tell
 * whether that folder's owner is still alive.
 */
#include "tests/support/pgtestserver.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <csignal>
#include <unistd.h>

namespace {

QString findBinDir()
{
    // The environment variable overrides the search; otherwise the highest-numbered version folder
    // that holds initdb wins.
    const QString fromEnvironment = qEnvironmentVariable("STOCKTEST_PG_BINDIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorts by numeric value, largest first, so folders "9", "14" and "16" are tried as 16, 14, 9
    // rather than in text order.
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &version : versions) {
        const QString bin = root.filePath(version + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return QString();
}

// Listening on port 0 makes the system pick an unused port. The probe closes on return, so another
// process can still take the port before the server binds it, which is why start() retries.
// Returns 0 when listening fails.
int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

const QString OwnerFile = QStringLiteral("owner.pid");

// A test process that crashed left its server running: stop those whose
// owner is gone, so that crashed runs do not pile up servers.
void stopOrphanedServers()
{
    const QDir temp(QDir::tempPath());
    for (const QString &name : temp.entryList({QStringLiteral("stocktest-pg-*")}, QDir::Dirs)) {
        const QDir dir(temp.filePath(name));
        QFile owner(dir.filePath(OwnerFile));
        if (!owner.open(QIODevice::ReadOnly))
            continue;
        // Signal 0 only tests whether the owner process exists. A live owner, or a pid that does
        // not parse, leaves the folder alone.
        const pid_t pid = owner.readAll().trimmed().toInt();
        if (pid <= 0 || ::kill(pid, 0) == 0)
            continue;
        const QString pidFile = dir.filePath(QStringLiteral("data/postmaster.pid"));
        QFile postmaster(pidFile);
        if (postmaster.open(QIODevice::ReadOnly)) {
            // The first line of postmaster.pid is the server's process id; SIGQUIT stops it
            // without a clean shutdown, since its folder is removed next anyway.
            const pid_t server = postmaster.readLine().trimmed().toInt();
            if (server > 0)
                ::kill(server, SIGQUIT);
        }
        QDir(dir).removeRecursively();
    }
}

} // namespace

// Each collation has its own static, constructed only on the first call that asks for it.
PgTestServer &PgTestServer::instance(Collation collation)
{
    if (collation == Collation::Language) {
        static PgTestServer language(Collation::Language);
        return language;
    }
    static PgTestServer plain(Collation::C);
    return plain;
}

PgTestServer::PgTestServer(Collation collation)
    : m_collation(collation)
{
    start();
}

PgTestServer::~PgTestServer()
{
    // Immediate mode stops the server without waiting for sessions to end, and -w waits until it
    // has stopped.
    if (m_running)
        run(m_binDir + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), m_dataDir, QStringLiteral("-m"),
                                                  QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

bool PgTestServer::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (m_asPostgresUser)
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + arguments);
    else
        process.start(program, arguments);
    // Waits at most 120 seconds. A timeout, a crash or a nonzero exit code all count as failure.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll()) + process.errorString();
        return false;
    }
    return true;
}

void PgTestServer::start()
{
    m_binDir = findBinDir();
    if (m_binDir.isEmpty()) {
        m_error = QStringLiteral("PostgreSQL server programs (initdb) not found; install the postgresql package");
        return;
    }
    stopOrphanedServers();
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/stocktest-pg-XXXXXX"));
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("cannot create a temporary folder");
        return;
    }
    // A failed write leaves the folder without an owner file, and stopOrphanedServers then never
    // removes it.
    QFile owner(m_dir->filePath(OwnerFile));
    if (owner.open(QIODevice::WriteOnly))
        owner.write(QByteArray::number(qint64(::getpid())));
    owner.close();
    // PostgreSQL will not run as root, so as root the folder is handed to postgres and run() wraps
    // each program in runuser.
    m_asPostgresUser = geteuid() == 0;
    if (m_asPostgresUser && QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), m_dir->path()}) != 0) {
        m_error = QStringLiteral("cannot hand the test folder to the postgres user");
        return;
    }
    m_dataDir = m_dir->filePath(QStringLiteral("data"));
    // Trust authentication lets tests connect without a password. -N skips syncing the new files
    // to disk, and the language collation adds ICU zh-CN as the default provider.
    QStringList initdb{QStringLiteral("-D"), m_dataDir, QStringLiteral("-U"), user(), QStringLiteral("-A"), QStringLiteral("trust"),
                       QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("-N")};
    if (m_collation == Collation::Language)
        initdb << QStringLiteral("--locale-provider=icu") << QStringLiteral("--icu-locale=zh-CN");
    if (!run(m_binDir + QStringLiteral("/initdb"), initdb))
        return;
    // Each attempt takes a fresh port. The loop ends at the first successful start or after five
    // failures, leaving m_running false and m_error from the last attempt.
    for (int attempt = 0; attempt < 5 && !m_running; ++attempt) {
        m_port = freePort();
        // -k puts the Unix socket in the test folder. Turning off fsync, synchronous_commit and
        // full_page_writes gives up crash safety, which a throwaway database does not need, for
        // speed.
        const QString options = QStringLiteral("-p %1 -c listen_addresses=127.0.0.1 -k %2 -c fsync=off "
                                               "-c synchronous_commit=off -c full_page_writes=off")
                                    .arg(m_port)
                                    .arg(m_dir->path());
        m_running = run(m_binDir + QStringLiteral("/pg_ctl"),
                        {QStringLiteral("-D"), m_dataDir, QStringLiteral("-l"), m_dir->filePath(QStringLiteral("server.log")),
                         QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("start")});
    }
}
