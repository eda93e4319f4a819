/*
 * Evaluates the bracketed expressions in a text object. walk splits the text into literals and
 * bracket contents, parse classifies each content by pattern, valueOf looks it up in a Context,
 * and formatValue turns the value into text. fieldReferences uses the same split and parse without
 * evaluating, so it and evaluate agree on what counts as a field.
 */
#include "print/reportexpression.h"

#include "data/decimal.h"
#include "data/numbertext.h"

#include <QRegularExpression>

namespace {

struct Parsed
{
    enum class Kind { Field, Sum, Page, TotalPages, Date, Time, Unknown };
    Kind kind = Kind::Unknown;
    QString dataSet;
    QString field;
};

Parsed parse(const QString &inner)
{
    // Neither name may hold a dot, parenthesis or whitespace, so "SUM( t . f )" matches but
    // "SUM(a.b.c)" does not; the SUM keyword matches in any case.
    static const QRegularExpression sum(QStringLiteral("^SUM\\s*\\(\\s*([^.()\\s]+)\\s*\\.\\s*([^.()\\s]+)\\s*\\)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // This pattern needs exactly one dot with no spaces around it, and unlike the keywords below
    // it is case-sensitive.
    static const QRegularExpression field(QStringLiteral("^([^.()\\s]+)\\.([^.()\\s]+)$"));
    const QString expression = inner.trimmed();
    Parsed parsed;
    // SUM is tried before the field pattern; text that matches nothing stays Unknown and prints as
    // nothing.
    if (const QRegularExpressionMatch match = sum.match(expression); match.hasMatch()) {
        parsed.kind = Parsed::Kind::Sum;
        parsed.dataSet = match.captured(1);
        parsed.field = match.captured(2);
    } else if (const QRegularExpressionMatch match = field.match(expression); match.hasMatch()) {
        parsed.kind = Parsed::Kind::Field;
        parsed.dataSet = match.captured(1);
        parsed.field = match.captured(2);
    } else if (expression.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0) {
        parsed.kind = Parsed::Kind::Page;
    } else if (expression.compare(QLatin1String("TotalPages"), Qt::CaseInsensitive) == 0) {
        parsed.kind = Parsed::Kind::TotalPages;
    } else if (expression.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0) {
        parsed.kind = Parsed::Kind::Date;
    } else if (expression.compare(QLatin1String("Time"), Qt::CaseInsensitive) == 0) {
        parsed.kind = Parsed::Kind::Time;
    }
    return parsed;
}

// Calls `literal` and `expression` for the pieces of `text` in order.
template<typename Literal, typename Expression>
void walk(const QString &text, Literal literal, Expression expression)
{
    // Example: "No. [t.f] end" gives literal "No. ", expression "t.f", literal " end". A "[" with
    // no later "]" sends the rest through literal as written. Brackets do not nest, so "[a[b]"
    // yields the expression "a[b". Empty text makes no calls, and literal gets an empty piece when
    // a bracket opens the text.
    int from = 0;
    while (from < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), from);
        const int close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
        if (open < 0 || close < 0) {
            literal(text.mid(from));
            return;
        }
        literal(text.mid(from, open - from));
        expression(text.mid(open + 1, close - open - 1));
        from = close + 1;
    }
}

const PrintDataSet *findDataSet(const QList<PrintDataSet> *dataSets, const QString &name)
{
    if (!dataSets)
        return nullptr;
    for (const PrintDataSet &dataSet : *dataSets) {
        if (dataSet.name() == name)
            return &dataSet;
    }
    return nullptr;
}

QVariant sumOf(const PrintDataSet &dataSet, const QString &field)
{
    // Only Decimal values are added; other values are skipped, so a set with no rows yields a
    // default Decimal.
    const int index = dataSet.fieldIndex(field);
    Decimal total;
    for (int row = 0; row < dataSet.rowCount(); ++row) {
        const QVariant value = dataSet.value(row, index);
        if (value.metaType() == QMetaType::fromType<Decimal>())
            total += value.value<Decimal>();
    }
    return QVariant::fromValue(total);
}

QVariant valueOf(const Parsed &parsed, const ReportExpression::Context &context)
{
    switch (parsed.kind) {
    case Parsed::Kind::Page:
        return context.page;
    case Parsed::Kind::TotalPages:
        return context.totalPages;
    case Parsed::Kind::Date:
        return context.printed.date();
    case Parsed::Kind::Time:
        // Time is returned already as text, so the object's format never applies to it.
        return context.printed.time().toString(QStringLiteral("HH:mm:ss"));
    case Parsed::Kind::Sum:
        if (const PrintDataSet *dataSet = findDataSet(context.dataSets, parsed.dataSet))
            return sumOf(*dataSet, parsed.field);
        return QVariant();
    case Parsed::Kind::Field: {
        const PrintDataSet *dataSet = findDataSet(context.dataSets, parsed.dataSet);
        if (!dataSet)
            return QVariant();
        // A line field prints only on its band's rows; the document's one row prints anywhere.
        if (parsed.dataSet == context.rowDataSet)
            return dataSet->value(context.row, parsed.field);
        // Any other data set prints only when it holds exactly one row; with none or several the
        // field prints empty.
        return dataSet->rowCount() == 1 ? dataSet->value(0, parsed.field) : QVariant();
    }
    case Parsed::Kind::Unknown:
        break;
    }
    return QVariant();
}

} // namespace

