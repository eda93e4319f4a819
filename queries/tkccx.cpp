/*
 * Shows stock balances for a chosen material or warehouse node. A toolbar switches between two
 * category trees stacked on the left, and a grid with a sum footer sits on the right. Picking a
 * tree node builds a StockQueryStore query. showList loads that query into the lazy list model and
 * starts a background sum that is tagged with a generation number, so a late result for an older
 * list is dropped. The first show queues FormShow, which loads the material tree and then enables
 * print, preview, export and rebuild by permission. Export and print both read the whole list
 * behind a cancellable RowLoadProgress. 校对 rebuilds the stock ledger in the background and then
 * reloads the material tree.
 */
#include "queries/tkccx.h"

#include "data/databaseerror.h"
#include "data/lazytablemodel.h"
#include "data/numbertext.h"
#include "data/stockledger.h"
#include "masterdata/categorytree.h"
#include "masterdata/itemtreestore.h"
#include "print/gridprint.h"
#include "print/printdestination.h"
#include "print/printerror.h"
#include "print/reportjob.h"
#include "print/treportpreview.h"
#include "queries/backgrounddatabasetask.h"
#include "queries/gridfooter.h"
#include "queries/stockbalancemodel.h"
#include "queries/xlsxexport.h"
#include "shell/appcontext.h"
#include "shell/permissionstore.h"
#include "widgets/messageservice.h"
#include "widgets/toolbaraction.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Class argument passed to ItemTreeStore::fullTree when showTree builds the material tree.
constexpr int MaterialClass = 6;
// Class argument passed to ItemTreeStore::fullTree when showTree builds the warehouse tree.
constexpr int WarehouseClass = 3;

// Permission codes that kccxqx checks through PermissionStore::has. Print and preview share this
// one.
const QString PrintPermission = QStringLiteral("352");
const QString ExportPermission = QStringLiteral("353");
const QString RebuildPermission = QStringLiteral("354");

// Reads the whole list for an export or a print, behind a progress dialog
// the clerk can cancel; called with each block of rows still to be read.
class RowLoadProgress
{
public:
    // The bar runs from 0 to the row count. std::max keeps the maximum at 1 or more, so a list
    // with no rows does not give a 0..0 range, which QProgressDialog draws as a busy indicator.
    RowLoadProgress(LazyTableModel *list, const QString &label, const QString &title, QWidget *parent)
        : m_list(list), m_progress(label, QStringLiteral("取消"), 0, std::max(list->rowCount(), 1), parent)
    {
        m_progress.setWindowTitle(title);
        m_progress.setWindowModality(Qt::WindowModal);
        // The dialog appears only if reading looks like it will take longer than 500 ms, so short
        // lists show no dialog.
        m_progress.setMinimumDuration(500);
    }

    // The reader calls this before each block. Setting the value also lets a window-modal dialog
    // handle the clerk's click on 取消. A false return stops the reader, and after a cancel
    // cancelled() lets callers stay silent instead of reporting an error.
    bool operator()(int first, int last)
    {
        m_progress.setValue(first);
        if (m_progress.wasCanceled()) {
            m_cancelled = true;
            return false;
        }
        return m_list->fetchRowsBlocking(first, last, 120000);
    }

    bool cancelled() const { return m_cancelled; }
    // Called once reading ends, whatever the outcome; it closes the dialog, because
    // setValue(first) never reaches the maximum.
    void finish() { m_progress.reset(); }

private:
    LazyTableModel *m_list;
    QProgressDialog m_progress;
    bool m_cancelled = false;
};

// Shared caption strip above both tree panels and above the grid.
QLabel *panelHeader(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMargin(4);
    label->setStyleSheet(QStringLiteral("QLabel { background: #dfe6ef; font-weight: bold; }"));
    return label;
}

