/*
 * Runs the BOM maintenance window: a product tree, the selected product's component tree and a
 * parts grid side by side, under a menu bar and a button bar. Choosing a product runs
 * productSelected, which fills the component tree for a series or a standard product, or shows an
 * empty tree for a customer product. It then makes the component root current, which runs
 * componentSelected to list parts by code prefix. Each database call goes through withStore, which
 * opens a BomStore per call and turns a DatabaseError into an error message. The add dialogs store
 * their own rows; once a dialog is accepted, the window reads the saved row back by savedId and
 * inserts it into the matching tree.
 */
#include "bom/tbomwh.h"

#include "bom/bomcomponenttree.h"
#include "bom/bompartsgrid.h"
#include "bom/bomproducttree.h"
#include "bom/bomstore.h"
#include "bom/taddcpz.h"
#include "bom/tbomadd.h"
#include "bom/tbombzsc.h"
#include "data/databaseerror.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Shared by both delete commands; the refusal texts differ by product level and are chosen in
// deleteProduct.
const QString DeleteQuestion = QStringLiteral("请确认删除 ?");
const QString QuestionCaption = QStringLiteral("启衡仓库");

// A caption bar over a panel, as the three panels of the window have.
QLabel *makeHeading(const QString &text, QWidget *parent)
{
    auto *heading = new QLabel(text, parent);
    heading->setMargin(4);
    heading->setAutoFillBackground(true);
    heading->setStyleSheet(QStringLiteral("QLabel { background: #dde6f2; color: #1f3552; font-weight: bold; }"));
    return heading;
}

// Returns a panel with zero margins and spacing, handing its vertical layout back through the
// reference so the caller can fill it.
QWidget *panel(QWidget *parent, QVBoxLayout *&layout)
{
    auto *widget = new QWidget(parent);
    layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return widget;
}

} // namespace

TBomwh::TBomwh(AppContext &context, QWidget *parent)
    : TMIDbase(parent), m_context(context)
{
    setObjectName(QStringLiteral("TBomwh"));
    setWindowTitle(QStringLiteral("BOM维护"));
    resize(980, 600);

    // The panels can't be dragged down to zero width; the product panel can still be hidden with
    // its own × button.
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(makeProductPanel());
    splitter->addWidget(makeComponentPanel());
    splitter->addWidget(makePartsPanel());
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 3);
    // Initial widths 240/360/360 follow the same 2:3:3 ratio as the stretch factors.
    splitter->setSizes({240, 360, 360});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(makeMenuBar());
    layout->addWidget(makeButtonBar());
    layout->addWidget(splitter, 1);

    // Loading comes last because productSelected and updateCommands touch the trees, the grid, the
    // actions and the button made above.
    loadProducts();
}

QMenuBar *TBomwh::makeMenuBar()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("bomMenuBar"));
    // A non-native bar stays inside this window instead of moving to a platform-wide menu bar.
    bar->setNativeMenuBar(false);

    QMenu *products = bar->addMenu(QStringLiteral("产品组"));
    // The add-series action is not kept in a member, so updateCommands never disables it.
    addCommand(products, QStringLiteral("增加产品"), QStringLiteral("addSeriesAction"), &TBomwh::addSeries);
    m_deleteSeriesAction =
        addCommand(products, QStringLiteral("删除产品"), QStringLiteral("deleteSeriesAction"), &TBomwh::deleteSeries);

    QMenu *standard = bar->addMenu(QStringLiteral("标准BOM"));
    m_deleteStandardAction = addCommand(standard, QStringLiteral("删除标准产品"), QStringLiteral("deleteStandardAction"),
                                        &TBomwh::deleteStandardProduct);
    // A null handler leaves a command shown but disabled; only four commands of this bar have a
    // handler.
    addCommand(standard, QStringLiteral("生成标准产品"), QStringLiteral("makeStandardAction"), nullptr);

    QMenu *customer = bar->addMenu(QStringLiteral("客户BOM"));
    addCommand(customer, QStringLiteral("生成客户需求产品"), QStringLiteral("makeCustomerAction"), nullptr);
    addCommand(customer, QStringLiteral("删除客户需求产品"), QStringLiteral("deleteCustomerAction"), nullptr);
    addCommand(customer, QStringLiteral("编辑客户需求BOM"), QStringLiteral("editCustomerAction"), nullptr);

    QMenu *groups = bar->addMenu(QStringLiteral("BOM组"));
    m_addGroupAction =
        addCommand(groups, QStringLiteral("新增BOM组"), QStringLiteral("addGroupAction"), &TBomwh::addComponentGroup);
    addCommand(groups, QStringLiteral("删除BOM组"), QStringLiteral("deleteGroupAction"), nullptr);

    QMenu *lists = bar->addMenu(QStringLiteral("BOM清单"));
    addCommand(lists, QStringLiteral("增加BOM"), QStringLiteral("addBomAction"), nullptr);
    addCommand(lists, QStringLiteral("删除BOM"), QStringLiteral("deleteBomAction"), nullptr);
    addCommand(lists, QStringLiteral("复制BOM"), QStringLiteral("copyBomAction"), nullptr);
    addCommand(lists, QStringLiteral("黏贴BOM"), QStringLiteral("pasteBomAction"), nullptr);
    addCommand(lists, QStringLiteral("BOM列表"), QStringLiteral("listBomAction"), nullptr);
    return bar;
}

