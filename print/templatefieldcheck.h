#pragma once

#include "print/reporttemplate.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Checks, when a template is loaded, that every expression it holds is one
// the engine knows and every field it names is one its data sets can carry.
class TemplateFieldCheck
{
public:
    // `fields`: data set name → the fields any form of the kind carries.
    // Throws TemplateError naming the template (`name`) and the field.
    static void check(const ReportTemplate &report, const QString &name, const QHash<QString, QStringList> &fields);
};