// Widths the columns open with, by column of StockQueryStore.
int defaultWidth(int column)
{
    switch (column) {
    case StockQueryStore::MaterialNumber:
        return 120;
    case StockQueryStore::MaterialName:
        return 170;
    case StockQueryStore::SizeAndModel:
        return 110;
    case StockQueryStore::WarehouseNumber:
        return 80;
    case StockQueryStore::WarehouseName:
        return 120;
    case StockQueryStore::Unit:
        return 50;
    case StockQueryStore::Quantity:
        return 110;
    default:
        // Columns not listed here, and not hidden, open at 120.
        return 120;
    }
}

// These columns stay in the model but are hidden by layoutColumns. Because visibleColumns then
// leaves them out, export and print skip them as well.
bool isHiddenColumn(int column)
{
    return column == StockQueryStore::MaterialId || column == StockQueryStore::WarehouseId
           || column == StockQueryStore::Detail;
}

} // namespace

// Both models must exist before buildGridPanel, which gives m_gridModel to the grid.
// buildTreePanel assigns materialTree and warehouseTree through its reference parameter, so they
// can be named after the addWidget calls. The stack page order, materials 0 and warehouses 1, is
// what showMode relies on.
Tkccx::Tkccx(AppContext &context, QWidget *parent)
    : TMIDbase(parent), m_context(context)
{
    setObjectName(QStringLiteral("Tkccx"));
    setWindowTitle(QStringLiteral("库存查询"));
    setAccessibleName(windowTitle());

    m_list = new LazyTableModel(m_context.data().config(), this);
    m_gridModel = new StockBalanceModel(m_list, this);
    // Each return of the clerk to the window reloads the material tree through FormActivate.
    connect(this, &TMIDbase::cameBack, this, &Tkccx::FormActivate);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(toolBar);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    treePanels = new QStackedWidget(splitter);
    treePanels->setObjectName(QStringLiteral("treePanels"));
    treePanels->addWidget(buildTreePanel(QStringLiteral("物料"), materialTree));
    treePanels->addWidget(buildTreePanel(QStringLiteral("仓库"), warehouseTree));
    materialTree->setObjectName(QStringLiteral("materialTree"));
    warehouseTree->setObjectName(QStringLiteral("warehouseTree"));
    splitter->addWidget(treePanels);
    splitter->addWidget(buildGridPanel());
    // Extra width goes to the grid; the tree panel keeps its size.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({250, 850});
    layout->addWidget(splitter, 1);

    statusStrip = new QLabel(QStringLiteral("项目列表"), this);
    statusStrip->setObjectName(QStringLiteral("statusStrip"));
    statusStrip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusStrip->setMargin(2);
    layout->addWidget(statusStrip);

    connect(materialTree, &CategoryTree::itemSelected, this,
            [this](int itemId) { showNode(StockQueryStore::Tree::Materials, itemId); });
    connect(warehouseTree, &CategoryTree::itemSelected, this,
            [this](int itemId) { showNode(StockQueryStore::Tree::Warehouses, itemId); });
    // Every reload resets the model. layoutColumns then hides the id columns again and restores
    // the remembered widths.
    connect(m_list, &QAbstractItemModel::modelReset, this, &Tkccx::layoutColumns);
    connect(m_list, &LazyTableModel::loadFailed, this, [this](const QString &message) { showDatabaseError(message); });

    resize(sizeHint());
}

// m_rebuildProgress is non-null only between rebuild and rebuildFinished, so this removes a dialog
// left open by a rebuild still running.
Tkccx::~Tkccx()
{
    delete m_rebuildProgress;
}

QSize Tkccx::sizeHint() const
{
    return QSize(1100, 640);
}

// Caption that the footer shows under the material number column; the sum goes under Quantity.
QString Tkccx::footerCaption()
{
    return QStringLiteral("合         计：");
}

