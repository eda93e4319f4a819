/*
 * Builds and runs the price-settings dialog: one tab per settings row from a fixed table, each tab
 * holding a group with two yes/no choices and a price-source list, and the sales issue's tab
 * holding a second, cost-price group. Every time the dialog is shown it reloads the source
 * catalogue and the stored rows from the business database, resets every group and selects what is
 * stored. OK collects all tabs back into rows and saves them in one call. openOnTab checks the
 * user's permission, then reuses a dialog (the one the main window's dispatcher holds, else one
 * owned by the asking window, else a new one) and runs it modally on the requested page.
 */
#include "documents/tdjsz.h"

#include "data/databaseerror.h"
#include "shell/appcontext.h"
#include "shell/commanddispatcher.h"
#include "shell/permissionstore.h"
#include "shell/tmain.h"
#include "widgets/formrow.h"
#include "widgets/messageservice.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The pages in their order: the document windows name the page they open on
// by this index (DocumentKind::settingsTab).
struct PageSpec
{
    // The settings row this page edits; it is not the tab index.
    int settingsId;
    QString caption;
    QString groupCaption;
};

const QList<PageSpec> &pageSpecs()
{
    // Tab order is not id order: row 7 (transfer) comes last, after 9 and 10, so tab 6 edits row 9
    // and tab 8 edits row 7.
    static const QList<PageSpec> specs = {
        {1, QStringLiteral("采购入库"), QStringLiteral("入库单价")},
        {2, QStringLiteral("产品入库单"), QStringLiteral("入库单价")},
        {3, QStringLiteral("其它入库"), QStringLiteral("入库单价")},
        {4, QStringLiteral("销售出库"), QStringLiteral("销售单价")},
        {5, QStringLiteral("生产领料"), QStringLiteral("出库单价")},
        {6, QStringLiteral("其它出库"), QStringLiteral("出库单价")},
        {9, QStringLiteral("盘盈入库"), QStringLiteral("入库单价")},
        {10, QStringLiteral("盘亏出库"), QStringLiteral("出库单价")},
        {7, QStringLiteral("调拨单据"), QStringLiteral("单价")},
    };
    return specs;
}

// The one row whose page also gets a cost-price group.
constexpr int SalesIssueId = 4;
// Button ids double as the stored flag text: checkedId() 0 is saved as "0", 1 as "1".
constexpr int Yes = 0;
constexpr int No = 1;

// A 是/否 pair whose button ids are the stored flag: 0 是, 1 否.
QButtonGroup *addYesNoRow(QFormLayout *form, QWidget *parent, const QString &caption)
{
    auto *pair = new QWidget(parent);
    auto *layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    auto *group = new QButtonGroup(pair);
    // The full-width colon is dropped for the names: "是否必须输入：" gives object names "是否必须输入是" and
    // "是否必须输入否".
    const QString question = QString(caption).remove(QStringLiteral("："));
    for (const auto &[id, answer] : {std::pair{Yes, QStringLiteral("是")}, std::pair{No, QStringLiteral("否")}}) {
        auto *button = new QRadioButton(answer, pair);
        button->setObjectName(question + answer);
        button->setAccessibleName(question + QLatin1Char(' ') + answer);
        group->addButton(button, id);
        layout->addWidget(button);
    }
    layout->addStretch();
    // Yes starts checked; in the exclusive group one button then stays checked, so checkedId()
    // gives 0 or 1 when saving.
    group->button(Yes)->setChecked(true);
    addFormRow(form, caption, pair);
    return group;
}

// Any flag other than "0" or "1" leaves the current choice, which after resetGroup is Yes.
void selectAnswer(QButtonGroup *group, const QString &flag)
{
    if (flag == QLatin1String("0"))
        group->button(Yes)->setChecked(true);
    else if (flag == QLatin1String("1"))
        group->button(No)->setChecked(true);
}

// Nothing chosen (index -1) gives an empty string; otherwise the item's data, the source id as
// text.
QString selectedSource(const QComboBox *box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

} // namespace

