/*
 * Runs a caller's database work on a new thread against a connection of its own, turns any thrown
 * error into a sentence, and hands that sentence to `done` on the receiver's thread. A shared
 * string carries the result from the worker to the finished handler.
 */
#include "queries/backgrounddatabasetask.h"

#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "data/decimal.h"

#include <QLoggingCategory>
#include <QThread>
#include <QUuid>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(taskLog, "stock.backgroundtask")

QString runOnOwnConnection(const DatabaseConfig &config, const BackgroundDatabaseTask::Work &work)
{
    // A UUID in the name keeps tasks that run at the same time from sharing or replacing each
    // other's connection.
    const QString name = QStringLiteral("task-") + QUuid::createUuid().toString(QUuid::Id128);
    QString failure;
    {
        try {
            QSqlDatabase db = ConnectionFactory::openBusiness(config, name);
            work(db);
            db.close();
        } catch (const DatabaseError &error) {
            failure = error.message();
        } catch (const DecimalError &error) {
            failure = error.message();
        } catch (const std::exception &error) {
            // Unknown exceptions are logged with their detail, and the caller gets a fixed general
            // sentence instead.
            qCWarning(taskLog) << error.what();
            failure = QStringLiteral("操作未能完成。");
        }
    }
    QSqlDatabase::removeDatabase(name);
    return failure;
}

} // namespace

void BackgroundDatabaseTask::start(const DatabaseConfig &config, Work work, QObject *receiver, Done done)
{
    // Both lambdas hold this pointer. The thread writes to it before it finishes, and `done` reads
    // it after `finished`, so it lives until the later of the two.
    auto failure = std::make_shared<QString>();
    QThread *thread = QThread::create([config, work = std::move(work), failure] { *failure = runOnOwnConnection(config, work); });
    QObject::connect(thread, &QThread::finished, receiver, [failure, done = std::move(done)] { done(*failure); });
    // The thread object deletes itself once it has finished. The caller keeps no pointer to it.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
