#pragma once

#include "data/decimal.h"
#include "data/keysetquery.h"
#include "queries/stockquerystore.h"
#include "shell/tmidbase.h"

#include <QHash>

#include <functional>

class AppContext;
class GridPrint;
class TReportPreview;
class CategoryTree;
class GridFooter;
class LazyTableModel;
class QAction;
class QLabel;
class QProgressDialog;
class QStackedWidget;
class QTableView;
class QToolBar;
class StockBalanceModel;

// The stock query: the balance of every material in every warehouse, narrowed
// by a node of the material tree or of the warehouse tree, coloured against
// the materials' stock limits, with its sum in the footer; exported to a
// spreadsheet, and rebuilt from all documents by "校对".
class Tkccx : public TMIDbase
{
    Q_OBJECT

public:
    enum class Mode { Materials, Warehouses };

    explicit Tkccx(AppContext &context, QWidget *parent = nullptr);
    ~Tkccx() override;

    QSize sizeHint() const override;

    // "物料": the material tree, read again with its root selected, which lists every balance.
    void showMaterials();
    // "仓库": the same with the warehouse tree.
    void showWarehouses();
    // Enables the toolbar by the current user's permissions.
    void kccxqx();
    // "刷新": runs the current list again.
    void refresh();
    // "导出": asks for a file and writes the grid to it.
    void exportGrid();
    // Writes the grid as shown (its visible columns in their order, every row
    // of the list) to a spreadsheet file; false when it could not be written.
    bool exportTo(const QString &path);
    // "打印" (printer dialog) and "预览" of the grid as shown, through the report engine.
    void printGrid();
    TReportPreview *previewGrid();
    // The grid as a print: its visible columns and widths, every row, the
    // sum, the tree node as the range. False when the list could not be read.
    bool readGridPrint(GridPrint &print);
    // "校对": recomputes every balance from all documents on a connection of
    // its own, then shows the material tree again. A failure keeps the old
    // balances and is reported.
    void rebuild();

    Mode mode() const { return m_mode; }
    bool isRebuilding() const { return m_rebuilding; }
    const KeysetQuery &currentList() const { return m_currentList; }
    // The footer's sum, once it has been read for the current list.
    bool isTotalKnown() const { return m_totalKnown; }
    Decimal total() const { return m_total; }

    LazyTableModel *listModel() const { return m_list; }
    StockBalanceModel *gridModel() const { return m_gridModel; }

    // Chooses the export file; a test sets its own instead of the file dialog.
    using FileChooser = std::function<QString(QWidget *parent)>;
    void setExportFileChooser(FileChooser chooser) { m_chooseExportFile = std::move(chooser); }

    QToolBar *toolBar = nullptr;
    QAction *materialsAction = nullptr;
    QAction *warehousesAction = nullptr;
    QAction *printAction = nullptr;
    QAction *previewAction = nullptr;
    QAction *exportAction = nullptr;
    QAction *refreshAction = nullptr;
    QAction *rebuildAction = nullptr;
    QAction *closeAction = nullptr;

    QStackedWidget *treePanels = nullptr;
    CategoryTree *materialTree = nullptr;
    CategoryTree *warehouseTree = nullptr;
    QTableView *grid = nullptr;
    GridFooter *footer = nullptr;
    QLabel *statusStrip = nullptr;

    static QString footerCaption();

signals:
    // The rebuild is over, with the clerk's sentence when it failed.
    void rebuilt(const QString &failure);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildToolBar();
    QWidget *buildTreePanel(const QString &caption, CategoryTree *&tree);
    QWidget *buildGridPanel();
    void layoutColumns();
    void rememberColumnWidths();

    void FormShow();
    void FormActivate();
    bool hasPermission(const QString &permission) const;

    void showTree(Mode mode);
    void showMode(Mode mode);
    void showNode(StockQueryStore::Tree tree, int itemId);
    void showList(const KeysetQuery &list);
    void readTotal();
    void showTotal(quint64 generation, const Decimal &sum);
    void rebuildFinished(const QString &failure);
    QList<int> visibleColumns() const;
    QString chooseExportFile();
    void showDatabaseError(const QString &message);

    AppContext &m_context;
    LazyTableModel *m_list = nullptr;
    StockBalanceModel *m_gridModel = nullptr;
    KeysetQuery m_currentList;
    Mode m_mode = Mode::Materials;
    quint64 m_totalGeneration = 0;
    bool m_totalKnown = false;
    Decimal m_total;
    bool m_rebuilding = false;
    QProgressDialog *m_rebuildProgress = nullptr;
    bool m_shownOnce = false;
    bool m_ready = false;
    FileChooser m_chooseExportFile;
    QHash<int, int> m_columnWidths; // by column, as the clerk left them
};
