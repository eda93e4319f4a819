#pragma once

#include "data/keysetquery.h"
#include "print/documentprinter.h"
#include "queries/journalfamily.h"
#include "queries/journalrequest.h"
#include "shell/tmidbase.h"

class AppContext;
class FrozenColumnsView;
class JournalFooter;
class JournalGridDelegate;
class JournalGridModel;
class JournalTotalsReader;
class LazyTableModel;
class QAction;
class QLabel;
class QToolBar;

// The journal list of a family of document kinds (receipts, issues,
// transfers), one design for all three: the documents a criteria dialog
// asked for, line by line, grouped by document, with a footer of sums; the
// place from which documents are opened, started and deleted. What differs
// between the families comes from JournalFamily.
class TJournalWindow : public TMIDbase
{
    Q_OBJECT

public:
    TJournalWindow(AppContext &context, const JournalFamily &family, QWidget *parent = nullptr);
    ~TJournalWindow() override;

    const JournalFamily &family() const { return m_family; }
    QSize sizeHint() const override;

    // Loads what the criteria ask for: the kind's column layout, the list
    // and its sums, then the permissions of the kind.
    void lkcxid(const JournalRequest &request);
    const JournalRequest &request() const { return m_request; }
    bool hasList() const { return m_hasList; }
    const KeysetQuery &currentList() const { return m_currentList; }

    // Enables the commands by the current user's permissions for the list's kind.
    void xsbqx();
    // The list statement again, from the first row.
    void refresh();
    // The clerk came back to the window: the list again, on the same row.
    void FormActivate();
    // The family's criteria dialog, shown modally.
    void find();
    // The empty document window of the list's kind.
    void addDocument();
    // The current row's document in its window.
    void openCurrentDocument();
    // Deletes the current row's document (not an approved one) after asking.
    void deleteCurrentDocument();
    // 打印 (printer dialog) and 预览 of the current row's document.
    void printCurrentDocument();
    void previewCurrentDocument();
    // 连打: after asking, the list again and every listed document once,
    // as one job without the printer dialog; then "共打印" and the count.
    void printAllDocuments();
    // The listed documents with a bill number, each once, in list order.
    QList<DocumentPrinter::Document> listedDocuments();

    int currentRow() const;
    void setCurrentRow(int row);
    LazyTableModel *listModel() const { return m_list; }
    JournalGridModel *gridModel() const { return m_gridModel; }
    JournalTotalsReader *totalsReader() const { return m_totals; }
    // What the footer shows under a column of the list.
    QString footerText(const QString &column) const;
    // Whether the permissions allow printing.
    bool printAllowed() const { return m_printAllowed; }

    QToolBar *toolBar = nullptr;
    QAction *printAction = nullptr;
    QAction *previewAction = nullptr;
    QAction *printAllAction = nullptr;
    QAction *secondOpenAction = nullptr; // transfers only
    QAction *refreshAction = nullptr;
    QAction *findAction = nullptr;
    QAction *addAction = nullptr;
    QAction *openAction = nullptr;
    QAction *deleteAction = nullptr;
    QAction *closeAction = nullptr;
    QAction *unpostAction = nullptr; // the grid's pop-up; no function
    QLabel *kindLabel = nullptr;
    QLabel *titleLabel = nullptr;
    FrozenColumnsView *grid = nullptr;
    JournalFooter *footer = nullptr;

private:
    void buildToolBar();
    QWidget *buildHeader();
    void buildGrid();

    void applyLayout(int kindCode);
    // keepWidths: the columns keep the widths the clerk gave them.
    void runList(int keepRow, bool keepWidths);
    void applyPendingRow();
    void showTotals(const QVariantList &sums);
    bool hasPermission(int permission) const;
    bool fetchRow(int row) const;
    void showDatabaseError(const QString &message);

    AppContext &m_context;
    const JournalFamily &m_family;
    LazyTableModel *m_list = nullptr;
    JournalGridModel *m_gridModel = nullptr;
    JournalTotalsReader *m_totals = nullptr;
    JournalGridDelegate *m_delegate = nullptr;
    JournalGridDelegate *m_frozenDelegate = nullptr;
    JournalRequest m_request;
    KeysetQuery m_currentList;
    bool m_hasList = false;
    bool m_printAllowed = false;
    int m_pendingRow = -1;
};
