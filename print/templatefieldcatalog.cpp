/*
 * Builds the list of fields that a template of one document kind may name, with a meaning a clerk
 * can read for each. The constructor takes the kind's field names per data set from
 * DocumentPrintForm and walks the master set, then the lines set. For each field it records the
 * meaning, whether it is a number and whether it is a date. Lookups and filtered lists then read
 * that one list. Meanings come from two fixed tables keyed by the lowercase field name.
 */
#include "print/templatefieldcatalog.h"

#include "print/documentprintform.h"

namespace {

QString masterMeaning(int kindCode, const QString &field)
{
    // Lowercasing makes the lookup ignore case: "FBillNo", "fbillno" and "FBILLNO" all match the
    // same entry.
    const QString key = field.toLower();
    // The transfer flag is used only by the two stock entries below; every other field reads the
    // same for kind 21.
    const bool transfer = kindCode == 21;
    if (key == QLatin1String("fbillno"))
        return QStringLiteral("单据编号");
    if (key == QLatin1String("fdate"))
        return QStringLiteral("单据日期");
    if (key == QLatin1String("frob"))
        return QStringLiteral("红蓝字（1 蓝字，-1 红字）");
    // Kind 1 and kind 30 each get their own noun for the party; any other kind gets the general
    // wording.
    if (key == QLatin1String("supplyname"))
        return QStringLiteral("%1名称").arg(kindCode == 1 ? QStringLiteral("供应商")
                                                          : kindCode == 30 ? QStringLiteral("客户")
                                                                           : QStringLiteral("往来单位（供应商或客户）"));
    if (key == QLatin1String("supplynumber"))
        return QStringLiteral("%1代码").arg(kindCode == 1 ? QStringLiteral("供应商")
                                                          : kindCode == 30 ? QStringLiteral("客户")
                                                                           : QStringLiteral("往来单位"));
    if (key == QLatin1String("fnote"))
        return QStringLiteral("备注");
    if (key == QLatin1String("stockname"))
        return transfer ? QStringLiteral("调入仓库名称") : QStringLiteral("仓库名称");
    if (key == QLatin1String("stockfnumber"))
        return transfer ? QStringLiteral("调入仓库代码") : QStringLiteral("仓库代码");
    if (key == QLatin1String("scstockname"))
        return QStringLiteral("调出仓库名称");
    if (key == QLatin1String("scstocknumber"))
        return QStringLiteral("调出仓库代码");
    if (key == QLatin1String("fqty"))
        return QStringLiteral("合计数量（红字为负）");
    if (key == QLatin1String("famount"))
        return QStringLiteral("合计金额（红字为负）");
    if (key == QLatin1String("xsamount"))
        return QStringLiteral("合计销售金额（红字为负）");
    if (key == QLatin1String("deptnumber"))
        return QStringLiteral("部门代码");
    if (key == QLatin1String("deptname"))
        return QStringLiteral("部门名称");
    if (key == QLatin1String("empfnumber"))
        return QStringLiteral("业务员代码");
    if (key == QLatin1String("empname"))
        return QStringLiteral("业务员姓名");
    if (key == QLatin1String("checkernumber"))
        return QStringLiteral("审核人代码");
    if (key == QLatin1String("checkername"))
        return QStringLiteral("审核人姓名");
    if (key == QLatin1String("billernumber"))
        return QStringLiteral("制单人代码");
    if (key == QLatin1String("billername"))
        return QStringLiteral("制单人姓名");
    if (key == QLatin1String("type"))
        return QStringLiteral("业务类型");
    if (key == QLatin1String("way"))
        return QStringLiteral("业务方式");
    // A field missing from the table gets an empty meaning rather than an error, so it still
    // appears in the catalog, only without an explanation.
    return QString();
}

QString lineMeaning(const QString &field)
{
    // Same case-insensitive matching as the master table, but this table does not depend on the
    // kind.
    const QString key = field.toLower();
    if (key == QLatin1String("finterid"))
        return QStringLiteral("单据内码");
    if (key == QLatin1String("fentryid"))
        return QStringLiteral("行号");
    if (key == QLatin1String("fnote"))
        return QStringLiteral("行备注");
    if (key == QLatin1String("fitemid"))
        return QStringLiteral("物料内码");
    if (key == QLatin1String("fqty"))
        return QStringLiteral("数量");
    if (key == QLatin1String("fprice"))
        return QStringLiteral("单价");
    if (key == QLatin1String("famount"))
        return QStringLiteral("金额");
    if (key == QLatin1String("xsprice"))
        return QStringLiteral("销售单价");
    if (key == QLatin1String("xsamount"))
        return QStringLiteral("销售金额");
    if (key == QLatin1String("fnumber"))
        return QStringLiteral("物料代码");
    if (key == QLatin1String("fname"))
        return QStringLiteral("物料名称");
    if (key == QLatin1String("fmodel"))
        return QStringLiteral("规格型号");
    if (key == QLatin1String("funit"))
        return QStringLiteral("单位");
    return QString();
}

} // namespace

QString TemplateFieldCatalog::Field::expression() const
{
    return QStringLiteral("[%1.%2]").arg(dataSet, name);
}

QString TemplateFieldCatalog::Field::sumExpression() const
{
    return QStringLiteral("[SUM(%1.%2)]").arg(dataSet, name);
}

TemplateFieldCatalog::TemplateFieldCatalog(int kindCode)
    : m_kindCode(kindCode)
{
    const QHash<QString, QStringList> fields = DocumentPrintForm::fieldsOfKind(kindCode);
    // Master fields are appended before line fields, so m_fields and every list built from it keep
    // that order. Any other data set that fieldsOfKind returns is not read.
    for (const QString &dataSet : {DocumentPrintForm::masterName(), DocumentPrintForm::linesName()}) {
        for (const QString &name : fields.value(dataSet)) {
            Field field;
            field.dataSet = dataSet;
            field.name = name;
            field.meaning = meaningOf(kindCode, dataSet, name);
            field.number = DocumentPrintForm::isNumberField(name);
            // Only a field named FDate, in any case, counts as a date, whichever data set carries
            // it.
            field.date = name.compare(QLatin1String("FDate"), Qt::CaseInsensitive) == 0;
            m_fields.append(field);
        }
    }
}

QList<TemplateFieldCatalog::Field> TemplateFieldCatalog::fields(const QString &dataSet) const
{
    QList<Field> result;
    for (const Field &field : m_fields) {
        if (field.dataSet == dataSet)
            result.append(field);
    }
    return result;
}

// Data set names must match exactly, while field names ignore case. The pointer refers into
// m_fields and stays usable while the catalog lives, since no shown member changes the list after
// construction.
const TemplateFieldCatalog::Field *TemplateFieldCatalog::find(const QString &dataSet, const QString &name) const
{
    for (const Field &field : m_fields) {
        if (field.dataSet == dataSet && field.name.compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

QString TemplateFieldCatalog::meaningOf(int kindCode, const QString &dataSet, const QString &field)
{
    // Any data set other than the master one is read with the lines table.
    return dataSet == DocumentPrintForm::masterName() ? masterMeaning(kindCode, field) : lineMeaning(field);
}
