#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Materials for the look-up tests: a row in ta_Item and its details in ta_lb_wl.
namespace MaterialFixture {

void add(const QSqlDatabase &db, int id, const QString &code, const QString &name, const QString &model = QString(),
         const QVariant &price = QVariant(), bool detail = true);
// `count` detail materials "<prefix>001", "<prefix>002" … named "<name> n", ids from `firstId`.
void addSeries(const QSqlDatabase &db, int firstId, int count, const QString &prefix, const QString &name);

} // namespace MaterialFixture
