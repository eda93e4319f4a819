/*
 * Converts band types to and from their names through one table.
 */
#include "print/reportband.h"

namespace {

struct TypeName
{
    ReportBand::Type type;
    const char *name;
};

constexpr TypeName TypeNames[] = {
    {ReportBand::Type::ReportTitle, "ReportTitle"},     {ReportBand::Type::PageHeader, "PageHeader"},
    {ReportBand::Type::ColumnHeader, "ColumnHeader"},   {ReportBand::Type::MasterData, "MasterData"},
    {ReportBand::Type::ColumnFooter, "ColumnFooter"},   {ReportBand::Type::ReportSummary, "ReportSummary"},
    {ReportBand::Type::PageFooter, "PageFooter"},
};

} // namespace

QString ReportBand::typeName(Type type)
{
    // A type missing from the table yields an empty name.
    for (const TypeName &entry : TypeNames) {
        if (entry.type == type)
            return QLatin1String(entry.name);
    }
    return QString();
}

std::optional<ReportBand::Type> ReportBand::typeFromName(const QString &name)
{
    // Names are matched ignoring case; an unknown name yields nullopt.
    for (const TypeName &entry : TypeNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.type;
    }
    return std::nullopt;
}

QList<ReportBand::Type> ReportBand::allTypes()
{
    // The types come back in table order, from ReportTitle to PageFooter.
    QList<Type> types;
    for (const TypeName &entry : TypeNames)
        types.append(entry.type);
    return types;
}
