#pragma once

#include "data/databasekind.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// stockbench reports [--engine sqlite|postgresql] [--lines N]
//
// Times each report on the scratch company of the other benchmarks
// (1,000,000 lines unless told: 10,000 materials, documents of the nine
// kinds over about four years) beside its bare baseline, the plain
// statement that reads the same lines or the same grouped sums with no
// builder. Prints one line per report and engine (medians of five runs,
// and the ratio of the fastest runs) and as its last line "ratio R", the
// worst ratio of the medians. Returns the process exit code.
int runReportBench(const QStringList &arguments);

// One report the bench times: the report as its window builds it, and the
// bare statement beside it. Both run on the filled scratch company.
struct ReportBenchCase
{
    QString name;
    std::function<void(const QSqlDatabase &db)> report;
    std::function<void(const QSqlDatabase &db)> baseline;
};

// The cases of each family of reports, in the files that time them.
QList<ReportBenchCase> documentReportCases();
QList<ReportBenchCase> stockReportCases();
