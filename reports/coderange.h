#pragma once

#include <QString>

// A range of record numbers as the criteria dialogs give it, "0" and "Zz"
// standing for the open ends. An empty box takes its open end.
struct CodeRange
{
    QString from = QStringLiteral("0");
    QString to = QStringLiteral("Zz");

    static CodeRange of(const QString &from, const QString &to)
    {
        CodeRange range;
        if (!from.trimmed().isEmpty())
            range.from = from.trimmed();
        if (!to.trimmed().isEmpty())
            range.to = to.trimmed();
        return range;
    }
    bool isOpen() const { return from == QLatin1String("0") && to == QLatin1String("Zz"); }
};
