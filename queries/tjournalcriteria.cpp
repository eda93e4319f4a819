/*
 * Runs the criteria dialog for a journal family and hands the finished request to the list window.
 * The condition grid is edited through a CriteriaCellDelegate, whose drop-downs come from lambdas
 * over ConditionLists and CriteriaChoiceStore. cellChanged reacts to a clerk's edits, and the
 * m_changingCells flag stops it from reacting to edits the dialog makes itself. confirm commits
 * any open editor, checks and builds the condition with ConditionBuilder, fills a JournalRequest,
 * passes it to the list's lkcxid and then accepts.
 */
#include "queries/tjournalcriteria.h"

#include "data/databaseerror.h"
#include "queries/criteriachoicestore.h"
#include "queries/tjournalwindow.h"
#include "shell/appcontext.h"
#include "shell/tmain.h"
#include "widgets/messageservice.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

using Column = CriteriaCellDelegate::Column;

// The grid starts with the spaced titles, and clearAll switches it to the unspaced ones.
const QStringList FirstTitles{QStringLiteral("字     段"), QStringLiteral("比   较"), QStringLiteral("比     较     值"),
                              QStringLiteral("逻   辑")};
const QStringList ClearedTitles{QStringLiteral("字段"), QStringLiteral("比较"), QStringLiteral("比较值"),
                                QStringLiteral("逻辑")};

// These texts are both the combo box items and what buildCondition compares the current text
// against, so they must stay the same in both places.
const QString Audited = QStringLiteral("审核");
const QString NotAudited = QStringLiteral("未审核");
const QString Blue = QStringLiteral("蓝字");
const QString Red = QStringLiteral("红字");
const QString Every = QStringLiteral("全部");

// On a non-editable box, setCurrentText selects the matching item if one exists; otherwise the box
// stays on its first item.
QComboBox *choiceBox(const QStringList &items, const QString &current, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    box->setCurrentText(current);
    return box;
}

QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The pages are built first because buildConditionPage creates grid, which the context-menu loop
// below dereferences.
TJournalCriteria::TJournalCriteria(AppContext &context, const JournalFamily &family, QWidget *parent)
    : QDialog(parent), m_context(context), m_family(family)
{
    setObjectName(m_family.criteriaClass);
    setWindowTitle(m_family.criteriaCaption);
    setAccessibleName(m_family.criteriaCaption);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(buildConditionPage(), QStringLiteral(" 字段查询条件 "));
    pages->addTab(buildModePage(), QStringLiteral("  查询方式   "));
    layout->addWidget(pages, 1);

    auditBox = choiceBox({Audited, NotAudited, Every}, Every, this);
    auditBox->setObjectName(QStringLiteral("auditBox"));
    colourBox = choiceBox({Blue, Red, Every}, Every, this);
    colourBox->setObjectName(QStringLiteral("colourBox"));
    okButton = new QPushButton(QStringLiteral("确定"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(buddyLabel(QStringLiteral("审核标志："), auditBox, this));
    bottom->addWidget(auditBox);
    bottom->addSpacing(16);
    bottom->addWidget(buddyLabel(QStringLiteral("红蓝单据："), colourBox, this));
    bottom->addWidget(colourBox);
    bottom->addStretch(1);
    bottom->addWidget(okButton);
    bottom->addWidget(cancelButton);
    layout->addLayout(bottom);

    insertRowAction = new QAction(QStringLiteral("插行行"), this);
    insertRowAction->setObjectName(QStringLiteral("insertRowAction"));
    deleteRowAction = new QAction(QStringLiteral("删除行"), this);
    deleteRowAction->setObjectName(QStringLiteral("deleteRowAction"));
    clearAction = new QAction(QStringLiteral("全部清除"), this);
    clearAction->setObjectName(QStringLiteral("clearAction"));
    // The grid and the OK button share the same three actions, and each shows them as its context
    // menu.
    for (QWidget *target : {static_cast<QWidget *>(grid), static_cast<QWidget *>(okButton)}) {
        target->addActions({insertRowAction, deleteRowAction, clearAction});
        target->setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    connect(insertRowAction, &QAction::triggered, this, &TJournalCriteria::insertRow);
    connect(deleteRowAction, &QAction::triggered, this, &TJournalCriteria::deleteRow);
    connect(clearAction, &QAction::triggered, this, &TJournalCriteria::clearAll);
    connect(okButton, &QPushButton::clicked, this, &TJournalCriteria::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(QSize(620, 430));
}

QWidget *TJournalCriteria::buildConditionPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    kindBox = new QComboBox(page);
    kindBox->setObjectName(QStringLiteral("kindBox"));
    kindBox->setEditable(false);
    // The items follow the order of m_family.kinds, and kindName returns the selected item's text
    // as it stands.
    for (const JournalFamily::Kind &kind : m_family.kinds)
        kindBox->addItem(kind.name);
    kindBox->setMinimumWidth(120);
    // The fallback caption is used only when the family has no all-kinds choice, and then the box
    // is hidden anyway.
    allKindsBox = new QCheckBox(m_family.hasAllKinds() ? m_family.allKindsCheckCaption : QStringLiteral("全部单据"), page);
    allKindsBox->setObjectName(QStringLiteral("allKindsBox"));
    allKindsBox->setVisible(m_family.hasAllKinds());
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(buddyLabel(QStringLiteral("单据类型："), kindBox, page));
    kindRow->addWidget(kindBox);
    kindRow->addSpacing(16);
    kindRow->addWidget(allKindsBox);
    kindRow->addStretch(1);
    layout->addLayout(kindRow);

    // The four columns are addressed through CriteriaCellDelegate::Column everywhere in this
    // dialog.
    grid = new QTableWidget(0, 4, page);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAccessibleName(QStringLiteral("查询条件"));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumWidth(28);
    grid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setColumnWidth(Column::FieldColumn, 130);
    grid->setColumnWidth(Column::ComparisonColumn, 80);
    grid->setColumnWidth(Column::ValueColumn, 220);
    grid->horizontalHeader()->setStretchLastSection(true);
    setTitles(FirstTitles);
    CriteriaCellDelegate::Lists lists;
    // The lambdas read m_lists each time the delegate needs a list, not once here. A
    // setConditionFolder call after construction therefore still takes effect.
    lists.fields = [this] { return m_lists.fields(m_family.fieldFile); };
    lists.comparisons = [this](const QString &field) { return m_lists.comparisons(field); };
    lists.logicWords = [this] { return m_lists.logicWords(); };
    lists.values = [this](CriteriaCellDelegate::ValueEditor editor) { return valueChoices(editor); };
    grid->setItemDelegate(new CriteriaCellDelegate(lists, grid));
    // addEmptyRow raises m_changingCells itself, so this first row would not trigger cellChanged
    // even if the connection already existed.
    addEmptyRow(0);
    connect(grid, &QTableWidget::cellChanged, this, &TJournalCriteria::cellChanged);
    layout->addWidget(grid, 1);

    // Checking selects the item named allKindsName, if the box has one, and locks the box.
    // Unchecking only unlocks it and leaves the selection as it is.
    connect(allKindsBox, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked)
            kindBox->setCurrentText(m_family.allKindsName());
        kindBox->setEnabled(!checked);
    });
    return page;
}

QWidget *TJournalCriteria::buildModePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *group = new QGroupBox(QStringLiteral("显示方式"), page);
    group->setObjectName(QStringLiteral("modeGroup"));
    auto *buttons = new QVBoxLayout(group);
    allLinesButton = new QRadioButton(QStringLiteral("所有分录"), group);
    allLinesButton->setObjectName(QStringLiteral("allLinesButton"));
    matchingLinesButton = new QRadioButton(QStringLiteral("相关分录"), group);
    matchingLinesButton->setObjectName(QStringLiteral("matchingLinesButton"));
    allLinesButton->setChecked(true);
    buttons->addWidget(allLinesButton);
    buttons->addWidget(matchingLinesButton);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

// --- presets and the kind -------------------------------------------------------

void TJournalCriteria::applyPreset(QDialog *dialog, const CommandPreset &preset)
{
    // The preset reaches only criteria dialogs. An empty kind name leaves the kind box as it is.
    auto *criteria = qobject_cast<TJournalCriteria *>(dialog);
    if (criteria && !preset.kindName.isEmpty())
        criteria->setKindName(preset.kindName);
}

void TJournalCriteria::setKindName(const QString &kindName)
{
    // The all-kinds name is routed through the check box, whose toggled handler selects that item
    // and locks the box.
    if (m_family.hasAllKinds() && kindName == m_family.allKindsName()) {
        allKindsBox->setChecked(true);
        return;
    }
    const int at = kindBox->findText(kindName);
    // An unknown name leaves the box and the check box untouched.
    if (at < 0)
        return;
    // The check box is cleared before the selection, so the box is unlocked and the chosen item is
    // not overwritten.
    allKindsBox->setChecked(false);
    kindBox->setCurrentIndex(at);
}

QString TJournalCriteria::kindName() const
{
    return kindBox->currentText();
}

// --- the condition grid ---------------------------------------------------------

void TJournalCriteria::setTitles(const QStringList &titles)
{
    grid->setHorizontalHeaderLabels(titles);
}

QString TJournalCriteria::cellText(int row, int column) const
{
    const QTableWidgetItem *item = grid->item(row, column);
    // A cell without an item reads as empty text.
    return item ? item->text() : QString();
}

void TJournalCriteria::setCellText(int row, int column, const QString &text)
{
    // Edits made here reach cellChanged, and its reactions run unless m_changingCells is already
    // set.
    if (QTableWidgetItem *item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

void TJournalCriteria::addEmptyRow(int at)
{
    // The previous flag is saved and put back, so a call from inside cellChanged, which has
    // already raised the flag, leaves it raised.
    const bool changing = std::exchange(m_changingCells, true);
    grid->insertRow(at);
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setItem(at, column, new QTableWidgetItem);
    m_changingCells = changing;
}

int TJournalCriteria::conditionRowCount() const
{
    return grid->rowCount();
}

QList<ConditionBuilder::Row> TJournalCriteria::conditionRows() const
{
    QList<ConditionBuilder::Row> rows;
    // Every grid row is returned, blank ones included, in grid order.
    for (int row = 0; row < grid->rowCount(); ++row) {
        rows << ConditionBuilder::Row{cellText(row, Column::FieldColumn), cellText(row, Column::ComparisonColumn),
                                      cellText(row, Column::ValueColumn), cellText(row, Column::LogicColumn)};
    }
    return rows;
}

void TJournalCriteria::setConditionRow(int row, const ConditionBuilder::Row &values)
{
    // Missing rows are appended empty until the target row exists.
    while (grid->rowCount() <= row)
        addEmptyRow(grid->rowCount());
    // The field goes first because cellChanged then clears the value and sets the comparison to =.
    // The comparison written next replaces that =, and the value replaces the cleared text.
    setCellText(row, Column::FieldColumn, values.field);
    setCellText(row, Column::ComparisonColumn, values.comparison);
    setCellText(row, Column::ValueColumn, values.value);
    setCellText(row, Column::LogicColumn, values.logic);
}

void TJournalCriteria::cellChanged(int row, int column)
{
    // Set while the dialog edits cells itself, which keeps this handler from reacting to its own
    // edits.
    if (m_changingCells)
        return;
    const bool changing = std::exchange(m_changingCells, true);
    // A new field makes the old value and comparison meaningless, so the value is cleared and the
    // comparison reset to =.
    if (column == Column::FieldColumn) {
        setCellText(row, Column::ValueColumn, QString());
        setCellText(row, Column::ComparisonColumn, QStringLiteral("="));
    } else if (column == Column::LogicColumn && row == grid->rowCount() - 1
               && !cellText(row, Column::FieldColumn).trimmed().isEmpty()
               && !cellText(row, Column::ComparisonColumn).trimmed().isEmpty()
               && !cellText(row, Column::LogicColumn).trimmed().isEmpty()) {
        // The new row is added only on the last row, once its field, comparison and logic are
        // filled; the value may still be blank. With three rows, only a logic edit on row 2
        // appends a fourth.
        addEmptyRow(grid->rowCount());
    }
    m_changingCells = changing;
}

void TJournalCriteria::insertRow()
{
    // The new row goes above the current row, or at the top when there is none (currentRow gives
    // -1).
    addEmptyRow(std::max(grid->currentRow(), 0));
}

void TJournalCriteria::deleteRow()
{
    const int row = grid->currentRow();
    // Without a current row nothing happens.
    if (row < 0)
        return;
    // The last remaining row is blanked rather than removed, so the grid always keeps at least one
    // row. The flag keeps the blanked field from resetting the comparison to =.
    if (grid->rowCount() == 1) {
        const bool changing = std::exchange(m_changingCells, true);
        for (int column = 0; column < grid->columnCount(); ++column)
            setCellText(row, column, QString());
        m_changingCells = changing;
        return;
    }
    grid->removeRow(row);
}

void TJournalCriteria::clearAll()
{
    // All rows are dropped, the titles switch to ClearedTitles, and a single empty row starts the
    // grid again.
    grid->setRowCount(0);
    setTitles(ClearedTitles);
    addEmptyRow(0);
}

QStringList TJournalCriteria::valueChoices(CriteriaCellDelegate::ValueEditor editor) const
{
    try {
        // A new store is opened on each call, so every drop-down the delegate fills reads the
        // database afresh.
        const CriteriaChoiceStore store(m_context.data().businessDatabase());
        switch (editor) {
        case CriteriaCellDelegate::ValueEditor::UserList:
            return store.userCodes();
        case CriteriaCellDelegate::ValueEditor::SupplierNumber:
            return store.supplierNumbers();
        case CriteriaCellDelegate::ValueEditor::SupplierName:
            return store.supplierNames();
        // Any other editor gets an empty list.
        default:
            break;
        }
    } catch (const DatabaseError &error) {
        // The message service needs a non-const parent, hence the cast. After a database error the
        // delegate gets an empty list.
        MessageService::error(const_cast<TJournalCriteria *>(this), error.message());
    }
    return {};
}

// --- confirming -----------------------------------------------------------------

TJournalWindow *TJournalCriteria::openList()
{
    Tmain *main = Tmain::instance();
    // Gives null when there is no main window or when the opened child is not a journal window.
    return main ? qobject_cast<TJournalWindow *>(main->openchild(m_family.listClass)) : nullptr;
}

ConditionBuilder::Result TJournalCriteria::buildCondition() const
{
    ConditionBuilder::AuditFilter audit = ConditionBuilder::AuditFilter::All;
    // Any text other than the two named choices counts as All, and the same holds for the colour
    // box below.
    if (auditBox->currentText() == Audited)
        audit = ConditionBuilder::AuditFilter::Audited;
    else if (auditBox->currentText() == NotAudited)
        audit = ConditionBuilder::AuditFilter::NotAudited;
    ConditionBuilder::ColourFilter colour = ConditionBuilder::ColourFilter::All;
    if (colourBox->currentText() == Blue)
        colour = ConditionBuilder::ColourFilter::Blue;
    else if (colourBox->currentText() == Red)
        colour = ConditionBuilder::ColourFilter::Red;
    // May throw DatabaseError, which confirm catches.
    return ConditionBuilder(m_context.data().businessDatabase(), m_family).build(conditionRows(), audit, colour);
}

void TJournalCriteria::confirm()
{
    // A cell still being edited counts.
    if (QWidget *editor = QApplication::focusWidget(); editor && grid->viewport()->isAncestorOf(editor))
        emit grid->itemDelegate()->commitData(editor);

    TJournalWindow *list = openList();
    // A non-zero result is the number of the first incomplete row; zero means every row is
    // complete.
    if (const int row = ConditionBuilder::firstIncompleteRow(conditionRows())) {
        MessageService::warning(this, ConditionBuilder::incompleteRowMessage(row));
        return;
    }
    ConditionBuilder::Result built;
    try {
        built = buildCondition();
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    if (!built.ok()) {
        MessageService::warning(this, built.problem);
        return;
    }
    // Without a list window the request is not handed over, and the dialog stays open.
    if (!list)
        return;
    JournalRequest request;
    request.kindName = kindName();
    // An unknown kind name gives a negative code, which is clamped to 0. The list window treats 0
    // as no single kind: it then uses no kind's permissions and refuses to add a document.
    request.kindCode = std::max(m_family.codeOf(request.kindName), 0);
    request.mode = matchingLinesButton->isChecked() ? JournalRequest::Mode::MatchingLines : JournalRequest::Mode::AllLines;
    request.condition = built.condition;
    list->lkcxid(request);
    // Accepting only hides the dialog, so its entries are still there the next time it is shown.
    accept();
}
