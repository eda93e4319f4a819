/*
 * The warehouse's shelf management dialog: a toolbar, a read-only panel for the selected shelf,
 * and an icon list of that warehouse's shelves loaded through ShelfStore. One instance is kept per
 * AppContext and reused by showFor, which points it at a warehouse, maximizes it and runs it
 * modally. Adding and deleting write to the store and then update the list in place, and a double
 * click opens the location dialog. Searching steps aside for the materials window and comes back
 * through showFor once a pick arrives.
 */
#include "masterdata/tckhj.h"

#include "data/databaseerror.h"
#include "masterdata/materialswindowopener.h"
#include "masterdata/shelficon.h"
#include "masterdata/tckhjadd.h"
#include "masterdata/tckhjhw.h"
#include "shell/appcontext.h"
#include "widgets/formrow.h"
#include "widgets/messageservice.h"
#include "widgets/toolbaraction.h"

#include <QAction>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Each list item carries its shelf's key and used state, so the panel and deletion need no store
// lookup.
constexpr int ShelfIdRole = Qt::UserRole;
constexpr int InUseRole = Qt::UserRole + 1;

} // namespace

Tckhj::Tckhj(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("Tckhj"));
    setWindowTitle(QStringLiteral("货架管理"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 600);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const auto add = [this](const QString &text, QStyle::StandardPixmap icon, const QString &name) {
        return addToolBarAction(ToolBar1, text, icon, name);
    };
    browseAction = add(QStringLiteral("浏览"), QStyle::SP_FileDialogListView, QStringLiteral("browseAction"));
    searchAction = add(QStringLiteral("搜索"), QStyle::SP_FileDialogContentsView, QStringLiteral("searchAction"));
    ToolBar1->addSeparator();
    printAction = add(QStringLiteral("打印"), QStyle::SP_FileIcon, QStringLiteral("printAction"));
    previewAction = add(QStringLiteral("预览"), QStyle::SP_FileDialogDetailedView, QStringLiteral("previewAction"));
    ToolBar1->addSeparator();
    refreshAction = add(QStringLiteral("刷新"), QStyle::SP_BrowserReload, QStringLiteral("refreshAction"));
    manageAction = add(QStringLiteral("管理"), QStyle::SP_FileDialogInfoView, QStringLiteral("manageAction"));
    ToolBar1->addSeparator();
    addAction = add(QStringLiteral("新增"), QStyle::SP_FileDialogNewFolder, QStringLiteral("addAction"));
    propertiesAction = add(QStringLiteral("属性"), QStyle::SP_FileDialogInfoView, QStringLiteral("propertiesAction"));
    shelfAction = add(QStringLiteral("货架"), QStyle::SP_DirIcon, QStringLiteral("shelfAction"));
    deleteAction = add(QStringLiteral("删除"), QStyle::SP_TrashIcon, QStringLiteral("deleteAction"));
    ToolBar1->addSeparator();
    closeAction = add(QStringLiteral("关闭"), QStyle::SP_DialogCloseButton, QStringLiteral("closeAction"));
    // Print, preview and manage start disabled.
    for (QAction *action : {printAction, previewAction, manageAction})
        action->setEnabled(false);

    auto *left = new QFrame(this);
    left->setFrameShape(QFrame::StyledPanel);
    left->setFixedWidth(220);
    auto *form = new QFormLayout(left);
    const auto field = [left, form](const QString &caption) {
        QLineEdit *edit = addFormLineEdit(form, left, caption);
        edit->setReadOnly(true);
        return edit;
    };
    Edit1 = field(QStringLiteral("货架名称："));
    Edit2 = field(QStringLiteral("货架状态："));

    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("货架"));
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(48, 48));
    ListView1->setGridSize(QSize(110, 90));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    ListView1->setWordWrap(true);
    ListView1->setSpacing(6);

    auto *body = new QHBoxLayout;
    body->addWidget(left);
    body->addWidget(ListView1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addLayout(body);

    connect(searchAction, &QAction::triggered, this, [this] { openMaterials(); });
    connect(refreshAction, &QAction::triggered, this, &Tckhj::refresh);
    connect(addAction, &QAction::triggered, this, &Tckhj::addShelf);
    connect(deleteAction, &QAction::triggered, this, &Tckhj::deleteShelf);
    connect(closeAction, &QAction::triggered, this, &QDialog::reject);
    connect(ListView1, &QListWidget::currentItemChanged, this, &Tckhj::showSelected);
    connect(ListView1, &QListWidget::itemDoubleClicked, this, &Tckhj::showLocations);
}

Tckhj *Tckhj::shared(AppContext &context, QWidget *parent)
{
    static QPointer<Tckhj> kept;
    static AppContext *keptFor = nullptr;
    // A new dialog is built when none exists or the context differs; the old one is deleted first,
    // so at most one is kept.
    if (!kept || keptFor != &context) {
        delete kept;
        kept = new Tckhj(context, parent);
        keptFor = &context;
    }
    return kept;
}