void Tkccx::buildToolBar()
{
    toolBar = makeCommandToolBar(this);

    materialsAction = addToolBarAction(toolBar, QStringLiteral("物料"), QStyle::SP_DirIcon, QStringLiteral("materialsAction"));
    warehousesAction =
        addToolBarAction(toolBar, QStringLiteral("仓库"), QStyle::SP_DriveHDIcon, QStringLiteral("warehousesAction"));
    // QActionGroup is exclusive by default, so exactly one of the two mode buttons stays checked.
    auto *modes = new QActionGroup(this);
    for (QAction *action : {materialsAction, warehousesAction}) {
        action->setCheckable(true);
        modes->addAction(action);
    }
    materialsAction->setChecked(true);
    toolBar->addSeparator();
    printAction = addToolBarAction(toolBar, QStringLiteral("打印"), QStyle::SP_FileDialogDetailedView, QStringLiteral("printAction"));
    previewAction =
        addToolBarAction(toolBar, QStringLiteral("预览"), QStyle::SP_FileDialogContentsView, QStringLiteral("previewAction"));
    exportAction = addToolBarAction(toolBar, QStringLiteral("导出"), QStyle::SP_DialogSaveButton, QStringLiteral("exportAction"));
    refreshAction = addToolBarAction(toolBar, QStringLiteral("刷新"), QStyle::SP_BrowserReload, QStringLiteral("refreshAction"));
    rebuildAction = addToolBarAction(toolBar, QStringLiteral("校对"), QStyle::SP_DialogApplyButton, QStringLiteral("rebuildAction"));
    toolBar->addSeparator();
    closeAction = addToolBarAction(toolBar, QStringLiteral("关闭"), QStyle::SP_DialogCloseButton, QStringLiteral("closeAction"));

    // They wait for the permissions.
    for (QAction *action : {printAction, previewAction, exportAction, rebuildAction})
        action->setEnabled(false);

    connect(materialsAction, &QAction::triggered, this, &Tkccx::showMaterials);
    connect(warehousesAction, &QAction::triggered, this, &Tkccx::showWarehouses);
    connect(exportAction, &QAction::triggered, this, &Tkccx::exportGrid);
    connect(printAction, &QAction::triggered, this, &Tkccx::printGrid);
    connect(previewAction, &QAction::triggered, this, &Tkccx::previewGrid);
    connect(refreshAction, &QAction::triggered, this, &Tkccx::refresh);
    connect(rebuildAction, &QAction::triggered, this, &Tkccx::rebuild);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
}

// The tree is returned through the reference so the caller's member pointer is set while the panel
// is built.
QWidget *Tkccx::buildTreePanel(const QString &caption, CategoryTree *&tree)
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel *header = panelHeader(caption, panel);
    tree = new CategoryTree(panel);
    tree->setAccessibleName(caption);
    header->setBuddy(tree);
    layout->addWidget(header);
    layout->addWidget(tree, 1);
    return panel;
}

QWidget *Tkccx::buildGridPanel()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel *header = panelHeader(QStringLiteral("列表视图："), panel);
    grid = new QTableView(panel);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAccessibleName(QStringLiteral("列表视图"));
    header->setBuddy(grid);
    grid->setModel(m_gridModel);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    // Fixed 22-pixel rows, which the clerk cannot resize.
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);

    // Footer texts are keyed by model column, so captions and the sum line up with the grid's
    // columns.
    footer = new GridFooter(grid, panel);
    footer->setObjectName(QStringLiteral("footer"));
    footer->setAccessibleName(QStringLiteral("合计"));
    footer->setText(StockQueryStore::MaterialNumber, footerCaption());

    layout->addWidget(header);
    layout->addWidget(grid, 1);
    layout->addWidget(footer);
    return panel;
}

// A new list resets the grid's columns: the hidden ones go again, and every
// other keeps the width the clerk gave it.
void Tkccx::layoutColumns()
{
    QHeaderView *header = grid->horizontalHeader();
    for (int column = 0; column < m_gridModel->columnCount(); ++column) {
        grid->setColumnHidden(column, isHiddenColumn(column));
        header->resizeSection(column, m_columnWidths.value(column, defaultWidth(column)));
    }
}