// A command without a function stays in its menu, disabled.
QAction *TBomwh::addCommand(QMenu *menu, const QString &caption, const QString &objectName, void (TBomwh::*run)())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(objectName);
    if (run)
        connect(action, &QAction::triggered, this, run);
    else
        action->setEnabled(false);
    return action;
}

QWidget *TBomwh::makeButtonBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("buttonBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(6);

    m_generateStandardButton = addButton(bar, QStringLiteral("生成标配BOM"), QStringLiteral("generateStandardButton"));
    // This is the only button with a handler; the four after it are disabled.
    connect(m_generateStandardButton, &QPushButton::clicked, this, &TBomwh::generateStandardProduct);
    // Buttons without a function are shown disabled.
    addButton(bar, QStringLiteral("新增BOM组"), QStringLiteral("addGroupButton"))->setEnabled(false);
    addButton(bar, QStringLiteral("新增BOM"), QStringLiteral("addBomButton"))->setEnabled(false);
    addButton(bar, QStringLiteral("删除BOM组"), QStringLiteral("deleteGroupButton"))->setEnabled(false);
    addButton(bar, QStringLiteral("生成客户BOM"), QStringLiteral("generateCustomerButton"))->setEnabled(false);
    layout->addStretch();

    // Read-only id box that only deleteProduct fills, and only for a standard product.
    m_productIdBox = new QLineEdit(bar);
    m_productIdBox->setObjectName(QStringLiteral("productIdBox"));
    m_productIdBox->setAccessibleName(QStringLiteral("产品编号"));
    m_productIdBox->setReadOnly(true);
    m_productIdBox->setFixedWidth(64);
    layout->addWidget(m_productIdBox);
    return bar;
}

QPushButton *TBomwh::addButton(QWidget *bar, const QString &caption, const QString &objectName)
{
    auto *button = new QPushButton(caption, bar);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    // Needs the bar to have a layout already; makeButtonBar creates its QHBoxLayout before the
    // first call.
    bar->layout()->addWidget(button);
    return button;
}

QWidget *TBomwh::makeProductPanel()
{
    QVBoxLayout *layout = nullptr;
    m_productPanel = panel(this, layout);
    m_productPanel->setObjectName(QStringLiteral("productPanel"));

    auto *header = new QWidget(m_productPanel);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    QLabel *heading = makeHeading(QStringLiteral("产品组"), header);
    auto *hide = new QToolButton(header);
    hide->setObjectName(QStringLiteral("hideProductsButton"));
    hide->setText(QStringLiteral("×"));
    hide->setAccessibleName(QStringLiteral("隐藏产品组"));
    hide->setToolTip(QStringLiteral("隐藏产品组"));
    hide->setAutoRaise(true);
    // The × button hides the whole product panel, header included.
    connect(hide, &QToolButton::clicked, m_productPanel, &QWidget::hide);
    headerLayout->addWidget(heading, 1);
    headerLayout->addWidget(hide);

    m_productTree = new BomProductTree(m_productPanel);
    heading->setBuddy(m_productTree);
    // The previous item from the signal is ignored; the newly current item alone decides what is
    // shown.
    connect(m_productTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { productSelected(current); });
    layout->addWidget(header);
    layout->addWidget(m_productTree, 1);
    return m_productPanel;
}

