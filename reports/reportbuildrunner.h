#pragma once

#include "data/databaseconfig.h"
#include "reports/reportgrid.h"
#include "reports/reportprogress.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <functional>
#include <memory>

class QThread;
class QTimer;

// Builds a report on a thread and a connection of its own, so the window
// stays responsive over a year of a busy kind. Tells how far it got while
// it runs; a cancelled or failed build hands nothing over, so the window
// keeps the grid it had. One build at a time: starting another cancels the
// one running.
class ReportBuildRunner : public QObject
{
    Q_OBJECT

public:
    // Reads the report on `db` and returns its grid; throws DatabaseError,
    // DecimalError or ReportCancelled.
    using Job = std::function<ReportGrid(const QSqlDatabase &db, ReportProgress &progress)>;

    explicit ReportBuildRunner(QObject *parent = nullptr);
    // Cancels a running build and waits for its thread.
    ~ReportBuildRunner() override;

    void start(const DatabaseConfig &config, Job job);
    void cancel();
    bool isRunning() const;
    // Waits for the running build to end (its signal is still delivered
    // through the event loop).
    void wait();

signals:
    // Steps done of total; total is 0 while it is not known yet.
    void progressed(int done, int total);
    void finished(const ReportGrid &grid);
    // The clerk's sentence.
    void failed(const QString &message);
    void cancelled();

private:
    struct Build;
    void reportProgress();
    void end(const std::shared_ptr<Build> &build);

    std::shared_ptr<Build> m_build;
    QList<QThread *> m_threads; // a cancelled build may still be ending
    QTimer *m_timer = nullptr;
};
