/*
 * A master-record window whose tables, captions, permissions and behaviour come from a
 * MasterClass. The left side stacks a category tree and a search panel; the right grid shows a
 * LazyTableModel list through MasterGridModel, with columns described by a ColumnCatalogue. After
 * the first show, a queued FormShow checks the view permission, builds the catalogue and tree, and
 * applies permissions. Selecting a tree item runs mxgetlbl, which reloads the list, and
 * m_pendingRow picks the current row once the lazy rows arrive. Delete acts on whichever of tree
 * or grid last had focus, and a double click either hands the row to a picker or opens the edit
 * dialog.
 */
#include "masterdata/tmasterrecordwindow.h"

#include "data/databaseerror.h"
#include "data/lazytablemodel.h"
#include "masterdata/categorytree.h"
#include "masterdata/columncatalogue.h"
#include "masterdata/currentrowdelegate.h"
#include "masterdata/itemtreestore.h"
#include "masterdata/masterdeletestore.h"
#include "masterdata/mastergridmodel.h"
#include "masterdata/masterliststore.h"
#include "masterdata/pickplan.h"
#include "shell/appcontext.h"
#include "shell/permissionstore.h"
#include "shell/pickerreceiver.h"
#include "shell/tmain.h"
#include "widgets/messageservice.h"

#if __has_include("masterdata/thsxmmxmzadd.h")
#include "masterdata/thsxmmxmzadd.h"
// Marks that the edit dialog header is present; openEditDialog then runs Thsxmmxmzadd, and
// otherwise only emits editRequested.
#define STOCK_HAS_EDIT_DIALOG 1
#endif

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A single opener shared by every window, empty on first use and replaced by setShelfOpener;
// openShelves does nothing while it is empty.
TMasterRecordWindow::ShelfOpener &shelfOpener()
{
    static TMasterRecordWindow::ShelfOpener opener;
    return opener;
}

const QString QuestionCaption = QStringLiteral("启衡仓库");

// Heads the tree and grid panels with a bold caption on a tinted band.
QLabel *panelHeader(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMargin(4);
    label->setStyleSheet(QStringLiteral("QLabel { background: #dfe6ef; font-weight: bold; }"));
    return label;
}

// Qt's styles have no printer and no export picture; these two are drawn.
QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    // The pixmap is 44 pixels square and drawn at scale 2, so the drawing uses a 22 by 22 grid.
    // With device pixel ratio 2 it reports 22 by 22, the toolbar's icon size, and keeps full
    // detail on high-density screens.
    QPixmap pixmap(44, 44);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    draw(painter);
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

QIcon printerIcon()
{
    return drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(0x44, 0x4c, 0x58), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 2.5, 10, 7));
        p.setBrush(QColor(0x8f, 0x9b, 0xab));
        p.drawRoundedRect(QRectF(2.5, 8.5, 17, 8), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 13.5, 10, 6));
        p.drawLine(QPointF(8, 16), QPointF(14, 16));
    });
}

QIcon exportIcon()
{
    return drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(0x44, 0x4c, 0x58), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 3, 11, 16));
        p.setPen(QPen(QColor(0x1f, 0x7a, 0x3a), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(8, 11), QPointF(19, 11));
        p.drawPolyline(QPolygonF{QPointF(15.5, 7.5), QPointF(19, 11), QPointF(15.5, 14.5)});
    });
}

bool confirmed(QWidget *parent, const QString &question)
{
    // Deleting cannot be undone: Enter and Escape both answer 否.
    return MessageService::question(parent, question, QuestionCaption, MessageService::Choices::YesNoSafeDefault)
           == MessageService::Answer::Yes;
}

} // namespace

