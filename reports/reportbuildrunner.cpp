/*
 * Runs a report job on its own QThread with a business connection named by a fresh UUID, and
 * reports the outcome through signals from the runner's thread. Each build's state lives in a
 * shared Build held by both the worker and the runner. m_build marks the current build, so a
 * thread that ends after being superseded is deleted but emits nothing. A 100 ms timer polls the
 * current build's progress while it runs.
 */
#include "reports/reportbuildrunner.h"

#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/decimal.h"

#include <QLoggingCategory>
#include <QThread>
#include <QTimer>
#include <QUuid>

namespace {
Q_LOGGING_CATEGORY(runnerLog, "stock.reportrunner")
}

struct ReportBuildRunner::Build
{
    ReportProgress progress;
    ReportGrid grid;
    QString failure;
    bool done = false;
};

ReportBuildRunner::ReportBuildRunner(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &ReportBuildRunner::reportProgress);
}

ReportBuildRunner::~ReportBuildRunner()
{
    // Cancels and waits first, because a QThread must not be deleted while it runs; the threads
    // still listed are deleted here.
    cancel();
    wait();
    qDeleteAll(m_threads);
}

void ReportBuildRunner::start(const DatabaseConfig &config, Job job)
{
    cancel();
    auto build = std::make_shared<Build>();
    m_build = build;
    QThread *thread = QThread::create([config, job = std::move(job), build] {
        // A unique name per build keeps a cancelled thread that is still ending and a new one from
        // sharing a connection.
        const QString name = QStringLiteral("report-") + QUuid::createUuid().toString(QUuid::Id128);
        try {
            QSqlDatabase db = ConnectionFactory::openBusiness(config, name);
            build->grid = job(db, build->progress);
            build->done = true;
            db.close();
        } catch (const ReportCancelled &) {
        } catch (const DatabaseError &error) {
            build->failure = error.message();
        } catch (const DecimalError &error) {
            build->failure = error.message();
        } catch (const std::exception &error) {
            qCWarning(runnerLog) << error.what();
            build->failure = QStringLiteral("报表未能生成。");
        }
        // db has gone out of scope with the try block, so the connection can be removed whatever
        // the outcome.
        QSqlDatabase::removeDatabase(name);
    });
    m_threads << thread;
    connect(thread, &QThread::finished, this, [this, build, thread] {
        m_threads.removeOne(thread);
        thread->deleteLater();
        end(build);
    });
    m_timer->start();
    emit progressed(0, 0);
    thread->start();
}

void ReportBuildRunner::end(const std::shared_ptr<Build> &build)
{
    if (build != m_build) {
        // An earlier build that was cancelled when this one started.
        return;
    }
    m_timer->stop();
    m_build.reset();
    // Cancellation is checked first: a build cancelled just as it completed emits cancelled, not
    // finished.
    if (build->progress.isCancelled())
        emit cancelled();
    else if (build->done)
        emit finished(build->grid);
    else
        emit failed(build->failure);
}

void ReportBuildRunner::cancel()
{
    if (m_build)
        m_build->progress.cancel();
}

bool ReportBuildRunner::isRunning() const
{
    return m_build != nullptr;
}

void ReportBuildRunner::wait()
{
    for (QThread *thread : std::as_const(m_threads))
        thread->wait();
}

void ReportBuildRunner::reportProgress()
{
    if (m_build)
        emit progressed(m_build->progress.done(), m_build->progress.total());
}