QWidget *TBomwh::makeComponentPanel()
{
    QVBoxLayout *layout = nullptr;
    QWidget *widget = panel(this, layout);
    m_componentHeading = makeHeading(QStringLiteral("产品系列"), widget);
    m_componentHeading->setObjectName(QStringLiteral("componentHeading"));

    m_centre = new QStackedWidget(widget);
    m_componentTree = new BomComponentTree(m_centre);
    connect(m_componentTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { componentSelected(current); });
    // A customer product has no component tree yet: an empty one stands in its place.
    m_emptyTree = new QTreeWidget(m_centre);
    m_emptyTree->setObjectName(QStringLiteral("customerTree"));
    m_emptyTree->setAccessibleName(QStringLiteral("客户需求产品"));
    m_emptyTree->setHeaderHidden(true);
    m_centre->addWidget(m_componentTree);
    m_centre->addWidget(m_emptyTree);
    // The heading's buddy is the component tree even while the empty tree is shown.
    m_componentHeading->setBuddy(m_componentTree);

    layout->addWidget(m_componentHeading);
    layout->addWidget(m_centre, 1);
    return widget;
}

QWidget *TBomwh::makePartsPanel()
{
    QVBoxLayout *layout = nullptr;
    QWidget *widget = panel(this, layout);
    m_partsHeading = makeHeading(QStringLiteral("部组件内容"), widget);
    m_partsHeading->setObjectName(QStringLiteral("partsHeading"));
    m_partsGrid = new BomPartsGrid(widget);
    m_partsHeading->setBuddy(m_partsGrid);
    layout->addWidget(m_partsHeading);
    layout->addWidget(m_partsGrid, 1);
    layout->addStretch();
    return widget;
}

// Opens a BomStore on the business database for one piece of work. A DatabaseError thrown by the
// store or by the work shows an error and returns false. Widgets keep whatever the work had
// changed before the throw, and no caller in this window checks the result.
bool TBomwh::withStore(const std::function<void(BomStore &)> &work)
{
    try {
        BomStore store(m_context.data().businessDatabase());
        work(store);
        return true;
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return false;
    }
}

// If the load fails, the tree keeps whatever load left in it, and the root is still selected
// below.
void TBomwh::loadProducts()
{
    withStore([this](BomStore &store) { m_productTree->load(store.products()); });
    // setCurrentItem emits currentItemChanged only when the current item changes, so if the root
    // is already current, productSelected is called directly so the component side is rebuilt
    // after the reload.
    if (m_productTree->currentItem() == m_productTree->rootItem())
        productSelected(m_productTree->rootItem());
    else
        m_productTree->setCurrentItem(m_productTree->rootItem());
}

// Clears the component tree and the parts grid first, so a level with nothing to load never shows
// the previous product's data.
void TBomwh::productSelected(QTreeWidgetItem *item)
{
    m_centre->setCurrentWidget(m_componentTree);
    m_componentTree->clearComponents();
    m_partsGrid->showParts({});
    m_partsGrid->show();
    m_partsHeading->setText(QStringLiteral("部组件内容"));
    const std::optional<BomProduct> product = BomProductTree::productOf(item);
    // Having no product (for instance the root) counts as level 0 and falls through to the last
    // branch, leaving an empty tree under the series heading.
    const int level = product ? product->level : 0;
    if (level == BomProduct::Series) {
        m_componentHeading->setText(QStringLiteral("产品系列"));
        // The product item's first-column text is passed on as the title of the component tree.
        withStore([&](BomStore &store) { m_componentTree->showSeries(item->text(0), store.seriesComponents(product->id)); });
    } else if (level == BomProduct::StandardProduct) {
        m_componentHeading->setText(QStringLiteral("标准配置产品"));
        withStore([&](BomStore &store) { m_componentTree->showChosen(item->text(0), store.chosenComponents(product->id)); });
    } else if (level == BomProduct::CustomerProduct) {
        m_componentHeading->setText(QStringLiteral("客户需求产品"));
        m_centre->setCurrentWidget(m_emptyTree);
    } else {
        m_componentHeading->setText(QStringLiteral("产品系列"));
    }
    // Making the component root current lets componentSelected fill the parts grid for it;
    // updateCommands still runs below for the cases where that signal does not come.
    if (m_componentTree->rootItem())
        m_componentTree->setCurrentItem(m_componentTree->rootItem());
    updateCommands();
}

// Lists the parts under the chosen component and retitles the parts panel; without a current
// product or item, only the commands are refreshed.
void TBomwh::componentSelected(QTreeWidgetItem *item)
{
    const std::optional<BomProduct> product = m_productTree->currentProduct();
    if (!item || !product) {
        updateCommands();
        return;
    }
    const bool part = BomComponentTree::isPart(item);
    const QString prefix = BomComponentTree::numberOf(item);
    withStore([&](BomStore &store) {
        // Only a series reads from its own tree; any other level reads from the chosen components
        // of the product with that id.
        m_partsGrid->showParts(product->level == BomProduct::Series ? store.seriesParts(product->id, prefix)
                                                                    : store.chosenParts(product->id, prefix));
    });
    // The parts are still queried when a part is selected, but the grid is then hidden and the
    // heading ends in 组件内容 rather than 部件内容.
    m_partsGrid->setVisible(!part);
    m_partsHeading->setText(item->text(0) + (part ? QStringLiteral("组件") : QStringLiteral("部件")) + QStringLiteral("内容"));
    updateCommands();
}