TMasterRecordWindow::TMasterRecordWindow(AppContext &context, const MasterClass &masterClass, QWidget *parent)
    : TMIDbase(parent), m_context(context), m_class(masterClass)
{
    setWindowClass(m_class.windowClass);
    setObjectName(m_class.windowClass);
    setWindowTitle(m_class.caption);
    setAccessibleName(m_class.caption);

    // The lazy list reads through the data configuration; MasterGridModel presents it in the grid,
    // and setList in showxx joins the two.
    m_list = new LazyTableModel(m_context.data().config(), this);
    m_gridModel = new MasterGridModel(this);
    // cameBack runs FormActivate, which reloads only after FormShow has succeeded.
    connect(this, &TMIDbase::cameBack, this, &TMasterRecordWindow::FormActivate);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The toolbar is built before the panels, and the tree before the connects below that use it.
    buildToolBar();
    layout->addWidget(toolBar);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    leftPanel = new QStackedWidget(splitter);
    leftPanel->addWidget(buildTreePanel());
    leftPanel->addWidget(buildSearchPanel());
    splitter->addWidget(leftPanel);
    splitter->addWidget(buildGridPanel());
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 760});
    layout->addWidget(splitter, 1);

    auto *footer = new QLabel(QStringLiteral("项目列表"), this);
    footer->setObjectName(QStringLiteral("footer"));
    footer->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    footer->setMargin(2);
    layout->addWidget(footer);

    connect(tree, &CategoryTree::itemSelected, this, &TMasterRecordWindow::mxgetlbl);
    // Both signals retry the pending row, since the wanted row may not be loaded yet when showList
    // or moveToItem asks for it.
    connect(m_list, &QAbstractItemModel::rowsInserted, this, &TMasterRecordWindow::applyPendingRow);
    connect(m_list, &LazyTableModel::counted, this, &TMasterRecordWindow::applyPendingRow);
    connect(m_list, &LazyTableModel::loadFailed, this,
            [this](const QString &message) { showDatabaseError(message); });
    // Focus changes anywhere in the application are watched, so deleteSelected knows whether the
    // tree or the grid was last in use.
    connect(qApp, &QApplication::focusChanged, this, &TMasterRecordWindow::focusChanged);

    resize(sizeHint());
}

QSize TMasterRecordWindow::sizeHint() const
{
    return QSize(1040, 640);
}

TMasterRecordWindow::~TMasterRecordWindow()
{
    // The base destructor deletes the grid and the tree, which moves the
    // focus; by then this is no longer a TMasterRecordWindow to be told.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Returns the tab of the window that picked through this one to the front.
    bringCallerBack();
}

void TMasterRecordWindow::setShelfOpener(ShelfOpener opener)
{
    shelfOpener() = std::move(opener);
}

void TMasterRecordWindow::buildToolBar()
{
    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setIconSize(QSize(22, 22));
    toolBar->setMovable(false);
    QStyle *style = this->style();
    const auto addWithIcon = [&](const QString &text, const QIcon &icon, const QString &name) {
        QAction *action = toolBar->addAction(icon, text);
        action->setObjectName(name);
        return action;
    };
    const auto add = [&](const QString &text, QStyle::StandardPixmap icon, const QString &name) {
        return addWithIcon(text, style->standardIcon(icon), name);
    };
    browseAction = add(QStringLiteral("浏览"), QStyle::SP_FileDialogListView, QStringLiteral("browseAction"));
    searchPanelAction = add(QStringLiteral("搜索"), QStyle::SP_FileDialogContentsView, QStringLiteral("searchPanelAction"));
    toolBar->addSeparator();
    printAction = addWithIcon(QStringLiteral("打印"), printerIcon(), QStringLiteral("printAction"));
    previewAction = add(QStringLiteral("预览"), QStyle::SP_FileDialogDetailedView, QStringLiteral("previewAction"));
    refreshAction = add(QStringLiteral("刷新"), QStyle::SP_BrowserReload, QStringLiteral("refreshAction"));
    exportAction = addWithIcon(QStringLiteral("导出"), exportIcon(), QStringLiteral("exportAction"));
    toolBar->addSeparator();
    addAction = add(QStringLiteral("新增"), QStyle::SP_FileIcon, QStringLiteral("addAction"));
    propertiesAction = add(QStringLiteral("属性"), QStyle::SP_FileDialogInfoView, QStringLiteral("propertiesAction"));
    deleteAction = add(QStringLiteral("删除"), QStyle::SP_TrashIcon, QStringLiteral("deleteAction"));
    // Only classes with shelves get this action; for the rest shelvesAction stays null.
    if (m_class.hasShelves)
        shelvesAction = add(QStringLiteral("货架"), QStyle::SP_DirIcon, QStringLiteral("shelvesAction"));
    toolBar->addSeparator();
    closeAction = add(QStringLiteral("关闭"), QStyle::SP_DialogCloseButton, QStringLiteral("closeAction"));

    // Printing and export carry no function yet; the permissions only enable them.
    printAction->setEnabled(false);
    previewAction->setEnabled(false);
    exportAction->setEnabled(false);

    // Browse and search swap the left panel's page; search also moves focus to the text field.
    connect(browseAction, &QAction::triggered, this, [this] { leftPanel->setCurrentWidget(treePanel); });
    connect(searchPanelAction, &QAction::triggered, this, [this] {
        leftPanel->setCurrentWidget(searchPanel);
        searchText->setFocus();
    });
    connect(refreshAction, &QAction::triggered, this, &TMasterRecordWindow::refresh);
    connect(addAction, &QAction::triggered, this, &TMasterRecordWindow::openNew);
    connect(propertiesAction, &QAction::triggered, this, &TMasterRecordWindow::openProperties);
    connect(deleteAction, &QAction::triggered, this, &TMasterRecordWindow::deleteSelected);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
}

