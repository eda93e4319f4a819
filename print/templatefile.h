#pragma once

#include "print/reporttemplate.h"

#include <QByteArray>
#include <QString>

// The template file format: XML in UTF-8, extension ".fr3", described for
// people who write one by hand in docs/print-templates.md. Reading is
// strict: an element or attribute the engine does not know, a number that is
// not one, or a file of another program is refused with TemplateError,
// never half read.
class TemplateFile
{
public:
    // The root element's format attribute, which tells our files from others.
    static QString formatName();
    static int formatVersion();

    // Throws TemplateError naming `path` when the file is missing, not ours or damaged.
    static ReportTemplate load(const QString &path);
    // `name` is the file name the messages give.
    static ReportTemplate parse(const QByteArray &xml, const QString &name);

    // Throws TemplateError when the file cannot be written; an existing file
    // is replaced only once the new one is complete.
    static void save(const ReportTemplate &report, const QString &path);
    static QByteArray toXml(const ReportTemplate &report);
};
