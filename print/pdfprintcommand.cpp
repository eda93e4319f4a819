/*
 * Runs the command-line PDF print. It logs in, then for each bill number in order looks up the
 * document, checks the print permission for its kind and prepares a renderer into one ReportJob.
 * The PDF is written only after every bill has been prepared. The first failure on any bill writes
 * a reason to `errors` and returns 1, so no file is written at all.
 */
#include "print/pdfprintcommand.h"

#include "data/databaseerror.h"
#include "data/tdata.h"
#include "print/documentreports.h"
#include "print/printerror.h"
#include "print/reportjob.h"
#include "print/templateerror.h"
#include "shell/loginprocedure.h"
#include "shell/permissionstore.h"

#include <QFileInfo>
#include <QTextStream>

PdfPrintCommand::PdfPrintCommand(DatabaseConfig database, PrintPermission permissionOf)
    : m_database(std::move(database))
    , m_permissionOf(std::move(permissionOf))
{
}

int PdfPrintCommand::run(const Request &request, QTextStream &errors) const
{
    TData data(m_database);
    LoginProcedure login(data);
    const LoginProcedure::Result result = login.attempt(request.userCode, request.password);
    // A rejected login, or an accepted one without a user, prints the login notices and returns 1.
    if (result.outcome != LoginProcedure::Outcome::Accepted || !result.user) {
        for (const LoginProcedure::Notice &notice : result.notices)
            errors << notice.text << Qt::endl;
        return 1;
    }
    try {
        const QSqlDatabase db = data.businessDatabase();
        const DocumentPrintStore documents(db);
        const DocumentReports reports(db);
        const PermissionStore permissions(db);
        ReportJob job;
        for (const QString &billNo : request.billNumbers) {
            const auto found = documents.findByBillNo(billNo);
            if (!found) {
                errors << QStringLiteral("找不到单据“%1”。").arg(billNo) << Qt::endl;
                return 1;
            }
            const QString permission = m_permissionOf(found->kindCode);
            // A kind with no print permission is refused like a permission the user lacks; the
            // message then names an empty permission.
            if (permission.isEmpty() || !permissions.has(result.user->id, permission)) {
                errors << QStringLiteral("没有权限打印单据“%1”（需要权限 %2）。").arg(billNo, permission) << Qt::endl;
                return 1;
            }
            try {
                // `true` reads the data in the document window's form, with the signs the print
                // path uses for this kind.
                job.add(reports.prepare(found->kindCode, found->documentId, true,
                                        DocumentReports::printedSigns(found->kindCode)));
            } catch (const TemplateError &error) {
                // The template error message is shown together with the registered template path
                // for the kind.
                errors << QStringLiteral("单据“%1”：%2（%3）")
                              .arg(billNo, error.message(), reports.templateFile(found->kindCode))
                       << Qt::endl;
                return 1;
            }
        }
        // A relative output path is resolved against the current working directory.
        job.writePdf(QFileInfo(request.output).absoluteFilePath());
    } catch (const DatabaseError &error) {
        errors << error.message() << Qt::endl;
        return 1;
    } catch (const PrintError &error) {
        errors << error.message() << Qt::endl;
        return 1;
    }
    return 0;
}
