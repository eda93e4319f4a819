#include "bom/taddcpz.h"

#include "bom/bomstore.h"
#include "shell/appcontext.h"

Taddcpz::Taddcpz(AppContext &context, QWidget *parent)
    // "退出" has no function: the dialog is closed with its frame.
    : BomEntryDialog(QStringLiteral("新增产品组"), QStringLiteral("退出"), false, parent), m_context(context)
{
    setObjectName(QStringLiteral("Taddcpz"));
}

BomSaveResult Taddcpz::save(const QString &code, const QString &name)
{
    return BomStore(m_context.data().businessDatabase()).addSeries(code, name);
}
