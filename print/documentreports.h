#pragma once

#include "print/documentprintstore.h"
#include "print/reportrenderer.h"
#include "print/reporttemplate.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

// Prepares a document for printing, without any window: finds the kind's
// template in CK_print, loads it, checks its fields against the kind's
// forms and lays it out over the document's data. The document windows,
// the journal lists, the command line and the benchmark print through here.
// One instance reads a batch of documents with statements prepared once.
class DocumentReports
{
public:
    explicit DocumentReports(QSqlDatabase db);

    // "套打模板不存在或载入失败，请在套打设置模板！"
    static QString missingTemplateMessage();

    // The kind's template file as registered (relative paths from the program's folder).
    QString templateFile(int kindCode) const;
    bool templateExists(int kindCode) const;
    // Loads and checks the kind's template. Throws TemplateError: the
    // missing-template message when the file is not there, otherwise a
    // message naming the file (and the field). Throws DatabaseError.
    ReportTemplate loadTemplate(int kindCode) const;
    // Checks a template against the fields of the kind's forms. Throws TemplateError.
    static void checkFields(const ReportTemplate &report, const QString &name, int kindCode);

    // The document's data in the form of its caller.
    QList<PrintDataSet> data(int kindCode, int documentId, bool fromDocumentWindow,
                             DocumentPrintStore::LineSigns signs) const;
    // Template and data laid out, ready to paint. Throws TemplateError, DatabaseError.
    std::shared_ptr<ReportRenderer> prepare(int kindCode, int documentId, bool fromDocumentWindow,
                                            DocumentPrintStore::LineSigns signs,
                                            const QDateTime &printed = QDateTime::currentDateTime()) const;
    std::shared_ptr<ReportRenderer> prepare(const ReportTemplate &report, int kindCode, int documentId,
                                            bool fromDocumentWindow, DocumentPrintStore::LineSigns signs,
                                            const QDateTime &printed = QDateTime::currentDateTime()) const;

    // Printing a transfer shows its lines unsigned; everything else, and
    // every preview, signed.
    static DocumentPrintStore::LineSigns printedSigns(int kindCode);

private:
    QSqlDatabase m_db;
    std::shared_ptr<DocumentPrintStore> m_documents;
};
