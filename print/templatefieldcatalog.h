#pragma once

#include <QList>
#include <QString>

// The fields a template of one document kind may name, as the designer's
// field tree offers them: by data set ("主表", "从表"), each with what it
// means to a clerk and whether it is a number (which can be summed).
class TemplateFieldCatalog
{
public:
    struct Field
    {
        QString dataSet;
        QString name;
        QString meaning;
        bool number = false;
        bool date = false;

        // "[主表.FBillNo]"
        QString expression() const;
        // "[SUM(从表.fqty)]"
        QString sumExpression() const;
    };

    explicit TemplateFieldCatalog(int kindCode);

    int kindCode() const { return m_kindCode; }
    QList<Field> fields(const QString &dataSet) const;
    // Null when the kind's forms do not carry it.
    const Field *find(const QString &dataSet, const QString &name) const;

    static QString meaningOf(int kindCode, const QString &dataSet, const QString &field);

private:
    int m_kindCode;
    QList<Field> m_fields;
};
