/*
 * Shows the business types of one list in a modal dialog, where the clerk picks one for the window
 * that asked, or adds, changes or deletes types. Each load replaces m_types from BusinessTypeStore
 * and refills the grid from it, so grid row n always stands for m_types[n]. Adding and changing go
 * through one reused Tlxadd editor and reload on acceptance. A pick goes to the receiver the
 * session registers for its current picker caller, then closes the dialog as accepted.
 */
#include "masterdata/tywlx.h"

#include "data/databaseerror.h"
#include "masterdata/tlxadd.h"
#include "shell/appcontext.h"
#include "shell/pickerreceiver.h"
#include "widgets/messageservice.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { CodeColumn, NameColumn, IdColumn, SpareColumn, ListColumn, ColumnCount };

} // namespace

Tywlx::Tywlx(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("Tywlx"));
    setWindowTitle(QStringLiteral("业务类型"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    AdvStringGrid1 = new QTableWidget(0, ColumnCount, this);
    AdvStringGrid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    AdvStringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("FItemID"), QString(), QStringLiteral("Flx")});
    AdvStringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The id, spare and list columns are filled by load but stay hidden; only code and name are
    // shown.
    for (int column : {IdColumn, SpareColumn, ListColumn})
        AdvStringGrid1->setColumnHidden(column, true);
    AdvStringGrid1->setColumnWidth(CodeColumn, 90);
    AdvStringGrid1->setColumnWidth(NameColumn, 170);
    AdvStringGrid1->horizontalHeader()->setStretchLastSection(true);
    AdvStringGrid1->verticalHeader()->setDefaultSectionSize(22);
    AdvStringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    AdvStringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    AdvStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdvStringGrid1->setMinimumSize(300, 280);

    const auto button = [this](const QString &text) {
        auto *made = new QPushButton(text, this);
        // Without this, a focused button would take the Enter key.
        made->setAutoDefault(false);
        return made;
    };
    Button1 = button(QStringLiteral("确定"));
    Button2 = button(QStringLiteral("取消"));
    Button3 = button(QStringLiteral("新增"));
    Button4 = button(QStringLiteral("修改"));
    Button5 = button(QStringLiteral("删除"));
    Button6 = button(QStringLiteral("刷新"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *each : {Button1, Button2, Button3, Button4, Button5, Button6})
        buttons->addWidget(each);
    buttons->addStretch();

    auto *codeLabel = new QLabel(QStringLiteral("代码："), this);
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    Edit1->setAccessibleName(QStringLiteral("代码"));
    codeLabel->setBuddy(Edit1);

    auto *top = new QHBoxLayout;
    top->addWidget(AdvStringGrid1, 1);
    top->addLayout(buttons);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(codeLabel);
    bottom->addWidget(Edit1);
    bottom->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    connect(Button1, &QPushButton::clicked, this, &Tywlx::choose);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &Tywlx::addType);
    connect(Button4, &QPushButton::clicked, this, &Tywlx::changeType);
    connect(Button5, &QPushButton::clicked, this, &Tywlx::deleteType);
    connect(Button6, &QPushButton::clicked, this, &Tywlx::refresh);
    connect(AdvStringGrid1, &QTableWidget::cellDoubleClicked, this, &Tywlx::choose);
    // The read-only code field follows the current row; a row outside m_types, such as -1 after
    // the grid empties, clears it.
    connect(AdvStringGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        Edit1->setText(row >= 0 && row < m_types.size() ? m_types.at(row).number : QString());
    });
}

Tywlx *Tywlx::shared(AppContext &context, QWidget *parent)
{
    // One dialog is kept across calls. The QPointer turns null if the dialog is deleted elsewhere,
    // and a call with another context deletes it and builds a new one. A later parent is ignored
    // while the dialog is kept.
    static QPointer<Tywlx> kept;
    static AppContext *keptFor = nullptr;
    if (!kept || keptFor != &context) {
        delete kept;
        kept = new Tywlx(context, parent);
        keptFor = &context;
    }
    return kept;
}

// Returns exec's result; only choose closes the dialog as accepted.
int Tywlx::openList(int list, const QString &caption)
{
    setList(list, caption);
    return exec();
}

void Tywlx::setList(int list, const QString &caption)
{
    m_list = list;
    // An empty caption keeps the previous title.
    if (!caption.isEmpty())
        setWindowTitle(caption);
    load();
}

void Tywlx::refresh()
{
    load();
}