// --- life cycle -----------------------------------------------------------------

void Tkccx::showEvent(QShowEvent *event)
{
    TMIDbase::showEvent(event);
    // Only the first show loads data. Later shows, such as restoring a minimised window, keep the
    // current list.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // A list as wide as this one uses the whole work area.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->showMaximized();
    // Queued, so loading starts after this show event has been handled.
    QMetaObject::invokeMethod(this, &Tkccx::FormShow, Qt::QueuedConnection);
}

// The material list comes first, then the permissions. m_ready is set last, so a cameBack signal
// arriving before then does not load a second time.
void Tkccx::FormShow()
{
    showMaterials();
    kccxqx();
    m_ready = true;
}

void Tkccx::FormActivate()
{
    // Skipped during a rebuild, because rebuildFinished reloads the list itself once the ledger is
    // recalculated.
    if (m_ready && !m_rebuilding)
        showMaterials();
}

bool Tkccx::hasPermission(const QString &permission) const
{
    // Opens a PermissionStore on each call. A DatabaseError passes through to kccxqx.
    return PermissionStore(m_context.data().businessDatabase()).has(m_context.session().currentUser().id, permission);
}

void Tkccx::kccxqx()
{
    // If a check throws partway, the actions not yet reached stay disabled, as buildToolBar left
    // them.
    try {
        const bool printing = hasPermission(PrintPermission);
        printAction->setEnabled(printing);
        previewAction->setEnabled(printing);
        exportAction->setEnabled(hasPermission(ExportPermission));
        rebuildAction->setEnabled(hasPermission(RebuildPermission));
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

// --- trees and list -------------------------------------------------------------

void Tkccx::showMaterials()
{
    showTree(Mode::Materials);
}

void Tkccx::showWarehouses()
{
    showTree(Mode::Warehouses);
}

// Keeps the checked mode button and the visible tree page in step with m_mode, which print uses to
// pick the tree for its range text.
void Tkccx::showMode(Mode mode)
{
    m_mode = mode;
    const bool materials = mode == Mode::Materials;
    materialsAction->setChecked(materials);
    warehousesAction->setChecked(!materials);
    treePanels->setCurrentIndex(materials ? 0 : 1);
}

void Tkccx::showTree(Mode mode)
{
    showMode(mode);
    const bool materials = mode == Mode::Materials;
    CategoryTree *tree = materials ? materialTree : warehouseTree;
    // The tree is rebuilt from the database on each call, so a mode switch or a return to the
    // window picks up new categories.
    try {
        const ItemTreeStore store(m_context.data().businessDatabase());
        // Warehouses are few and stand open; a material tree may hold thousands of records.
        tree->showTree(materials ? store.fullTree(MaterialClass, QStringLiteral("商品物料"))
                                 : store.fullTree(WarehouseClass, QStringLiteral("公司仓库")),
                       !materials);
        tree->selectRoot();
        tree->setFocus();
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void Tkccx::showNode(StockQueryStore::Tree tree, int itemId)
{
    try {
        const StockQueryStore store(m_context.data().businessDatabase());
        // An item id of zero or below lists every balance; a positive id lists only the balances
        // under that node of the given tree.
        showList(itemId > 0 ? store.underNode(tree, itemId) : store.everything());
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

// Hidden columns and zero-width sections are skipped. Entries are never removed, so a width
// survives lists in which its column is hidden.
void Tkccx::rememberColumnWidths()
{
    const QHeaderView *header = grid->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (!grid->isColumnHidden(column) && header->sectionSize(column) > 0)
            m_columnWidths.insert(column, header->sectionSize(column));
    }
}

void Tkccx::showList(const KeysetQuery &list)
{
    // Widths must be read before reload. The reset that reload causes runs layoutColumns, which
    // would otherwise put back the previously stored widths and drop the clerk's latest changes.
    rememberColumnWidths();
    m_currentList = list;
    m_list->reload(list);
    readTotal();
}

void Tkccx::refresh()
{
    // Does nothing until some list with columns has been shown.
    if (!m_currentList.columnNames().isEmpty())
        showList(m_currentList);
}

// The sum of a million balances takes a while: it is read beside the list
// and shown when it arrives, unless another list has been asked for since.
void Tkccx::readTotal()
{
    // Each list gets a new number. If list A starts with 5 and list B then starts with 6, A's sum
    // arriving later carries 5, fails the check and is thrown away, failure included.
    const quint64 generation = ++m_totalGeneration;
    m_totalKnown = false;
    footer->setText(StockQueryStore::Quantity, QString());
    // The worker writes the sum into this shared value and the completion lambda reads it. The
    // query is copied, so a newer m_currentList cannot change the running sum.
    auto sum = std::make_shared<Decimal>();
    const KeysetQuery list = m_currentList;
    BackgroundDatabaseTask::start(
        m_context.data().config(), [list, sum](const QSqlDatabase &db) { *sum = StockQueryStore(db).total(list); }, this,
        [this, generation, sum](const QString &failure) {
            if (generation != m_totalGeneration)
                return;
            if (!failure.isEmpty())
                showDatabaseError(failure);
            else
                showTotal(generation, *sum);
        });
}

// The generation is checked again here, so a direct caller passing an older number cannot
// overwrite a newer total.
void Tkccx::showTotal(quint64 generation, const Decimal &sum)
{
    if (generation != m_totalGeneration)
        return;
    m_total = sum;
    m_totalKnown = true;
    // Until this runs, m_totalKnown stays false, and readGridPrint then prints no totals row.
    footer->setText(StockQueryStore::Quantity, NumberText::balance(sum), Qt::AlignRight | Qt::AlignVCenter);
}

// --- rebuild ------------------------------------------------------------------------

void Tkccx::rebuild()
{
    // A second request during a rebuild is ignored, and so is a call without the rebuild
    // permission, even one made directly.
    if (m_rebuilding || !rebuildAction->isEnabled())
        return;
    showMaterials();
    m_rebuilding = true;
    // With minimum and maximum both 0 the dialog shows a busy indicator, and with no cancel button
    // the clerk can only wait.
    m_rebuildProgress = new QProgressDialog(QStringLiteral("正在按全部单据重新计算库存，请稍候……"), QString(), 0, 0, this);
    m_rebuildProgress->setObjectName(QStringLiteral("rebuildProgress"));
    m_rebuildProgress->setWindowTitle(QStringLiteral("校对"));
    m_rebuildProgress->setCancelButton(nullptr);
    m_rebuildProgress->setWindowModality(Qt::WindowModal);
    m_rebuildProgress->setMinimumDuration(300);
    m_rebuildProgress->setValue(0);
    BackgroundDatabaseTask::start(
        m_context.data().config(), [](const QSqlDatabase &db) { StockLedger(db).rebuild(); }, this,
        [this](const QString &failure) { rebuildFinished(failure); });
}

// The flag is cleared before showMaterials so that later returns to the window reload again. The
// list reloads whether or not the rebuild failed. rebuilt carries an empty string on success,
// otherwise the failure text.
void Tkccx::rebuildFinished(const QString &failure)
{
    delete m_rebuildProgress;
    m_rebuildProgress = nullptr;
    m_rebuilding = false;
    if (!failure.isEmpty())
        showDatabaseError(failure);
    showMaterials();
    emit rebuilt(failure);
}

// --- export ---------------------------------------------------------------------------

QList<int> Tkccx::visibleColumns() const
{
    QList<int> columns;
    const QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!grid->isColumnHidden(column))
            columns << column;
    }
    return columns;
}

QString Tkccx::chooseExportFile()
{
    // When m_chooseExportFile is set, it replaces the save dialog.
    if (m_chooseExportFile)
        return m_chooseExportFile(this);
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出"), QDir::home().filePath(QStringLiteral("库存查询.xlsx")),
                                                QStringLiteral("Excel 工作簿 (*.xlsx)"));
    // The suffix is compared case-insensitively. "stock" becomes "stock.xlsx", "stock.XLSX" stays
    // as it is, and "stock.csv" becomes "stock.csv.xlsx".
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".xlsx");
    return path;
}

void Tkccx::exportGrid()
{
    if (!exportAction->isEnabled())
        return;
    const QString path = chooseExportFile();
    if (!path.isEmpty())
        exportTo(path);
}

// The row count must be known first, because RowLoadProgress takes its maximum from rowCount()
// when it is built. A cancel gives false without a message, and a failure with no text falls back
// to the generic message.
bool Tkccx::exportTo(const QString &path)
{
    const QString unreadable = QStringLiteral("读取列表失败，未能导出。");
    if (!m_list->waitForCount(120000)) {
        showDatabaseError(unreadable);
        return false;
    }
    RowLoadProgress loading(m_list, QStringLiteral("正在导出……"), QStringLiteral("导出"), this);
    QString failure;
    const bool written = XlsxExport::write(path, *m_gridModel, visibleColumns(), &failure,
                                           [&loading](int first, int last) { return loading(first, last); });
    loading.finish();
    if (written) {
        MessageService::information(this, QStringLiteral("已导出到 %1").arg(QDir::toNativeSeparators(path)));
        return true;
    }
    if (!loading.cancelled())
        showDatabaseError(failure.isEmpty() ? unreadable : failure);
    return false;
}

// --- print ----------------------------------------------------------------------------

bool Tkccx::readGridPrint(GridPrint &print)
{
    const QString unreadable = QStringLiteral("读取列表失败，未能打印。");
    if (!m_list->waitForCount(120000)) {
        showDatabaseError(unreadable);
        return false;
    }
    const QList<int> columns = visibleColumns();
    QList<double> widths;
    for (const int column : columns)
        widths.append(grid->columnWidth(column));
    RowLoadProgress loading(m_list, QStringLiteral("正在读取……"), QStringLiteral("打印"), this);
    print.setTitle(QStringLiteral("库存查询"));
    const CategoryTree *tree = m_mode == Mode::Materials ? materialTree : warehouseTree;
    if (const QTreeWidgetItem *node = tree->currentItem())
        print.setRangeText((m_mode == Mode::Materials ? QStringLiteral("物料：") : QStringLiteral("仓库：")) + node->text(0));
    if (!print.readModel(*m_gridModel, columns, widths, [&loading](int first, int last) { return loading(first, last); })) {
        if (!loading.cancelled())
            showDatabaseError(unreadable);
        return false;
    }
    // Totals are the footer texts for each printed column, and they are added only after the
    // background sum has arrived.
    if (m_totalKnown) {
        QStringList totals;
        for (const int column : columns)
            totals.append(footer->text(column));
        print.setTotals(totals);
    }
    return true;
}

void Tkccx::printGrid()
{
    GridPrint print;
    // The permission is checked again here, because printGrid can be called directly and not only
    // from the disabled action.
    if (!printAction->isEnabled() || !readGridPrint(print))
        return;
    try {
        PrintDestination::current().send(ReportJob(print.prepare()), true, this);
    } catch (const PrintError &error) {
        showDatabaseError(error.message());
    }
}

// Returns the open preview, or nullptr when permission is missing, reading fails or the clerk
// cancels. The preview deletes itself when closed.
TReportPreview *Tkccx::previewGrid()
{
    GridPrint print;
    if (!previewAction->isEnabled() || !readGridPrint(print))
        return nullptr;
    auto *preview = new TReportPreview(ReportJob(print.prepare()), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(QStringLiteral("打印预览 - 库存查询"));
    preview->show();
    return preview;
}

// All failures here, from the database and from printing, are reported through this message box.
void Tkccx::showDatabaseError(const QString &message)
{
    MessageService::error(this, message);
}
