/*
 * Shows the units of measure from UnitStore in a grid and lets the user add, change and delete
 * them through dialogs. m_units holds the records in the grid's row order. Every method that
 * changes the grid changes m_units at the same index, so grid row N shows m_units[N]. Permissions
 * are read from PermissionStore for the current user, once after the first show to enable toolbar
 * actions and again on each add, change, manage or delete request. A DatabaseError from the store
 * is caught and shown in an error box.
 */
#include "masterdata/tjldw.h"

#include "data/databaseerror.h"
#include "masterdata/tjldwgl.h"
#include "masterdata/tjldwtj.h"
#include "masterdata/tjsdwsx.h"
#include "shell/appcontext.h"
#include "shell/permissionstore.h"
#include "widgets/messageservice.h"
#include "widgets/toolbaraction.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Permission codes checked through PermissionStore for the current user; each guards the action of
// its name, except that ExportPermission guards the unit management dialog opened from
// exportAction and the pop-up menu.
const QString ViewPermission = QStringLiteral("161");
const QString ChangePermission = QStringLiteral("162");
const QString DeletePermission = QStringLiteral("163");
const QString AddPermission = QStringLiteral("164");
const QString ExportPermission = QStringLiteral("166");
const QString PrintPermission = QStringLiteral("167");

// Builds the raised, framed caption label that heads each panel; the caller places it in a layout.
QLabel *panelHeader(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setMargin(4);
    return label;
}

} // namespace

Tjldw::Tjldw(AppContext &context, QWidget *parent) : TMIDbase(parent), m_context(context)
{
    setObjectName(QStringLiteral("Tjldw"));
    setWindowTitle(QStringLiteral("计量单位"));

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Wraps addToolBarAction so each action gets its text, a standard style icon and an object
    // name on ToolBar1.
    const auto add = [this](const QString &text, QStyle::StandardPixmap icon, const QString &name) {
        return addToolBarAction(ToolBar1, text, icon, name);
    };
    printAction = add(QStringLiteral("打印"), QStyle::SP_FileIcon, QStringLiteral("printAction"));
    previewAction = add(QStringLiteral("预览"), QStyle::SP_FileDialogContentsView, QStringLiteral("previewAction"));
    ToolBar1->addSeparator();
    refreshAction = add(QStringLiteral("刷新"), QStyle::SP_BrowserReload, QStringLiteral("refreshAction"));
    exportAction = add(QStringLiteral("导出"), QStyle::SP_FileDialogDetailedView, QStringLiteral("exportAction"));
    ToolBar1->addSeparator();
    addAction = add(QStringLiteral("新增"), QStyle::SP_FileDialogNewFolder, QStringLiteral("addAction"));
    propertiesAction = add(QStringLiteral("属性"), QStyle::SP_FileDialogInfoView, QStringLiteral("propertiesAction"));
    deleteAction = add(QStringLiteral("删除"), QStyle::SP_TrashIcon, QStringLiteral("deleteAction"));
    ToolBar1->addSeparator();
    closeAction = add(QStringLiteral("关闭"), QStyle::SP_DialogCloseButton, QStringLiteral("closeAction"));
    // These start disabled until FormShow's applyPermissions enables each one the user holds;
    // refresh, properties and close stay enabled, and properties asks ChangePermission only when
    // it is used.
    for (QAction *action : {printAction, previewAction, exportAction, addAction, deleteAction})
        action->setEnabled(false);

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    QLabel *leftHeader = panelHeader(QStringLiteral("币别内容 "), left);
    TreeView1 = new QTreeWidget(left);
    TreeView1->setHeaderHidden(true);
    TreeView1->setAccessibleName(QStringLiteral("币别内容"));
    leftHeader->setBuddy(TreeView1);
    leftLayout->addWidget(leftHeader);
    leftLayout->addWidget(TreeView1);

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    QLabel *rightHeader = panelHeader(QStringLiteral("计量单位明细："), right);
    DBGrid1 = new QTableWidget(0, 3, right);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("计量单位明细"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("序号")});
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->setColumnWidth(0, 120);
    DBGrid1->setColumnWidth(1, 180);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing in place is off; changes go through changeUnit's dialog, which writes through
    // UnitStore.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With ActionsContextMenu, the actions the popup lambda adds to DBGrid1 form its right-click
    // menu, in the order they are added.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    rightHeader->setBuddy(DBGrid1);
    QLabel *footer = panelHeader(QStringLiteral("计量单位列表"), right);
    rightLayout->addWidget(rightHeader);
    rightLayout->addWidget(DBGrid1);
    rightLayout->addWidget(footer);

    const auto popup = [this](const QString &text, const QString &name) {
        auto *action = new QAction(text, DBGrid1);
        action->setObjectName(name);
        DBGrid1->addAction(action);
        return action;
    };
    const auto separator = [this] {
        auto *line = new QAction(DBGrid1);
        line->setSeparator(true);
        DBGrid1->addAction(line);
    };
    popupAddAction = popup(QStringLiteral("增加计量单位"), QStringLiteral("popupAddAction"));
    popupPropertiesAction = popup(QStringLiteral("计量单位属性"), QStringLiteral("popupPropertiesAction"));
    separator();
    popupManageAction = popup(QStringLiteral("计量单位管理"), QStringLiteral("popupManageAction"));
    separator();
    popupDeleteAction = popup(QStringLiteral("删除计量单位"), QStringLiteral("popupDeleteAction"));

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 600});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(splitter);

    connect(refreshAction, &QAction::triggered, this, &Tjldw::refresh);
    // The export button opens the unit management dialog, so it shares manageUnits and
    // ExportPermission with popupManageAction.
    connect(exportAction, &QAction::triggered, this, &Tjldw::manageUnits);
    connect(addAction, &QAction::triggered, this, &Tjldw::addUnit);
    connect(propertiesAction, &QAction::triggered, this, &Tjldw::changeUnit);
    connect(deleteAction, &QAction::triggered, this, &Tjldw::deleteUnit);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    // A double click goes the same way as 属性, so it asks ChangePermission too; the row and column
    // arguments are dropped by the slot.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &Tjldw::changeUnit);
    connect(popupAddAction, &QAction::triggered, this, &Tjldw::addUnit);
    connect(popupPropertiesAction, &QAction::triggered, this, &Tjldw::changeUnit);
    connect(popupManageAction, &QAction::triggered, this, &Tjldw::manageUnits);
    connect(popupDeleteAction, &QAction::triggered, this, &Tjldw::deleteUnit);
}