// When currentId is 0 or matches nothing, the last row becomes current. With ids 5, 8, 9,
// currentId 8 selects row 1 and 0 selects row 2. An empty list leaves no current cell, and a
// database error empties the grid.
void Tywlx::load(int currentId)
{
    try {
        m_types = BusinessTypeStore(m_context.data().businessDatabase()).types(m_list);
    } catch (const DatabaseError &error) {
        m_types.clear();
        showDatabaseError(error.message());
    }
    AdvStringGrid1->setRowCount(int(m_types.size()));
    int current = int(m_types.size()) - 1;
    for (int row = 0; row < m_types.size(); ++row) {
        const BusinessType &type = m_types.at(row);
        const QStringList texts{type.number, type.name, QString::number(type.id), QString(), QString::number(type.list)};
        for (int column = 0; column < texts.size(); ++column)
            AdvStringGrid1->setItem(row, column, new QTableWidgetItem(texts.at(column)));
        if (currentId != 0 && type.id == currentId)
            current = row;
    }
    if (current >= 0)
        AdvStringGrid1->setCurrentCell(current, CodeColumn);
    // The last row is current, but the field shows the first row's code until a row is clicked.
    Edit1->setText(m_types.isEmpty() ? QString() : m_types.first().number);
}

int Tywlx::currentIndex() const
{
    const int row = AdvStringGrid1->currentRow();
    // Returns -1 when there is no current row or the grid and m_types are out of step.
    return row >= 0 && row < m_types.size() ? row : -1;
}

void Tywlx::choose()
{
    // A list number the store does not know makes the OK button and double click do nothing.
    if (!BusinessTypeStore::isKnownList(m_list))
        return;
    const int row = currentIndex();
    if (row < 0)
        return;
    const BusinessType &type = m_types.at(row);
    Session &session = m_context.session();
    // Without a registered receiver, nothing is passed on, but the dialog still closes as
    // accepted.
    if (PickerReceiver *receiver = session.pickers().receiver(session.pickerCaller())) {
        PickerReceiver::Pick pick;
        // Way lists yield a business way pick; all other lists yield a business type pick.
        pick.target = BusinessTypeStore::isWayList(m_list) ? PickerReceiver::Target::BusinessWay
                                                           : PickerReceiver::Target::BusinessType;
        pick.itemId = type.id;
        pick.number = type.number;
        pick.name = type.name;
        receiver->receivePick(pick);
    }
    accept();
}

Tlxadd *Tywlx::editor()
{
    // Built on first use and reused; it is a child of this dialog.
    if (!m_editor)
        m_editor = new Tlxadd(m_context, this);
    return m_editor;
}

void Tywlx::addType()
{
    Tlxadd *dialog = editor();
    dialog->prepareAdd(m_list);
    if (dialog->exec() == QDialog::Accepted)
        load();
}

void Tywlx::changeType()
{
    const int row = currentIndex();
    if (row < 0)
        return;
    const BusinessType type = m_types.at(row);
    Tlxadd *dialog = editor();
    dialog->prepareChange(m_list, type.id, type.number, type.name);
    // Reloading with the id keeps the changed type current, even if it moves to another row.
    if (dialog->exec() == QDialog::Accepted)
        load(type.id);
}

void Tywlx::deleteType()
{
    const int row = currentIndex();
    if (row < 0)
        return;
    const BusinessType type = m_types.at(row);
    try {
        const BusinessTypeStore store(m_context.data().businessDatabase());
        // The kind comes from the list itself, not from whichever window opened the dialog last.
        if (store.isUsed(m_list, type.id)) {
            MessageService::information(this, QStringLiteral("业务已发生，不能删除"));
            return;
        }
        if (MessageService::question(this, QStringLiteral("请确认是否删除 ? "), QStringLiteral("启衡仓库"),
                                     MessageService::Choices::YesNoSafeDefault)
            != MessageService::Answer::Yes)
            return;
        // Removal needs both the usage check and the clerk's confirmation; a database error at any
        // step leaves the list as it was.
        store.remove(type.id);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
        return;
    }
    // m_types still holds the list from before the deletion, so the row above the deleted one
    // becomes current. Deleting id 8 from 5, 8, 9 reloads with 5 current. Deleting row 0 passes
    // -1, which matches nothing, so the next line moves to the new first row.
    load(row > 0 ? m_types.at(row - 1).id : -1);
    if (row == 0 && !m_types.isEmpty())
        AdvStringGrid1->setCurrentCell(0, CodeColumn);
}

void Tywlx::showDatabaseError(const QString &message)
{
    MessageService::error(this, message);
}