// Enables commands from the current product's level (0 when none) and the current component, so
// menu state follows each selection.
void TBomwh::updateCommands()
{
    const std::optional<BomProduct> product = m_productTree->currentProduct();
    const int level = product ? product->level : 0;
    const QTreeWidgetItem *component = m_componentTree->currentItem();
    m_deleteSeriesAction->setEnabled(level == BomProduct::Series);
    m_deleteStandardAction->setEnabled(level == BomProduct::StandardProduct);
    m_generateStandardButton->setEnabled(level == BomProduct::Series);
    // A group goes into a series, under its top or under another group.
    m_addGroupAction->setEnabled(level == BomProduct::Series && component && !BomComponentTree::isPart(component));
}

// The dialog saves the series itself; after acceptance the row is read back by savedId, and
// nothing is added to the tree if it isn't found.
void TBomwh::addSeries()
{
    Taddcpz dialog(m_context, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    withStore([&](BomStore &store) {
        if (const auto product = store.product(dialog.savedId()))
            m_productTree->addProduct(*product);
    });
}

void TBomwh::deleteSeries()
{
    deleteProduct(BomProduct::Series);
}

void TBomwh::deleteStandardProduct()
{
    deleteProduct(BomProduct::StandardProduct);
}

// Does nothing unless the current product has exactly the requested level, so each menu action
// deletes only its own kind.
void TBomwh::deleteProduct(int level)
{
    const std::optional<BomProduct> product = m_productTree->currentProduct();
    if (!product || product->level != level)
        return;
    // Only a standard product's id is written into the id box, before the deletion is even
    // confirmed.
    if (level == BomProduct::StandardProduct)
        m_productIdBox->setText(QString::number(product->id));
    const QString refusal = level == BomProduct::Series ? QStringLiteral("该产品系列下还有标准配置产品，不能删除！")
                                                        : QStringLiteral("该标准配置产品下还有客户需求产品，不能删除！");
    withStore([&](BomStore &store) {
        // Dependents are checked before asking, so a refused product never prompts for
        // confirmation.
        if (store.hasDependentProducts(product->id)) {
            MessageService::information(this, refusal);
            return;
        }
        // Any answer other than Yes leaves the database and the tree unchanged.
        if (MessageService::question(this, DeleteQuestion, QuestionCaption) != MessageService::Answer::Yes)
            return;
        const BomStore::DeleteOutcome outcome =
            level == BomProduct::Series ? store.deleteSeries(product->id) : store.deleteStandardProduct(product->id);
        // The store checks again while deleting, so dependents added after the first check still
        // lead to the refusal message.
        if (outcome == BomStore::DeleteOutcome::HasDependentProducts) {
            MessageService::information(this, refusal);
            return;
        }
        // NotFound also removes the node, so the tree drops a product that is no longer stored.
        m_productTree->removeProduct(product->id);
    });
}

void TBomwh::addComponentGroup()
{
    const std::optional<BomProduct> product = m_productTree->currentProduct();
    const QTreeWidgetItem *parent = m_componentTree->currentItem();
    // The same rule as updateCommands, checked again because the handler can run whatever the
    // action's state.
    if (!product || product->level != BomProduct::Series || !parent || BomComponentTree::isPart(parent))
        return;
    // The new group goes under the current component, whose id comes from componentIdOf.
    TBomadd dialog(m_context, product->id, BomComponentTree::componentIdOf(parent), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    withStore([&](BomStore &store) {
        if (const auto component = store.component(dialog.savedId()))
            m_componentTree->addComponent(*component);
    });
}

// The ticked components are read once, when the dialog opens; the new standard product is read
// back by savedId and added to the product tree.
void TBomwh::generateStandardProduct()
{
    const std::optional<BomProduct> series = m_productTree->currentProduct();
    if (!series || series->level != BomProduct::Series)
        return;
    Tbombzsc dialog(m_context, series->id, m_componentTree->tickedComponents(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    withStore([&](BomStore &store) {
        if (const auto product = store.product(dialog.savedId()))
            m_productTree->addProduct(*product);
    });
}