QList<ReportExpression::FieldReference> ReportExpression::fieldReferences(const QString &text, QStringList *unknown)
{
    QList<FieldReference> references;
    walk(
        text, [](const QString &) {},
        [&](const QString &inner) {
            const Parsed parsed = parse(inner);
            // SUM counts as a reference to its field. Page, TotalPages, Date and Time are neither
            // references nor unknown, and the raw contents are collected only when a list is
            // given.
            if (parsed.kind == Parsed::Kind::Field || parsed.kind == Parsed::Kind::Sum)
                references.append({parsed.dataSet, parsed.field});
            else if (parsed.kind == Parsed::Kind::Unknown && unknown)
                unknown->append(inner);
        });
    return references;
}

QString ReportExpression::evaluate(const QString &text, const QString &format, const Context &context)
{
    QString result;
    // One format serves every expression of the text: "[a.x] / [a.y]" with "%8.2n" prints both
    // numbers with two places, grouped.
    walk(
        text, [&](const QString &literal) { result += literal; },
        [&](const QString &inner) { result += formatValue(valueOf(parse(inner), context), format); });
    return result;
}

QString ReportExpression::formatValue(const QVariant &value, const QString &format)
{
    // An invalid or null value, such as one from a missing data set, prints as empty text.
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal number = value.value<Decimal>();
        static const QRegularExpression numberFormat(QStringLiteral("^%(\\d*)(?:\\.(\\d+))?([nf])$"));
        const QRegularExpressionMatch match = numberFormat.match(format);
        if (!match.hasMatch())
            return NumberText::plain(number);
        // The digits after the dot give the places, two when absent: "%8.2n" prints two places
        // grouped, and "%f" prints two places ungrouped. A format not of this shape prints the
        // number plainly.
        const int places = match.captured(2).isEmpty() ? 2 : match.captured(2).toInt();
        return NumberText::fixed(number, places, match.captured(3) == QLatin1String("n"));
    }
    if (value.metaType() == QMetaType::fromType<QDate>()) {
        const QDate date = value.toDate();
        // A format beginning with "%" is a number format, so a date ignores it and falls back to
        // yyyy-MM-dd, the same as an empty format.
        const bool dateFormat = !format.isEmpty() && !format.startsWith(QLatin1Char('%'));
        return date.toString(dateFormat ? format : QStringLiteral("yyyy-MM-dd"));
    }
    // Page numbers and any other value fall through to their plain text.
    return value.toString();
}
