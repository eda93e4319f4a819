/*
 * Saves a standard product of a series holding exactly the component ids captured at construction,
 * through BomStore::addStandardProduct, and confirms a successful save with a message box.
 */
#include "bom/tbombzsc.h"

#include "bom/bomstore.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

Tbombzsc::Tbombzsc(AppContext &context, int seriesId, const QList<int> &componentIds, QWidget *parent)
    : BomEntryDialog(QStringLiteral("生成标准配置产品BOM"), QStringLiteral("取消"), true, parent),
      m_context(context),
      m_seriesId(seriesId),
      m_componentIds(componentIds)
{
    setObjectName(QStringLiteral("Tbombzsc"));
}

BomSaveResult Tbombzsc::save(const QString &code, const QString &name)
{
    return BomStore(m_context.data().businessDatabase()).addStandardProduct(m_seriesId, code, name, m_componentIds);
}

// Overrides the base dialog's saved hook so that this dialog shows "保存成功！" after its product is
// stored.
void Tbombzsc::saved()
{
    MessageService::information(this, QStringLiteral("保存成功！"), QStringLiteral("提示"));
}
