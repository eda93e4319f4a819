// Writes the starting print templates, one per document kind, into the
// folder given (bin/templates at build time), where CK_print finds them.
#include "print/startingtemplates.h"
#include "print/templateerror.h"
#include "print/templatefile.h"
#include "print/templateregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

// Exit codes: 2 for a wrong argument count, 1 when the folder cannot be created or a template
// fails, 0 once every kind has been written.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        err << "usage: templategen FOLDER" << Qt::endl;
        return 2;
    }
    const QDir folder(arguments.at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot create " << folder.path() << Qt::endl;
        return 1;
    }
    // A TemplateError from any kind ends the loop, so kinds later in the registry order are not
    // written, while files already saved stay in the folder.
    try {
        for (const int kind : TemplateRegistry::kindOrder()) {
            // Only the file name of each kind's starting template path is kept, so all files land
            // directly in FOLDER under the names the registry gives them.
            const QString name = QFileInfo(TemplateRegistry::startingTemplatePath(kind)).fileName();
            TemplateFile::save(StartingTemplates::forKind(kind), folder.filePath(name));
        }
    } catch (const TemplateError &error) {
        err << error.message() << Qt::endl;
        return 1;
    }
    return 0;
}
