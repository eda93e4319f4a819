/*
 * Ties a document kind to its registered template and a document to its data, then builds a
 * renderer from both. The template path comes from TemplateRegistry on each call, and the file
 * must exist before it is loaded. After loading, the template's fields are checked against the
 * kind's forms. The data comes from one DocumentPrintStore owned by the instance, so its prepared
 * statements are shared across documents.
 */
#include "print/documentreports.h"

#include "print/templateerror.h"
#include "print/templatefieldcheck.h"
#include "print/templatefile.h"
#include "print/templateregistry.h"

#include <QFileInfo>

// m_db is declared before m_documents, so it copies the connection before `db` is moved into the
// store. Reordering the members would leave m_db holding a moved-from handle.
DocumentReports::DocumentReports(QSqlDatabase db)
    : m_db(db)
    , m_documents(std::make_shared<DocumentPrintStore>(std::move(db)))
{
}

QString DocumentReports::missingTemplateMessage()
{
    return QStringLiteral("套打模板不存在或载入失败，请在套打设置模板！");
}

QString DocumentReports::templateFile(int kindCode) const
{
    return TemplateRegistry(m_db).templateFile(kindCode);
}

bool DocumentReports::templateExists(int kindCode) const
{
    const QString path = templateFile(kindCode);
    // An empty registered path, a missing file or a path that is not a regular file all count as
    // no template.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

ReportTemplate DocumentReports::loadTemplate(int kindCode) const
{
    const QString path = templateFile(kindCode);
    // The same existence test as templateExists, but failure throws the missing-template message
    // instead of returning false.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw TemplateError(missingTemplateMessage());
    const ReportTemplate report = TemplateFile::load(path);
    // The template path doubles as the name that field-check errors report.
    checkFields(report, path, kindCode);
    return report;
}

void DocumentReports::checkFields(const ReportTemplate &report, const QString &name, int kindCode)
{
    TemplateFieldCheck::check(report, name, DocumentPrintForm::fieldsOfKind(kindCode));
}

QList<PrintDataSet> DocumentReports::data(int kindCode, int documentId, bool fromDocumentWindow,
                                          DocumentPrintStore::LineSigns signs) const
{
    // The family depends on both the kind and whether the caller is a document window, so one kind
    // can read different fields.
    return m_documents->load(documentId, DocumentPrintForm::familyOf(kindCode, fromDocumentWindow), signs);
}

std::shared_ptr<ReportRenderer> DocumentReports::prepare(int kindCode, int documentId, bool fromDocumentWindow,
                                                         DocumentPrintStore::LineSigns signs,
                                                         const QDateTime &printed) const
{
    // Loads and checks the template first, so a template error is thrown before any document data
    // is read.
    return prepare(loadTemplate(kindCode), kindCode, documentId, fromDocumentWindow, signs, printed);
}

std::shared_ptr<ReportRenderer> DocumentReports::prepare(const ReportTemplate &report, int kindCode, int documentId,
                                                         bool fromDocumentWindow, DocumentPrintStore::LineSigns signs,
                                                         const QDateTime &printed) const
{
    return std::make_shared<ReportRenderer>(report, data(kindCode, documentId, fromDocumentWindow, signs), printed);
}

DocumentPrintStore::LineSigns DocumentReports::printedSigns(int kindCode)
{
    // Kind code 21 is the only one printed with unsigned lines; every other kind is signed.
    return kindCode == 21 ? DocumentPrintStore::LineSigns::Unsigned : DocumentPrintStore::LineSigns::Signed;
}
