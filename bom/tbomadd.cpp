/*
 * Saves a new component group through BomStore::addComponentGroup, under the series and parent
 * component fixed at construction; the base dialog supplies the entered code and name and gets the
 * result back.
 */
#include "bom/tbomadd.h"

#include "bom/bomstore.h"
#include "shell/appcontext.h"

TBomadd::TBomadd(AppContext &context, int seriesId, int parentComponentId, QWidget *parent)
    : BomEntryDialog(QStringLiteral("增加BOM组"), QStringLiteral("取消"), true, parent),
      m_context(context),
      m_seriesId(seriesId),
      m_parentComponentId(parentComponentId)
{
    setObjectName(QStringLiteral("TBomadd"));
}

BomSaveResult TBomadd::save(const QString &code, const QString &name)
{
    return BomStore(m_context.data().businessDatabase()).addComponentGroup(m_seriesId, m_parentComponentId, code, name);
}
