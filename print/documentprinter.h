#pragma once

#include "print/printdataset.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class AppContext;
class QWidget;
class TReportPreview;

// The print path of the document windows and the journal lists: 预览, 打印
// (with the printer dialog), 连打 (a run of documents without it, as one
// job) and 模板. It speaks to the clerk through MessageService: a missing
// template gets "套打模板不存在或载入失败，请在套打设置模板！" and prints
// nothing; a damaged one a message naming the file.
class DocumentPrinter
{
public:
    enum class Caller { DocumentWindow, List };

    struct Document
    {
        int documentId = 0;
        int kindCode = 0;
    };

    // Opens the designer on a template file (created when saved; empty when
    // the kind has no path registered) with a document's data to show;
    // installed by the designer.
    using Designer = std::function<void(const QString &templateFile, int kindCode, const QList<PrintDataSet> &data,
                                        QWidget *parent)>;

    DocumentPrinter(AppContext &context, QWidget *parent);

    // 预览. With `testTemplateFile` a missing file is said and nothing is
    // shown; without, a missing file shows an empty page. Returns the open
    // preview, or null.
    TReportPreview *preview(const Document &document, Caller caller, bool testTemplateFile);
    // 打印, through the printer dialog. False when nothing was printed.
    bool print(const Document &document, Caller caller);
    // 连打: every document once, in the order given, as one job without the
    // printer dialog. The number of documents printed; none when a template
    // is missing or damaged, the clerk cancelled, or the printer refused.
    std::optional<int> printBatch(const QList<Document> &documents);
    // 模板: the designer on the kind's template; until one is installed, the
    // template in the preview.
    void design(const Document &document);

    static void setDesigner(Designer designer);

private:
    AppContext &m_context;
    QPointer<QWidget> m_parent;
};
