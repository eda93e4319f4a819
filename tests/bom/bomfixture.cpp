/*
 * Builds the BomFixture data: series, the assembly and the standard product through BomStore, and
 * parts by direct insert into ck_bom. savedId turns any refused BomStore result into a
 * std::logic_error carrying the store's message, so the fixture stops instead of leaving ids at 0.
 * Steps follow dependency order: the assembly must exist before its parts, and parts before the
 * standard product that lists housing and screw.
 */
#include "tests/bom/bomfixture.h"

#include "data/keyallocator.h"
#include "data/sqlexec.h"

#include <stdexcept>

namespace {

int savedId(const BomSaveResult &result)
{
    if (!result.isSaved())
        throw std::logic_error(result.message().toStdString());
    return result.id();
}

} // namespace

BomFixture::BomFixture(QSqlDatabase db)
{
    BomStore store(db);
    seriesA = savedId(store.addSeries(QStringLiteral("A"), QStringLiteral("电机系列")));
    seriesB = savedId(store.addSeries(QStringLiteral("B"), QStringLiteral("水泵系列")));
    housing = savedId(store.addComponentGroup(seriesA, 0, QStringLiteral("01"), QStringLiteral("机壳")));
    screw = addPart(db, seriesA, housing, QStringLiteral("01.01"), QStringLiteral("螺钉"));
    washer = addPart(db, seriesA, housing, QStringLiteral("01.02"), QStringLiteral("垫片"));
    plate = addPart(db, seriesA, 0, QStringLiteral("02"), QStringLiteral("铭牌"));
    impeller = addPart(db, seriesB, 0, QStringLiteral("01"), QStringLiteral("叶轮"));
    standardProduct =
        savedId(store.addStandardProduct(seriesA, QStringLiteral("A-1"), QStringLiteral("标准电机"), {housing, screw}));
}

// KeyAllocator::insertWithNewKey hands a new FItemID to the lambda and returns it as the part's
// id. Every part is a detail row (FDetail true) at FLevel 1, with FFullName and FShortNumber equal
// to its code, even when it sits under an assembly.
int BomFixture::addPart(QSqlDatabase db, int seriesId, int parentId, const QString &code, const QString &name)
{
    return KeyAllocator::insertWithNewKey(db, QStringLiteral("ck_bom"), QStringLiteral("FItemID"), [&](int key) {
        Sql::insert(db, QStringLiteral("ck_bom"),
                    {{QStringLiteral("FItemID"), key},
                     {QStringLiteral("FItemClassID"), seriesId},
                     {QStringLiteral("FNumber"), code},
                     {QStringLiteral("FName"), name},
                     {QStringLiteral("FParentID"), parentId},
                     {QStringLiteral("FLevel"), 1},
                     {QStringLiteral("FDetail"), true},
                     {QStringLiteral("FFullName"), code},
                     {QStringLiteral("FShortNumber"), code}});
    });
}