void Tjldw::showEvent(QShowEvent *event)
{
    TMIDbase::showEvent(event);
    // Only the first show loads; later shows keep the grid as it is, and refresh reloads it.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The main window has added the tab by now; the permission is asked once the window is on the screen.
    QMetaObject::invokeMethod(this, &Tjldw::FormShow, Qt::QueuedConnection);
}

void Tjldw::FormShow()
{
    try {
        // Without the view permission the window closes before anything is read, so no unit is
        // shown.
        if (!holds(ViewPermission)) {
            MessageService::information(this, QStringLiteral("没有计量单位查看权"));
            close();
            return;
        }
        // Units are loaded before permissions are applied; a DatabaseError in showUnits skips
        // applyPermissions and leaves the five actions disabled.
        showUnits();
        applyPermissions();
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void Tjldw::applyPermissions()
{
    // Print and preview share PrintPermission; propertiesAction is not touched here.
    deleteAction->setEnabled(holds(DeletePermission));
    const bool printing = holds(PrintPermission);
    printAction->setEnabled(printing);
    previewAction->setEnabled(printing);
    addAction->setEnabled(holds(AddPermission));
    exportAction->setEnabled(holds(ExportPermission));
}

bool Tjldw::holds(const QString &permission)
{
    // Asks the business database on every call, so a change of rights takes effect at the next
    // request; a DatabaseError goes to the caller.
    return PermissionStore(m_context.data().businessDatabase()).has(m_context.session().currentUser().id, permission);
}

bool Tjldw::allowed(const QString &permission, const QString &refusal)
{
    // Returns false both when the permission is missing and when asking fails, so callers go on
    // only with a confirmed permission.
    try {
        if (holds(permission))
            return true;
        MessageService::information(this, refusal);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
    return false;
}

void Tjldw::refresh()
{
    try {
        showUnits();
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void Tjldw::showUnits()
{
    // The current row is kept by position, not by unit. With row 7 current and 5 units read back,
    // qBound picks row 4; with no current row (-1) it picks row 0.
    const int keptRow = DBGrid1->currentRow();
    m_units = UnitStore(m_context.data().businessDatabase()).units();
    // Setting the row count first gives showUnitInRow a row for each unit; extra rows left from a
    // longer old list are dropped.
    DBGrid1->setRowCount(int(m_units.size()));
    for (int row = 0; row < m_units.size(); ++row)
        showUnitInRow(row, m_units.at(row));
    if (!m_units.isEmpty())
        DBGrid1->setCurrentCell(qBound(0, keptRow, int(m_units.size()) - 1), 0);
}

void Tjldw::showUnitInRow(int row, const UnitRecord &unit)
{
    // An absent sequence shows as an empty cell rather than 0.
    const QStringList texts{unit.number, unit.name, unit.sequence ? QString::number(*unit.sequence) : QString()};
    for (int column = 0; column < texts.size(); ++column) {
        auto *item = new QTableWidgetItem(texts.at(column));
        if (column == 2)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(row, column, item);
    }
}

void Tjldw::addUnit()
{
    if (!allowed(AddPermission, QStringLiteral("没有计量单位新增权")))
        return;
    // The dialog is made once and kept; QPointer turns null if the dialog is ever deleted, and a
    // new one is then made.
    if (!m_addDialog)
        m_addDialog = new Tjldwtj(m_context, this);
    if (m_addDialog->exec() != QDialog::Accepted)
        return;
    // The new unit goes to the end at once; the order is restored when the list is read again.
    const int row = DBGrid1->rowCount();
    // addedUnit is read only after Accepted, when Button1Click has stored the saved record.
    m_units.append(m_addDialog->addedUnit());
    DBGrid1->insertRow(row);
    showUnitInRow(row, m_units.last());
    DBGrid1->setCurrentCell(row, 0);
}

void Tjldw::changeUnit()
{
    if (!allowed(ChangePermission, QStringLiteral("没有计量单位修改权")))
        return;
    const int row = DBGrid1->currentRow();
    // With no current row, or a row beyond m_units, nothing happens.
    if (row < 0 || row >= m_units.size())
        return;
    if (!m_changeDialog)
        m_changeDialog = new Tjsdwsx(m_context, this);
    // setUnit must come before exec, since the dialog saves against the key of the unit given
    // here.
    m_changeDialog->setUnit(m_units.at(row));
    if (m_changeDialog->exec() != QDialog::Accepted)
        return;
    // The record as written replaces the old one at the same index, keeping m_units and the grid
    // in step.
    m_units[row] = m_changeDialog->unit();
    showUnitInRow(row, m_units.at(row));
}

void Tjldw::manageUnits()
{
    if (!allowed(ExportPermission, QStringLiteral("没有计量单位导出权")))
        return;
    // A new dialog each time, so its constructor reads the units afresh.
    Tjldwgl dialog(m_context, this);
    dialog.exec();
}

void Tjldw::deleteUnit()
{
    if (!allowed(DeletePermission, QStringLiteral("没有计量单位删除权")))
        return;
    // The question comes before the row check, so it is asked even when no row is current.
    if (MessageService::question(this, QStringLiteral("请确认是否删除 ? "), QStringLiteral("启衡仓库"),
                                 MessageService::Choices::YesNoSafeDefault)
        != MessageService::Answer::Yes)
        return;
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= m_units.size())
        return;
    try {
        // The store removes by key first; only when that returns without a DatabaseError are the
        // list entry and grid row removed, so a failure leaves both unchanged.
        UnitStore(m_context.data().businessDatabase()).remove(m_units.at(row).key);
        m_units.removeAt(row);
        DBGrid1->removeRow(row);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void Tjldw::showDatabaseError(const QString &message)
{
    MessageService::error(this, message);
}
