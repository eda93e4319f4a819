/*
 * Walks every page, band and text object of a template and throws TemplateError at the first
 * problem it finds. A problem is a data band naming an unknown data set, an expression the engine
 * cannot recognise, or a field its data set does not carry.
 */
#include "print/templatefieldcheck.h"

#include "print/reportexpression.h"
#include "print/templateerror.h"

void TemplateFieldCheck::check(const ReportTemplate &report, const QString &name,
                               const QHash<QString, QStringList> &fields)
{
    for (const ReportTemplate::Page &page : report.pages) {
        for (const ReportBand &band : page.bands) {
            if (band.type == ReportBand::Type::MasterData && !fields.contains(band.dataSet))
                throw TemplateError(QStringLiteral("打印模板“%1”的数据区使用的数据集“%2”不存在。").arg(name, band.dataSet));
            for (const ReportObject &object : band.objects) {
                if (object.type != ReportObject::Type::Text)
                    continue;
                QStringList unknown;
                // Only text objects hold expressions. When several are unrecognised, only the
                // first is named.
                const auto references = ReportExpression::fieldReferences(object.text, &unknown);
                if (!unknown.isEmpty())
                    throw TemplateError(
                        QStringLiteral("打印模板“%1”中的表达式“[%2]”无法识别。").arg(name, unknown.first()));
                for (const ReportExpression::FieldReference &reference : references) {
                    const auto known = fields.constFind(reference.dataSet);
                    // Data set names are looked up exactly in the hash; field names are compared
                    // case-insensitively.
                    if (known == fields.constEnd() || !known->contains(reference.field, Qt::CaseInsensitive))
                        throw TemplateError(QStringLiteral("打印模板“%1”中的字段“%2.%3”不存在。")
                                                .arg(name, reference.dataSet, reference.field));
                }
            }
        }
    }
}