void Tckhj::showFor(AppContext &context, int warehouseId, const QString &warehouseName, QWidget *parent, int shelfId)
{
    Tckhj *dialog = shared(context, parent);
    dialog->setWarehouse(warehouseId, warehouseName);
    dialog->setWindowState(dialog->windowState() | Qt::WindowMaximized);
    if (shelfId > 0) {
        // Selecting waits for the event loop that exec starts, so it happens with the dialog up;
        // the shelf whose key matches is selected and its locations shown.
        QTimer::singleShot(0, dialog, [dialog, shelfId] {
            for (int row = 0; row < dialog->ListView1->count(); ++row) {
                if (shelfIdOf(dialog->ListView1->item(row)) == shelfId) {
                    dialog->ListView1->setCurrentRow(row);
                    dialog->showLocations(dialog->ListView1->item(row));
                }
            }
        });
    }
    // Blocks until the dialog is closed.
    dialog->exec();
}

void Tckhj::openMaterials(int shelfId)
{
    AppContext &context = m_context;
    const int warehouseId = m_warehouseId;
    const QString warehouseName = m_warehouseName;
    // The callback runs after this dialog has been closed, so it captures copies and a guarded
    // parent rather than this.
    const QPointer<QWidget> owner = parentWidget();
    // When the location dialog is up, starting from it also closes this dialog, since the opener
    // closes each visible dialog up the parent chain.
    QDialog *from = m_locationDialog && m_locationDialog->isVisible() ? static_cast<QDialog *>(m_locationDialog) : this;
    MaterialsWindowOpener::open(context, from, [&context, warehouseId, warehouseName, owner, shelfId] {
        showFor(context, warehouseId, warehouseName, owner, shelfId);
    });
}

void Tckhj::setWarehouse(int warehouseId, const QString &warehouseName)
{
    m_warehouseId = warehouseId;
    m_warehouseName = warehouseName;
    setWindowTitle(warehouseName + QStringLiteral("——货架管理"));
    refresh();
}

void Tckhj::refresh()
{
    // The panel is emptied with the list so it never shows a shelf of the previous warehouse.
    ListView1->clear();
    Edit1->clear();
    Edit2->clear();
    try {
        // A store is made for each action; when the database refuses, the list keeps the shelves
        // read so far and the error is shown.
        for (const Shelf &shelf : ShelfStore(m_context.data().businessDatabase()).shelves(m_warehouseId))
            addEntry(shelf);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void Tckhj::addEntry(const Shelf &shelf)
{
    // The icon and caption come from the shelf's used state and name.
    auto *item = new QListWidgetItem(ShelfIcon::forState(shelf.inUse()), shelf.caption(), ListView1);
    item->setData(ShelfIdRole, shelf.id);
    item->setData(InUseRole, shelf.inUse());
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

int Tckhj::shelfIdOf(const QListWidgetItem *item)
{
    return item ? item->data(ShelfIdRole).toInt() : 0;
}

void Tckhj::showSelected()
{
    const QListWidgetItem *item = ListView1->currentItem();
    Edit1->setText(item ? item->text() : QString());
    Edit2->setText(!item ? QString() : item->data(InUseRole).toBool() ? QStringLiteral("使用中") : QStringLiteral("未使用"));
}

Tckhjadd *Tckhj::addDialog()
{
    // Built on first use and kept as a child of this dialog, so later adds reuse the same dialog
    // after prepare.
    if (!m_addDialog)
        m_addDialog = new Tckhjadd(this);
    return m_addDialog;
}

Tckhjhw *Tckhj::locationDialog()
{
    // Built once with the context and kept, so openMaterials can tell whether it is the visible
    // dialog.
    if (!m_locationDialog)
        m_locationDialog = new Tckhjhw(m_context, this);
    return m_locationDialog;
}

void Tckhj::addShelf()
{
    Tckhjadd *dialog = addDialog();
    dialog->prepare();
    if (dialog->exec() != QDialog::Accepted)
        return;
    try {
        // The new shelf is appended and selected without reloading the list.
        const Shelf shelf = ShelfStore(m_context.data().businessDatabase())
                                .add(m_warehouseId, dialog->shelfName(), dialog->tiers(), dialog->positions());
        addEntry(shelf);
        ListView1->setCurrentRow(ListView1->count() - 1);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void Tckhj::deleteShelf()
{
    QListWidgetItem *item = ListView1->currentItem();
    if (!item)
        return;
    const QString question = QStringLiteral("请确认删除 \"%1\" ? ").arg(item->text());
    // Anything but Yes cancels the deletion.
    if (MessageService::question(this, question, QStringLiteral("确认"), MessageService::Choices::YesNoSafeDefault) != MessageService::Answer::Yes)
        return;
    try {
        // The item is removed only after the store deletes the row, so a refusal leaves the list
        // unchanged; showSelected then fills the panel from the new current item.
        ShelfStore(m_context.data().businessDatabase()).remove(shelfIdOf(item));
        delete item;
        showSelected();
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void Tckhj::showLocations(QListWidgetItem *item)
{
    if (!item)
        return;
    Tckhjhw *dialog = locationDialog();
    // The location dialog runs only when showShelf reports success for that shelf's key.
    if (dialog->showShelf(shelfIdOf(item)))
        dialog->exec();
}

void Tckhj::showDatabaseError(const QString &message)
{
    // Each database refusal in this dialog is shown to the clerk here.
    MessageService::error(this, message);
}