QWidget *TMasterRecordWindow::buildTreePanel()
{
    treePanel = new QWidget(this);
    treePanel->setObjectName(QStringLiteral("treePanel"));
    auto *layout = new QVBoxLayout(treePanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel *header = panelHeader(QStringLiteral("项目资料  "), treePanel);
    tree = new CategoryTree(treePanel);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setAccessibleName(QStringLiteral("项目资料"));
    header->setBuddy(tree);
    layout->addWidget(header);
    layout->addWidget(tree, 1);
    return treePanel;
}

QWidget *TMasterRecordWindow::buildSearchPanel()
{
    searchPanel = new QWidget(this);
    searchPanel->setObjectName(QStringLiteral("searchPanel"));
    auto *layout = new QVBoxLayout(searchPanel);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *fieldLabel = new QLabel(QStringLiteral("字段名称："), searchPanel);
    fieldBox = new QComboBox(searchPanel);
    fieldBox->setObjectName(QStringLiteral("fieldBox"));
    fieldLabel->setBuddy(fieldBox);
    auto *textLabel = new QLabel(QStringLiteral("包括文字："), searchPanel);
    searchText = new QLineEdit(searchPanel);
    searchText->setObjectName(QStringLiteral("searchText"));
    textLabel->setBuddy(searchText);
    clearButton = new QPushButton(QStringLiteral("清空"), searchPanel);
    clearButton->setObjectName(QStringLiteral("clearButton"));
    searchButton = new QPushButton(QStringLiteral("搜索"), searchPanel);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    // searchButton is not auto-default, so Enter in the text field starts a search only through
    // the connection below.
    searchButton->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(clearButton);
    buttons->addWidget(searchButton);
    layout->addWidget(fieldLabel);
    layout->addWidget(fieldBox);
    layout->addSpacing(6);
    layout->addWidget(textLabel);
    layout->addWidget(searchText);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(clearButton, &QPushButton::clicked, searchText, &QLineEdit::clear);
    connect(searchButton, &QPushButton::clicked, this, &TMasterRecordWindow::search);
    if (m_class.enterStartsSearch)
        connect(searchText, &QLineEdit::returnPressed, this, &TMasterRecordWindow::search);
    return searchPanel;
}

QWidget *TMasterRecordWindow::buildGridPanel()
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
    grid->setItemDelegate(new CurrentRowDelegate(grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);
    // The filter saves column widths when the grid loses focus.
    grid->installEventFilter(this);
    // A double click picks the row rather than opening properties; pickRow decides whether the row
    // is delivered or shown.
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) { pickRow(index.row()); });

    // Classes with shelves also get a right-click menu on the grid for properties and shelf
    // management.
    if (m_class.hasShelves) {
        warehousePropertiesAction = new QAction(QStringLiteral("仓库属性"), grid);
        warehousePropertiesAction->setObjectName(QStringLiteral("warehousePropertiesAction"));
        shelfManagementAction = new QAction(QStringLiteral("货架管理"), grid);
        shelfManagementAction->setObjectName(QStringLiteral("shelfManagementAction"));
        grid->addAction(warehousePropertiesAction);
        grid->addAction(shelfManagementAction);
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        connect(warehousePropertiesAction, &QAction::triggered, this, &TMasterRecordWindow::openProperties);
        connect(shelfManagementAction, &QAction::triggered, this, &TMasterRecordWindow::openShelves);
    }

    layout->addWidget(header);
    layout->addWidget(grid, 1);
    return panel;
}

