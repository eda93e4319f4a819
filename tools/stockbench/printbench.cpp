/*
 * Times printing a batch of purchase receipts into one PDF against reading the same receipts' data
 * alone, on each chosen engine, and prints the worse ratio. runPrintBench parses the options with
 * parsePrint, then calls measure per engine. measure creates a test database, writes the receipts
 * with writeVouchers, and alternates the read loop and the print loop for Rounds rounds. A Usage
 * error prints the usage line and returns 2; database, template and print errors print the message
 * and return 1.
 */
#include "tools/stockbench/printbench.h"

#include "data/databaseerror.h"
#include "print/documentreports.h"
#include "print/printerror.h"
#include "print/reportjob.h"
#include "print/templateerror.h"
#include "tests/support/builders.h"
#include "tests/support/testdatabase.h"
#include "tools/stockbench/benchdocuments.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace BenchDocuments;

namespace {

constexpr int DefaultDocuments = 500;
// Matches the "five-line receipts" wording in the report.
constexpr int LinesPerVoucher = 5;
constexpr int Rounds = 3;
// The document kind passed to every DocumentReports call, both when reading and when printing.
constexpr int Kind = 1;

struct PrintOptions
{
    // Both engines by default; --engine narrows the list to one.
    QList<DatabaseKind> engines{DatabaseKind::Access, DatabaseKind::Sql};
    int documents = DefaultDocuments;
};

PrintOptions parsePrint(const QStringList &arguments)
{
    PrintOptions options;
    // The first two arguments are skipped.
    for (int i = 2; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // An --engine with no value after it falls to the last branch and is reported as an
        // unknown argument. A repeated --engine keeps the last one.
        if (argument == QLatin1String("--engine") && i + 1 < arguments.size()) {
            const QString engine = arguments.at(++i);
            if (engine == QLatin1String("sqlite"))
                options.engines = {DatabaseKind::Access};
            else if (engine == QLatin1String("postgresql"))
                options.engines = {DatabaseKind::Sql};
            else
                throw Usage{QStringLiteral("unknown engine %1").arg(engine)};
        } else if (argument == QLatin1String("--documents") && i + 1 < arguments.size()) {
            bool ok = false;
            // Text that is not a number leaves ok false; zero and negatives are rejected too.
            options.documents = arguments.at(++i).toInt(&ok);
            if (!ok || options.documents <= 0)
                throw Usage{QStringLiteral("--documents needs a positive number")};
        } else {
            throw Usage{QStringLiteral("unknown argument %1").arg(argument)};
        }
    }
    return options;
}

QList<int> writeVouchers(const QSqlDatabase &db, int documents)
{
    Builders make(db);
    // All receipts share this one supplier and one warehouse.
    const auto supplier = make.supplier(QStringLiteral("01"), {.name = QStringLiteral("温州市瓯海凯达五金有限公司")});
    const auto store = make.warehouse(QStringLiteral("01"), {.name = QStringLiteral("五金辅料仓")});
    QList<Builders::Record> materials;
    // Forty materials, numbered 01.001 to 01.040 with three zero-padded digits.
    for (int i = 1; i <= 40; ++i) {
        materials << make.material(QStringLiteral("01.%1").arg(i, 3, 10, QLatin1Char('0')),
                                   {.name = QStringLiteral("沉头螺丝 %1×50").arg(i), .sizeAndModel = QStringLiteral("1000个/盒"),
                                    .unit = QStringLiteral("盒")});
    }
    QList<int> ids;
    for (int d = 0; d < documents; ++d) {
        // Dates cycle over 300 days, so document 300 gets the same date as document 0.
        auto document = make.receipt(QDate(2026, 1, 1).addDays(d % 300));
        document.warehouse(store).partner(supplier).note(QStringLiteral("月度补货"));
        // Every tenth document (d = 9, 19, 29, …) is marked red.
        if (d % 10 == 9)
            document.red();
        // The material index is (d × 5 + l) % 40: d = 7, l = 4 gives 39, and d = 8, l = 0 gives 0,
        // so the materials repeat every eight documents.
        for (int l = 0; l < LinesPerVoucher; ++l)
            document.line(materials.at((d * LinesPerVoucher + l) % materials.size()), QString::number(10 + l),
                          QStringLiteral("23.49"));
        // Ids are kept in write order; both timed loops walk them.
        ids << document.save();
    }
    return ids;
}

double measure(DatabaseKind kind, int documents)
{
    TestDatabase database(kind);
    if (!database.errorText().isEmpty())
        throw DatabaseError(QStringLiteral("无法建立测试数据库"), database.errorText());
    const QSqlDatabase db = database.db();
    QList<int> ids;
    const double writing = timedMs([&] { ids = writeVouchers(db, documents); });
    report(kind, QStringLiteral("wrote %1 five-line receipts").arg(documents), QStringLiteral("%1 s").arg(writing / 1000, 0, 'f', 1));

    const DocumentReports reports(db);
    // Computed once, outside the timing, and shared by both loops.
    const auto signs = DocumentReports::printedSigns(Kind);
    // The folder and its PDF live only until measure returns, so the PDF's size is read before
    // that.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("batch.pdf"));
    QList<double> reads;
    QList<double> prints;
    for (int round = 0; round < Rounds; ++round) {
        // The data is discarded; this gives the read-only cost to compare against.
        reads << timedMs([&] {
            for (const int id : ids)
                reports.data(Kind, id, false, signs);
        });
        prints << timedMs([&] {
            // Loading the template sits inside the timing, so its cost is part of each print
            // round. Every round overwrites the same file.
            const ReportTemplate report = reports.loadTemplate(Kind);
            ReportJob job;
            for (const int id : ids)
                job.add(reports.prepare(report, Kind, id, false, signs));
            job.writePdf(pdf);
        });
    }
    const double readMs = median(reads);
    const double printMs = median(prints);
    // The size comes from the last round's file, in whole KiB.
    report(kind, QStringLiteral("PDF of the batch"), QStringLiteral("%1 KiB").arg(QFileInfo(pdf).size() / 1024));
    report(kind, QStringLiteral("read the data alone (median of %1)").arg(Rounds), runs(reads));
    report(kind, QStringLiteral("batch print into one PDF (median of %1)").arg(Rounds), runs(prints));
    // For example, 500 documents printed in a median of 2000 ms give 250 per second.
    report(kind, QStringLiteral("documents per second, printed"), QString::number(documents * 1000.0 / printMs, 'f', 0));
    report(kind, QStringLiteral("documents per second, data alone"), QString::number(documents * 1000.0 / readMs, 'f', 0));
    const double ratio = printMs / readMs;
    report(kind, QStringLiteral("ratio print / data"), QString::number(ratio, 'f', 2));
    return ratio;
}

} // namespace

int runPrintBench(const QStringList &arguments)
{
    try {
        const PrintOptions options = parsePrint(arguments);
        // Starts at zero and keeps the largest ratio over the chosen engines.
        double worst = 0;
        for (const DatabaseKind kind : options.engines)
            worst = std::max(worst, measure(kind, options.documents));
        out() << QStringLiteral("ratio %1").arg(worst, 0, 'f', 2) << Qt::endl;
        return 0;
    } catch (const Usage &usage) {
        // A Usage with empty text prints only the usage line.
        if (!usage.text.isEmpty())
            out() << usage.text << Qt::endl;
        out() << "usage: stockbench print [--engine sqlite|postgresql] [--documents N]" << Qt::endl;
        return 2;
    } catch (const DatabaseError &error) {
        out() << "failed: " << error.message() << " | " << error.detail() << Qt::endl;
        return 1;
    } catch (const TemplateError &error) {
        out() << "failed: " << error.message() << Qt::endl;
        return 1;
    } catch (const PrintError &error) {
        out() << "failed: " << error.message() << Qt::endl;
        return 1;
    }
}
