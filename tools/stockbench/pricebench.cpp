/*
 * Times PriceEngine::getprice for a moving-average suggestion over a fixed list of material and
 * warehouse pairs on a freshly filled test database. Beside it, the same pairs go through the
 * three plain SUM statements, and the ratio of the two per-suggestion times is returned. measure
 * fills the database, takes its pairs from samples, then runs both timed loops one after the other
 * in each of Rounds rounds and reports the medians. runPriceBench only supplies the name "price"
 * and measure to runRatioBench.
 */
#include "tools/stockbench/pricebench.h"

#include "data/databaseerror.h"
#include "data/sqlexec.h"
#include "documents/documentkind.h"
#include "documents/priceengine.h"
#include "tests/support/testdatabase.h"
#include "tools/stockbench/benchdocuments.h"

#include <algorithm>

using namespace BenchDocuments;

namespace {

// Each timed loop divides its total by this count to give milliseconds per suggestion.
constexpr int Samples = 200;
constexpr int Rounds = 3;

struct Pair
{
    int item;
    int warehouse;
};

QList<Pair> samples()
{
    QList<Pair> pairs;
    // Both ids start at 1: i = 0 gives item 1 and warehouse 1, i = 1 gives item 1 + 7919 %
    // Materials and warehouse 2, and warehouses repeat every Warehouses pairs.
    for (int i = 0; i < Samples; ++i)
        pairs << Pair{1 + (i * 7919) % Materials, 1 + i % Warehouses};
    return pairs;
}

// The three sums of a moving average as plain statements: documents stored
// in the warehouse, transfers received by it, transfers issued from it.
const QStringList &bareStatements()
{
    // Built once on first call; every statement takes the warehouse first and the item second, the
    // order bound in the bare loop.
    static const QStringList statements{
        QStringLiteral("SELECT SUM(e.FQty * d.ckfx * b.FROB) AS fqty, SUM(e.FQty * d.ckfx * b.FROB * e.FPrice) AS je "
                       "FROM CK_StockBill b JOIN CK_djsz d ON d.djtype = b.FTranType "
                       "JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
                       "WHERE b.ckid = ? AND d.ckfx <> 0 AND e.FItemID = ?"),
        QStringLiteral("SELECT SUM(e.FQty * b.FROB) AS fqty, SUM(e.FQty * b.FROB * e.FPrice) AS je "
                       "FROM CK_StockBill b JOIN CK_djsz d ON d.djtype = b.FTranType "
                       "JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
                       "WHERE b.ckid = ? AND d.ckfx = 0 AND e.FItemID = ?"),
        QStringLiteral("SELECT SUM(e.FQty * b.FROB) AS fqty, SUM(e.FQty * b.FROB * e.FPrice) AS je "
                       "FROM CK_StockBill b JOIN CK_djsz d ON d.djtype = b.FTranType "
                       "JOIN CK_StockBillEntry e ON e.FInterID = b.FInterID "
                       "WHERE b.ykid = ? AND d.ckfx = 0 AND e.FItemID = ?"),
    };
    return statements;
}

double measure(DatabaseKind kind, int lines)
{
    TestDatabase database(kind);
    if (!database.errorText().isEmpty())
        throw DatabaseError(QStringLiteral("无法建立测试数据库"), database.errorText());
    const QSqlDatabase db = database.db();
    // Rounds up to whole documents, so the reported line count can exceed the request: 25 lines at
    // 10 per document give 3 documents, reported as 30 lines.
    const int documents = (lines + LinesPerDocument - 1) / LinesPerDocument;
    const double filling = timedMs([&] { fill(db, kind, documents); });
    report(kind, QStringLiteral("filled %1 lines").arg(documents * LinesPerDocument),
           QStringLiteral("%1 s").arg(filling / 1000, 0, 'f', 1));

    // One engine serves every round, so each round sees whatever the engine keeps between calls.
    const PriceEngine engine(db);
    const QList<Pair> pairs = samples();
    // Counts over all rounds, which is why the report divides it by Rounds.
    int priced = 0;
    QList<double> suggestions;
    QList<double> bares;
    for (int round = 0; round < Rounds; ++round) {
        suggestions << timedMs([&] {
            for (const Pair &pair : pairs) {
                const PriceEngine::Suggestion suggestion =
                    engine.getprice(DocumentKind::ProductionIssue, pair.item, pair.warehouse);
                // A suggestion counts as priced when its text is non-empty.
                priced += suggestion.text.isEmpty() ? 0 : 1;
            }
        }) / Samples;
        // Runs after the suggestion loop in the same round and over the same pairs, so both see a
        // similar cache state.
        bares << timedMs([&] {
            for (const Pair &pair : pairs) {
                // The rows are discarded; only the time of running all three statements counts.
                for (const QString &statement : bareStatements())
                    Sql::rows(db, statement, {pair.warehouse, pair.item});
            }
        }) / Samples;
    }
    const double suggestionMs = median(suggestions);
    const double bareMs = median(bares);
    report(kind, QStringLiteral("suggestions with a price"), QString::number(priced / Rounds));
    report(kind, QStringLiteral("getprice by moving average, per suggestion (median of %1)").arg(Rounds),
           QStringLiteral("%1 ms").arg(suggestionMs, 0, 'f', 3));
    report(kind, QStringLiteral("bare three sums, per suggestion"), QStringLiteral("%1 ms").arg(bareMs, 0, 'f', 3));
    const double ratio = suggestionMs / bareMs;
    report(kind, QStringLiteral("ratio suggestion / bare (target 2 or less)"), QString::number(ratio, 'f', 2));
    return ratio;
}

} // namespace

int runPriceBench(const QStringList &arguments)
{
    return runRatioBench(arguments, QStringLiteral("price"), measure);
}
