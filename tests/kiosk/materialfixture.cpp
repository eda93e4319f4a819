/*
 * Seeds test materials as a pair of rows sharing one id, code and name: one in ta_Item (class 6,
 * level 1, parent 0) and one in ta_lb_wl holding model and price. addSeries builds numbered runs
 * by calling add.
 */
#include "tests/kiosk/materialfixture.h"

#include "data/sqlexec.h"

namespace MaterialFixture {

void add(const QSqlDatabase &db, int id, const QString &code, const QString &name, const QString &model,
         const QVariant &price, bool detail)
{
    Sql::exec(db,
              QStringLiteral("INSERT INTO ta_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FParentID, FDetail)"
                             " VALUES (?, 6, ?, ?, 1, 0, ?)"),
              {id, code, name, detail});
    // A null model is bound as a null QVariant of string type, so fgg gets NULL.
    Sql::exec(db, QStringLiteral("INSERT INTO ta_lb_wl (FItemID, FNumber, FName, fgg, LSPrice) VALUES (?, ?, ?, ?, ?)"),
              {id, code, name, model.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(model),
               price});
}

void addSeries(const QSqlDatabase &db, int firstId, int count, const QString &prefix, const QString &name)
{
    for (int i = 1; i <= count; ++i) {
        // Example: prefix "A." and count 2 give codes A.001 and A.002, models 规格1 and 规格2, and
        // prices 11.0 and 12.0.
        add(db, firstId + i - 1, prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
            name + QStringLiteral(" %1").arg(i), QStringLiteral("规格%1").arg(i), 10.0 + i);
    }
}

} // namespace MaterialFixture