// --- life cycle -----------------------------------------------------------------

void TMasterRecordWindow::showEvent(QShowEvent *event)
{
    TMIDbase::showEvent(event);
    // Only the first show maximises and loads; later shows change nothing here.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_class.opensMaximised) {
        // Inside an MDI area the frame is maximised; as a top-level window, the state is set on
        // the window itself.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->showMaximized();
        else if (isWindow())
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    // The main window has added the tab by now; the permission is asked once the window is on the screen.
    QMetaObject::invokeMethod(this, &TMasterRecordWindow::FormShow, Qt::QueuedConnection);
}

void TMasterRecordWindow::FormShow()
{
    try {
        // Without the view permission the window closes and m_ready stays false.
        if (!hasPermission(m_class.viewPermission)) {
            MessageService::information(this, m_class.viewRefusal);
            close();
            return;
        }
        showxx();
        applyPermissions();
        // Set only after loading and permissions succeed; FormActivate, closeEvent and the grid's
        // focus-out width saving all wait for it, so a failed load never writes widths.
        m_ready = true;
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void TMasterRecordWindow::FormActivate()
{
    if (!m_ready)
        return;
    try {
        // Each return rebuilds the catalogue and the tree, which starts again at the root.
        showxx();
        // Classes choose whether rights are read again on every return or only at the first show.
        if (m_class.reappliesPermissionsOnActivation)
            applyPermissions();
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void TMasterRecordWindow::closeEvent(QCloseEvent *event)
{
    // Widths are saved on close only once the window has loaded.
    if (m_ready)
        mxupdatawdith();
    TMIDbase::closeEvent(event);
}

bool TMasterRecordWindow::hasPermission(const QString &permission) const
{
    // Asks the database on each call and lets a DatabaseError reach the caller.
    return PermissionStore(m_context.data().businessDatabase()).has(m_context.session().currentUser().id, permission);
}

void TMasterRecordWindow::applyPermissions()
{
    try {
        // A DatabaseError partway leaves the actions already set as they are and the rest as
        // before.
        deleteAction->setEnabled(hasPermission(m_class.deletePermission));
        const bool printing = hasPermission(m_class.printPermission);
        printAction->setEnabled(printing);
        previewAction->setEnabled(printing);
        addAction->setEnabled(hasPermission(m_class.addPermission));
        exportAction->setEnabled(hasPermission(m_class.exportPermission));
        // The edit dialog decides what may be changed.
        propertiesAction->setEnabled(true);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

// --- tree and grid ----------------------------------------------------------------

void TMasterRecordWindow::showxx()
{
    QSqlDatabase db = m_context.data().businessDatabase();
    // A new catalogue is built from the database for the detail table on every load.
    m_catalogue = std::make_unique<ColumnCatalogue>(db, m_class.detailTable);
    // The chosen field is kept by caption. If 名称 was chosen and is still listed, it stays chosen;
    // otherwise the box falls back to its first entry.
    const QString chosen = fieldBox->currentText();
    fieldBox->clear();
    for (const CatalogueColumn &column : m_catalogue->columns())
        fieldBox->addItem(column.caption);
    if (const int at = fieldBox->findText(chosen); at >= 0)
        fieldBox->setCurrentIndex(at);
    m_gridModel->setList(m_list, m_catalogue->columns());
    rebuildTree(0);
    tree->setFocus();
}

void TMasterRecordWindow::rebuildTree(int keepItemId)
{
    tree->showTree(ItemTreeStore(m_context.data().businessDatabase()).groupTree(m_class.classId, m_class.caption),
                   m_class.expandsTree);
    // A keepItemId of 0 or less, or one no longer in the tree, falls back to the root.
    if (keepItemId <= 0 || !tree->selectItem(keepItemId))
        tree->selectRoot();
}

void TMasterRecordWindow::mxgetlbl(int itemId)
{
    // Before showxx has built a catalogue there are no columns to list, so a selection then is
    // ignored.
    if (!m_catalogue)
        return;
    try {
        const MasterListStore store(m_context.data().businessDatabase(), m_class, *m_catalogue);
        // A positive id lists that group; 0 or less lists the whole class.
        showList(itemId > 0 ? store.group(itemId) : store.wholeClass());
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void TMasterRecordWindow::showList(const KeysetQuery &list)
{
    // The query is kept for moveToItem's row search and for the reload after a deletion.
    m_currentList = list;
    // Pending row 0 makes the first row current as soon as it is loaded.
    m_pendingRow = 0;
    m_list->reload(list);
    layoutColumns();
}

void TMasterRecordWindow::layoutColumns()
{
    QHeaderView *header = grid->horizontalHeader();
    // Grid columns 0 and 1 are hidden on every layout; catalogue column at shows in grid column
    // FirstCatalogueColumn + at, sized from the catalogue.
    grid->setColumnHidden(0, true);
    grid->setColumnHidden(1, true);
    if (!m_catalogue)
        return;
    const QList<CatalogueColumn> &columns = m_catalogue->columns();
    for (int at = 0; at < columns.size(); ++at)
        header->resizeSection(MasterListStore::FirstCatalogueColumn + at, columns.at(at).width);
}

void TMasterRecordWindow::mxupdatawdith()
{
    if (!m_catalogue)
        return;
    try {
        const QList<CatalogueColumn> columns = m_catalogue->columns();
        // Widths are written only while the model's columns still match the catalogue, so a width
        // is never saved under the wrong field.
        if (m_gridModel->columnCount() != MasterListStore::FirstCatalogueColumn + columns.size())
            return;
        for (int at = 0; at < columns.size(); ++at) {
            const int column = MasterListStore::FirstCatalogueColumn + at;
            const int width = grid->columnWidth(column);
            // A visible column with a positive width that differs from the stored one is written.
            // With 80 stored and 120 now, 120 is written; with 80 again, or with a hidden column,
            // nothing is.
            if (!grid->isColumnHidden(column) && width > 0 && width != columns.at(at).width)
                m_catalogue->writeWidth(columns.at(at).name, width);
        }
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void TMasterRecordWindow::applyPendingRow()
{
    // -1 means nothing is pending; a row past the rows loaded so far stays pending until
    // rowsInserted or counted calls again.
    if (m_pendingRow < 0 || m_pendingRow >= m_list->rowCount())
        return;
    const int row = m_pendingRow;
    // Cleared before moving, so signals raised by setCurrentIndex or scrollTo cannot apply the
    // same row again.
    m_pendingRow = -1;
    const QModelIndex index = m_gridModel->index(row, MasterListStore::FirstCatalogueColumn);
    grid->setCurrentIndex(index);
    grid->scrollTo(index);
}

bool TMasterRecordWindow::moveToItem(int itemId)
{
    if (!m_catalogue)
        return false;
    try {
        const MasterListStore store(m_context.data().businessDatabase(), m_class, *m_catalogue);
        // The row is looked up in the list as last shown; -1, meaning the item is not in it,
        // returns false and leaves the grid as it is.
        const int row = store.rowOf(m_currentList, itemId);
        if (row < 0)
            return false;
        m_pendingRow = row;
        applyPendingRow();
        return true;
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
        return false;
    }
}

int TMasterRecordWindow::currentRow() const
{
    const QModelIndex current = grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int TMasterRecordWindow::currentItemId() const
{
    const int row = currentRow();
    if (row < 0)
        return 0;
    // The row may not be loaded yet in the lazy list; this waits for it before the id is read.
    m_list->fetchRowsBlocking(row, row);
    return m_gridModel->itemId(row);
}

void TMasterRecordWindow::refresh()
{
    try {
        // Keeps the tree's current item; unlike showxx, this does not rebuild the catalogue or the
        // columns.
        rebuildTree(tree->currentItemId());
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

// --- searching -------------------------------------------------------------------

void TMasterRecordWindow::search()
{
    const QString caption = fieldBox->currentText().trimmed();
    // An empty field caption, or no catalogue yet, stops before the store is asked.
    if (caption.isEmpty() || !m_catalogue) {
        MessageService::information(this, QStringLiteral("字段不能为空"));
        fieldBox->setFocus();
        return;
    }
    try {
        const MasterListStore store(m_context.data().businessDatabase(), m_class, *m_catalogue);
        const std::optional<KeysetQuery> found = store.search(caption, searchText->text());
        // An empty result from search is answered with the same message as an empty caption.
        if (!found) {
            MessageService::information(this, QStringLiteral("字段不能为空"));
            fieldBox->setFocus();
            return;
        }
        showList(*found);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

// --- deleting --------------------------------------------------------------------

void TMasterRecordWindow::focusChanged(QWidget *, QWidget *now)
{
    // Focus moving to another window, or to nothing, leaves the area unchanged.
    if (!now || now->window() != window())
        return;
    // Focus on the toolbar keeps the last area, so pressing 删除 there still acts on the tree or
    // grid the user left; other widgets of this window clear it.
    if (now == tree || tree->isAncestorOf(now))
        m_focusArea = FocusArea::Tree;
    else if (now == grid || grid->isAncestorOf(now))
        m_focusArea = FocusArea::Grid;
    else if (isAncestorOf(now) && !toolBar->isAncestorOf(now))
        m_focusArea = FocusArea::None;
}

void TMasterRecordWindow::deleteSelected()
{
    // The action's enabled state, as applyPermissions set it, is taken as the delete permission.
    if (!deleteAction->isEnabled())
        return;
    try {
        if (m_focusArea == FocusArea::Tree) {
            const int itemId = tree->currentItemId();
            // In the tree, id 0 deletes the whole class, a positive id deletes that group, and a
            // negative id does nothing.
            if (itemId == 0)
                deleteClass();
            else if (itemId > 0)
                deleteGroup(itemId);
        } else if (m_focusArea == FocusArea::Grid) {
            // In the grid the current row goes to deleteRecord, which ignores -1; with focus
            // elsewhere nothing is deleted.
            deleteRecord(currentRow());
        }
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void TMasterRecordWindow::deleteClass()
{
    MasterDeleteStore store(m_context.data().businessDatabase(), m_class);
    // Documents are checked before asking, and deleteClass reports them again if they exist when
    // it runs.
    if (store.anyDocument()) {
        MessageService::information(this, QStringLiteral("请先删除所有的业务单据"));
        return;
    }
    if (!confirmed(this, QStringLiteral("请确认删除 \"%1\" 整个表所有数据 ? ").arg(m_class.caption)))
        return;
    if (store.deleteClass() == MasterDeleteStore::Result::DocumentsExist) {
        MessageService::information(this, QStringLiteral("请先删除所有的业务单据"));
        return;
    }
    // The tree is rebuilt from the root after the class is emptied.
    rebuildTree(0);
}

void TMasterRecordWindow::deleteGroup(int groupId)
{
    const QString question =
        QStringLiteral("请确认删除 \"%1--%2\" 的所有数据 ? ").arg(m_class.caption, tree->currentText());
    if (!confirmed(this, question))
        return;
    const MasterDeleteStore::GroupDeletion deletion =
        MasterDeleteStore(m_context.data().businessDatabase(), m_class).deleteGroup(groupId);
    // A refused deletion names the record that is in use and leaves the tree unchanged.
    if (deletion.refused()) {
        MessageService::information(
            this, QStringLiteral("“%1 %2”已有业务发生，不能删除").arg(deletion.inUseNumber, deletion.inUseName));
        return;
    }
    // The parent is found before removeItem, while the group's node still exists; with no parent
    // node, or no parent id above 0, the root is selected.
    const int parentNode = tree->tree().node(tree->tree().nodeOf(groupId)).parent;
    const int parentId = parentNode >= 0 ? tree->tree().itemOf(parentNode) : 0;
    tree->removeItem(groupId);
    if (parentId <= 0 || !tree->selectItem(parentId))
        tree->selectRoot();
}

void TMasterRecordWindow::deleteRecord(int row)
{
    if (row < 0)
        return;
    m_list->fetchRowsBlocking(row, row);
    // Only detail rows are deleted here; a group row sends the user to the tree, where deleteGroup
    // handles it.
    if (!m_gridModel->isDetail(row)) {
        MessageService::information(this, QStringLiteral("请选择左边目录树"));
        return;
    }
    const int itemId = m_gridModel->itemId(row);
    MasterDeleteStore store(m_context.data().businessDatabase(), m_class);
    const QString question = QStringLiteral("请确认删除所选数据 \"%1\"? ").arg(m_gridModel->name(row));
    // The class sets the order: question then usage check, or usage check then question. Either
    // way, deleteRecord's own InUse result is still handled.
    if (m_class.confirmsBeforeUsageCheck) {
        if (!confirmed(this, question))
            return;
        if (store.isInUse(itemId)) {
            MessageService::information(this, QStringLiteral("业务已发生"));
            return;
        }
    } else {
        if (store.isInUse(itemId)) {
            MessageService::information(this, QStringLiteral("业务已发生"));
            return;
        }
        if (!confirmed(this, question))
            return;
    }
    if (store.deleteRecord(itemId) == MasterDeleteStore::Result::InUse) {
        MessageService::information(this, QStringLiteral("业务已发生"));
        return;
    }

    // The grid stays near where the clerk was: on the row before the deleted one.
    const int neighbour = row > 0 ? row - 1 : row + 1;
    // Deleting row 5 notes row 4's item; deleting row 0 notes row 1's item, which is row 0 after
    // the reload. If the neighbour is past the end or cannot be loaded, noted stays 0 and pending
    // row 0 from showList leaves the first row current.
    int noted = 0;
    if (neighbour < m_list->rowCount() && m_list->fetchRowsBlocking(neighbour, neighbour))
        noted = m_gridModel->itemId(neighbour);
    showList(m_currentList);
    grid->setFocus();
    if (noted > 0)
        moveToItem(noted);
}

// --- edit dialog and picking ----------------------------------------------------

EditRequest TMasterRecordWindow::requestFor(EditRequest::Mode mode, int recordId) const
{
    // The request carries the class's ids and caption; recordId is 0 for a new record.
    EditRequest request;
    request.classId = m_class.classId;
    request.detailTable = m_class.detailTable;
    request.caption = m_class.caption;
    request.recordId = recordId;
    request.mode = mode;
    return request;
}

void TMasterRecordWindow::openNew()
{
    // Runs only while 新增 is enabled, that is, with the add permission as applyPermissions set it.
    if (addAction->isEnabled())
        openEditDialog(requestFor(EditRequest::Mode::AddRecord, 0));
}

void TMasterRecordWindow::openProperties()
{
    const int row = currentRow();
    // No current row, or one that cannot be loaded, opens nothing.
    if (row < 0 || !m_list->fetchRowsBlocking(row, row))
        return;
    // A detail row asks to change the record; any other row asks to change the group.
    const bool detail = m_gridModel->isDetail(row);
    openEditDialog(requestFor(detail ? EditRequest::Mode::ChangeRecord : EditRequest::Mode::ChangeGroup,
                              m_gridModel->itemId(row)));
}

void TMasterRecordWindow::openEditDialog(const EditRequest &request)
{
    // editRequested goes out before the dialog, whether or not the dialog is built.
    emit editRequested(request);
#ifdef STOCK_HAS_EDIT_DIALOG
    Thsxmmxmzadd dialog(m_context, request, this);
    // Each saved signal from the dialog runs recordSaved.
    connect(&dialog, &Thsxmmxmzadd::saved, this, &TMasterRecordWindow::recordSaved);
    dialog.exec();
#endif
}

void TMasterRecordWindow::recordSaved(int itemId)
{
    try {
        const int group = tree->currentItemId();
        // Keeps the tree on the current group, or on the root when none is current, then moves the
        // grid to the saved item if it is in the list now shown.
        rebuildTree(group > 0 ? group : 0);
        grid->setFocus();
        moveToItem(itemId);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void TMasterRecordWindow::pickRow(int row)
{
    if (row < 0 || !m_list->fetchRowsBlocking(row, row))
        return;
    Session &session = m_context.session();
    const QString caller = session.pickerCaller();
    const bool detail = m_gridModel->isDetail(row);
    // PickPlan decides whether the row is ignored or delivered, and with what target. It bases
    // this on the class, the caller and the session's picker mode and range slot.
    const PickPlan plan = PickPlan::make(m_class, caller, session.pickerMode(), session.rangeSlot(), detail);
    // A receiver is looked up only for a delivery; otherwise it stays null.
    PickerReceiver *receiver = plan.outcome == PickPlan::Outcome::Deliver ? session.pickers().receiver(caller) : nullptr;
    if (plan.outcome == PickPlan::Outcome::Ignore)
        return;
    if (!receiver) {
        // Opened from the menu, or the caller is gone: the record is to be looked at.
        openEditDialog(requestFor(detail ? EditRequest::Mode::ChangeRecord : EditRequest::Mode::ChangeGroup,
                                  m_gridModel->itemId(row)));
        return;
    }

    PickerReceiver::Pick pick;
    pick.target = plan.target;
    pick.classId = m_class.classId;
    pick.itemId = m_gridModel->itemId(row);
    // The number is read from the list's FNumber field, not from the grid's columns.
    pick.number = m_list->value(row, QStringLiteral("FNumber")).toString();
    pick.name = m_gridModel->name(row);
    pick.detail = detail;
    pick.writesCode = plan.writesCode;
    // When the caller is not a dialog its caption is kept, so bringCallerBack can select the tab
    // with that caption once this window is destroyed.
    if (!plan.dialogCaller)
        m_callerCaption = receiver->callerCaption();
    receiver->receivePick(pick);
    // The window closes once the pick is handed over.
    close();
}

void TMasterRecordWindow::bringCallerBack()
{
    Tmain *main = Tmain::instance();
    // Nothing happens when no caller caption was kept or there is no main window.
    if (m_callerCaption.isEmpty() || !main)
        return;
    // After this window's own tab has gone, which happens later in its destruction.
    const QString caption = m_callerCaption;
    QMetaObject::invokeMethod(
        main,
        [main, caption] {
            // Tabs are searched from the last, so with two tabs of the same caption the later one
            // is selected.
            for (int tab = main->PageC->count() - 1; tab >= 0; --tab) {
                if (main->PageC->tabText(tab) == caption) {
                    main->PageC->setCurrentIndex(tab);
                    return;
                }
            }
        },
        Qt::QueuedConnection);
}

void TMasterRecordWindow::openShelves()
{
    const int row = currentRow();
    if (row < 0 || !m_list->fetchRowsBlocking(row, row))
        return;
    // A catalogue column named Fcwgl, matched without regard to case, that shows 否 in this row
    // refuses shelf management; without such a column the opener is called.
    for (int column = MasterListStore::FirstCatalogueColumn; column < m_gridModel->columnCount(); ++column) {
        const CatalogueColumn *catalogue = m_gridModel->catalogueColumn(column);
        if (catalogue && catalogue->name.compare(QStringLiteral("Fcwgl"), Qt::CaseInsensitive) == 0
            && m_gridModel->index(row, column).data().toString() == QStringLiteral("否")) {
            MessageService::information(this, QStringLiteral("没有启用仓位管理"));
            return;
        }
    }
    if (shelfOpener())
        shelfOpener()(m_context, m_gridModel->itemId(row), m_gridModel->name(row), this);
}

// --- events ------------------------------------------------------------------------

bool TMasterRecordWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the grid saves changed column widths once the window has loaded; the event still
    // goes on to the base filter.
    if (watched == grid && event->type() == QEvent::FocusOut && m_ready)
        mxupdatawdith();
    return TMIDbase::eventFilter(watched, event);
}

void TMasterRecordWindow::showDatabaseError(const QString &message)
{
    MessageService::error(this, message);
}