Tdjsz::Tdjsz(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context)
{
    // kept() finds the shell's shared instance through the dispatcher by this object name.
    setObjectName(QString::fromLatin1(ClassName));
    setWindowTitle(QStringLiteral("单据价格设置"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setAccessibleName(QStringLiteral("单据类型"));
    // All nine kinds in sight at once: the dialog is as wide as its tabs.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideNone);
    // Tabs, and the entries of m_pages, are added in pageSpecs() order, so a tab index and a page
    // index are the same number.
    for (const PageSpec &spec : pageSpecs()) {
        auto *page = new QWidget(PageControl1);
        page->setObjectName(QStringLiteral("page%1").arg(spec.settingsId));
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(16, 14, 16, 14);
        layout->setSpacing(12);
        Page entry;
        entry.settingsId = spec.settingsId;
        // Object names carry the settings id, e.g. "priceGroup9" on the 盘盈入库 tab.
        entry.price = makeGroup(page, spec.groupCaption, QStringLiteral("priceGroup%1").arg(spec.settingsId));
        layout->addWidget(entry.price.box);
        // Every other page leaves its cost group with null pointers, which fillSources and
        // shownRows skip by testing box.
        if (spec.settingsId == SalesIssueId) {
            entry.cost = makeGroup(page, QStringLiteral("销售成本价"), QStringLiteral("costGroup%1").arg(spec.settingsId));
            layout->addWidget(entry.cost.box);
        }
        layout->addStretch();
        PageControl1->addTab(page, spec.caption);
        m_pages << entry;
    }

    okButton = new QPushButton(QStringLiteral("确定"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton *button : {okButton, cancelButton}) {
        // With auto-default off, focusing a button does not make it the default, so Enter does not
        // press OK.
        button->setAutoDefault(false);
        button->setMinimumSize(90, 30);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(12);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    // A fixed-size constraint makes the dialog exactly its layout's size hint, so its width
    // follows the unscrolled tab bar.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton, &QPushButton::clicked, this, &Tdjsz::okClick);
    // Cancel closes without writing anything.
    connect(cancelButton, &QPushButton::clicked, this, &Tdjsz::reject);
}

Tdjsz::PriceGroup Tdjsz::makeGroup(QWidget *page, const QString &caption, const QString &objectName)
{
    PriceGroup group;
    group.box = new QGroupBox(caption, page);
    group.box->setObjectName(objectName);
    group.box->setAccessibleName(caption);
    auto *form = new QFormLayout(group.box);
    form->setContentsMargins(16, 12, 16, 12);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    // Fields keep their size hint instead of widening with the group box.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    group.required = addYesNoRow(form, group.box, QStringLiteral("是否必须输入："));
    group.editable = addYesNoRow(form, group.box, QStringLiteral("是否手工修改："));
    group.source = new QComboBox(group.box);
    // Every group's list has the same object name; the enclosing group box's name tells them
    // apart.
    group.source->setObjectName(QStringLiteral("sourceBox"));
    group.source->setMinimumWidth(240);
    addFormRow(form, QStringLiteral("价格来源："), group.source);
    return group;
}

// A linear search over the pages; an unknown id returns a group whose pointers are all null.
Tdjsz::PriceGroup Tdjsz::priceGroup(int settingsId) const
{
    for (const Page &page : m_pages) {
        if (page.settingsId == settingsId)
            return page.price;
    }
    return {};
}

// For any row but 4 the found page's cost group is itself the null-pointer group.
Tdjsz::PriceGroup Tdjsz::costGroup(int settingsId) const
{
    for (const Page &page : m_pages) {
        if (page.settingsId == settingsId)
            return page.cost;
    }
    return {};
}

// Loading on every show means the kept instance shows what is stored now, not what it showed last
// time.
void Tdjsz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void Tdjsz::FormShow()
{
    // The requested page is clamped: 20 with nine tabs opens tab 8, a negative index opens tab 0.
    PageControl1->setCurrentIndex(qBound(0, m_tabIndex, PageControl1->count() - 1));
    QList<DocumentSettingsStore::PriceSource> sources;
    QList<DocumentSettingsStore::KindSettings> rows;
    try {
        // Both reads finish before any control is touched, so a failure leaves the controls as
        // they were.
        const DocumentSettingsStore store(m_context.data().businessDatabase());
        sources = store.priceSources();
        rows = store.all();
    } catch (const DatabaseError &error) {
        // Nothing shown is what is stored, so nothing may be saved.
        okButton->setEnabled(false);
        MessageService::error(this, error.message());
        return;
    }
    // Groups are reset and refilled first, so a kind with no stored row shows Yes, Yes and no
    // source.
    fillSources(sources);
    for (const DocumentSettingsStore::KindSettings &row : rows)
        showRow(row);
    // Re-enabled here because an earlier failed load may have disabled it.
    okButton->setEnabled(true);
}

void Tdjsz::fillSources(const QList<DocumentSettingsStore::PriceSource> &sources)
{
    for (const Page &page : m_pages) {
        // The cost group is visited too; on pages without one its null box is skipped.
        for (const PriceGroup &group : {page.price, page.cost}) {
            if (!group.box)
                continue;
            resetGroup(group);
            for (const DocumentSettingsStore::PriceSource &source : sources)
                group.source->addItem(source.name, QString::number(source.id));
            // Nothing is selected until showRow picks the stored source.
            group.source->setCurrentIndex(-1);
        }
    }
}

void Tdjsz::resetGroup(const PriceGroup &group)
{
    group.required->button(Yes)->setChecked(true);
    group.editable->button(Yes)->setChecked(true);
    // Clearing removes all items, so repeated shows never accumulate sources.
    group.source->clear();
}

// A stored row whose id has no page is ignored.
void Tdjsz::showRow(const DocumentSettingsStore::KindSettings &row)
{
    const PriceGroup price = priceGroup(row.id);
    if (!price.box)
        return;
    showAnswers(price, row.djsl, row.djxg, row.slly);
    const PriceGroup cost = costGroup(row.id);
    if (cost.box)
        showAnswers(cost, row.cbdjsl, row.cbdjxg, row.cbslly);
}

void Tdjsz::showAnswers(const PriceGroup &group, const QString &required, const QString &editable, const QString &source)
{
    selectAnswer(group.required, required);
    selectAnswer(group.editable, editable);
    // A source the catalogue does not hold leaves the list empty.
    group.source->setCurrentIndex(group.source->findData(source));
}

// One row per page, in tab order, so all nine rows are written even if the user never opened their
// tabs.
QList<DocumentSettingsStore::KindSettings> Tdjsz::shownRows() const
{
    QList<DocumentSettingsStore::KindSettings> rows;
    for (const Page &page : m_pages) {
        DocumentSettingsStore::KindSettings row;
        row.id = page.settingsId;
        // The flag comes from the checked button's id: "0" for 是, "1" for 否.
        row.djsl = QString::number(page.price.required->checkedId());
        row.djxg = QString::number(page.price.editable->checkedId());
        // An empty list keeps the stored source.
        row.slly = selectedSource(page.price.source);
        // Only the sales issue's row carries cost fields; other rows leave them at their defaults.
        if (page.cost.box) {
            row.cbdjsl = QString::number(page.cost.required->checkedId());
            row.cbdjxg = QString::number(page.cost.editable->checkedId());
            row.cbslly = selectedSource(page.cost.source);
        }
        rows << row;
    }
    return rows;
}

// The dialog closes only after the save succeeds; a database error keeps it open with the user's
// choices.
void Tdjsz::okClick()
{
    try {
        DocumentSettingsStore(m_context.data().businessDatabase()).saveAll(shownRows());
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    MessageService::information(this, QStringLiteral("设置完成，请退出系统，重新进入！"));
    accept();
}

// Permission 820 is checked before any dialog is found or created; a database error counts as
// refusal.
bool Tdjsz::openOnTab(AppContext &context, QWidget *parent, int tab)
{
    try {
        const PermissionStore permissions(context.data().businessDatabase());
        if (!permissions.has(context.session().currentUser().id, QString::fromLatin1(Permission))) {
            MessageService::information(parent, QStringLiteral("没有权限"));
            return false;
        }
    } catch (const DatabaseError &error) {
        MessageService::error(parent, error.message());
        return false;
    }
    // The tab index is set before exec(), because showing the dialog runs FormShow, which reads
    // it.
    Tdjsz *dialog = kept(context, parent);
    dialog->setTabIndex(tab);
    dialog->exec();
    return true;
}

// Lookup order: the main window's shared dialog, then one directly owned by the asker's top-level
// window, then a new one.
Tdjsz *Tdjsz::kept(AppContext &context, QWidget *parent)
{
    if (Tmain *main = Tmain::instance()) {
        if (auto *shared = qobject_cast<Tdjsz *>(main->dispatcher().dialog(QString::fromLatin1(ClassName))))
            return shared;
    }
    // Without the main window (a document window shown on its own) the
    // window that asked keeps the dialog, so it never outlives the context.
    QWidget *owner = parent ? parent->window() : nullptr;
    if (owner) {
        // Only direct children are searched, so repeated openings from one window reuse a single
        // dialog.
        if (auto *found = owner->findChild<Tdjsz *>(QString(), Qt::FindDirectChildrenOnly))
            return found;
    }
    auto *dialog = new Tdjsz(context, owner);
    // A dialog with no owner is deleted once closed, so each such opening builds a fresh one.
    if (!owner)
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}
