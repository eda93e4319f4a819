#pragma once

#include "data/databasekind.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

// What the benchmarks over a million document lines share: their options,
// the scratch documents and the figures they print.
namespace BenchDocuments {

constexpr int DefaultLines = 1000000;
constexpr int LinesPerDocument = 4;
constexpr int Materials = 10000;
constexpr int Warehouses = 20;

struct Usage
{
    QString text;
};

struct Options
{
    QList<DatabaseKind> engines{DatabaseKind::Access, DatabaseKind::Sql};
    int lines = DefaultLines;
};

// "--engine sqlite|postgresql" and "--lines N"; a leading program path and
// the command word are skipped. Throws Usage.
Options parse(const QStringList &arguments, const QString &command);

// Documents of every kind over 20 warehouses, one in ten of them red, four
// lines each over 10,000 stored materials (costed by moving average),
// written by the engine itself from a generated series. Kinds: receipts 1,
// 2, 11, 9; issues 30, 31, 41, 39; transfers 21 from ykid to ckid.
void fill(const QSqlDatabase &db, DatabaseKind kind, int documents);

// Runs `measure(engine, lines)` on every engine asked for and prints the
// largest ratio as the last line "ratio R"; prints the usage of `command`
// on a wrong argument. Returns the process exit code.
int runRatioBench(const QStringList &arguments, const QString &command,
                  const std::function<double(DatabaseKind, int)> &measure);

QTextStream &out();
QString engineName(DatabaseKind kind);
void report(DatabaseKind kind, const QString &figure, const QString &value);
double timedMs(const std::function<void()> &work);
double median(QList<double> times);
QString ms(double value);
QString runs(const QList<double> &times);

} // namespace BenchDocuments
