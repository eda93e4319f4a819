/*
 * Adds and changes one master record or group through a two-column property grid: captions on the
 * left, and on the right values edited by a PropertyValueDelegate, with the typed value kept in
 * ValueRole and a formatted copy in the display role. The constructor opens MasterRecordStore for
 * the class, works out the copy, add and change permissions, then showMode fills the rows, loads
 * or presets values and sets which actions and cells are enabled. entry() gathers the ValueRole
 * data into a MasterRecordEntry, and runSave hands it to the store call for the current mode. The
 * m_filling flag is raised around the dialog's own filling, flag and colour changes, so only value
 * edits enable 保存.
 */
#include "masterdata/thsxmmxmzadd.h"

#include "data/databaseerror.h"
#include "masterdata/masterrecordstore.h"
#include "masterdata/propertyvaluedelegate.h"
#include "shell/appcontext.h"
#include "shell/permissionstore.h"
#include "widgets/messageservice.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int CaptionColumn = 0;
constexpr int ValueColumn = 1;
constexpr int CaptionWidth = 100;
constexpr int ValueWidth = 312;
constexpr int RowHeight = 20;
// Group modes show the first three catalogue columns, taken by list order, not by position.
constexpr int GroupRowCount = 3;
constexpr int CodePosition = 1;
constexpr int NamePosition = 2;
constexpr int FullNamePosition = 3;

// Rows whose value source has this name, compared without regard to case, get the source's first
// value when a record is added.
const QString PresetSource = QStringLiteral("ta_xmlx");

// The middle digit of a class's permission numbers (1x2 change, 1x4 add, 1x5 copy).
int permissionDigit(int classId)
{
    // Class 4 gives digit 2, so its change, add and copy numbers are "122", "124" and "125"; any
    // class not listed gives -1.
    switch (classId) {
    case 6: return 0;
    case 2: return 1;
    case 4: return 2;
    case 5: return 3;
    case 3: return 4;
    case 1: return 5;
    default: return -1;
    }
}

QString permissionNumber(int classId, int action)
{
    const int digit = permissionDigit(classId);
    // An empty number is treated by readPermissions as not held.
    return digit < 0 ? QString() : QStringLiteral("1%1%2").arg(digit).arg(action);
}

PropertyValueDelegate::Kind kindOf(const CatalogueColumn &column)
{
    // A value source takes precedence over the type, so a numeric column with a source is still
    // chosen from a list.
    if (column.hasValueSource())
        return PropertyValueDelegate::List;
    return column.isNumber() ? PropertyValueDelegate::Number : PropertyValueDelegate::Text;
}

bool isAlignedLeft(const CatalogueColumn &column)
{
    const QString type = column.type.toLower();
    // The type is compared in lower case; varchar, bit and an empty type are left-aligned, and
    // every other type is right-aligned in fillRows.
    return type == QLatin1String("varchar") || type == QLatin1String("bit") || type.isEmpty();
}

} // namespace

Thsxmmxmzadd::Thsxmmxmzadd(AppContext &context, const EditRequest &request, QWidget *parent)
    : Thsxmmxmzadd(
          context, request,
          [&context](const QString &permission) {
              // Without a logged-in user every permission is refused; otherwise each number is
              // asked of PermissionStore on its own.
              const Session &session = context.session();
              return session.hasUser()
                  && PermissionStore(context.data().businessDatabase()).has(session.currentUser().id, permission);
          },
          parent)
{
}

Thsxmmxmzadd::Thsxmmxmzadd(AppContext &context, const EditRequest &request, PermissionCheck permissions, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_request(request)
    , m_mode(request.mode)
{
    setModal(true);
    // Controls come first, so that the catch below has actions to disable.
    buildControls();
    try {
        m_store = std::make_unique<MasterRecordStore>(m_context.data().businessDatabase(), request.classId,
                                                      request.detailTable);
        readPermissions(permissions);
        showMode(request.mode);
    } catch (const DatabaseError &error) {
        // With m_store reset saveClick returns at once; closeAction stays enabled so the dialog
        // can still be dismissed.
        m_store.reset();
        for (QAction *action : {copyAction, saveAction, addAction, groupAction})
            action->setEnabled(false);
        MessageService::error(this, error.message());
    }
}

Thsxmmxmzadd::~Thsxmmxmzadd() = default;

void Thsxmmxmzadd::buildControls()
{
    toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    copyAction = toolBar->addAction(QStringLiteral("复制"), this, &Thsxmmxmzadd::copyClick);
    saveAction = toolBar->addAction(QStringLiteral("保存"), this, &Thsxmmxmzadd::saveClick);
    addAction = toolBar->addAction(QStringLiteral("新增"), this, &Thsxmmxmzadd::addClick);
    groupAction = toolBar->addAction(QStringLiteral("上级组"), this, &Thsxmmxmzadd::groupClick);
    closeAction = toolBar->addAction(QStringLiteral("关闭"), this, &QDialog::reject);
    saveAction->setShortcut(QKeySequence::Save);

    grid = new QTableWidget(0, 2, this);
    grid->setAccessibleName(QStringLiteral("属性"));
    grid->setHorizontalHeaderLabels({QStringLiteral("项目"), QStringLiteral("内容")});
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid->horizontalHeader()->setSectionResizeMode(CaptionColumn, QHeaderView::Fixed);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(CaptionColumn, CaptionWidth);
    grid->setColumnWidth(ValueColumn, ValueWidth);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click edits at once (no wait for a second click), and so does typing.
    grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->setTabKeyNavigation(true);
    // The filter sees only keys that reach the grid itself, not those typed into an open editor.
    grid->installEventFilter(this);

    // List values are fetched by source name when the delegate asks; a DatabaseError shows its
    // message and yields an empty list.
    m_delegate = new PropertyValueDelegate(
        [this](const QString &source) {
            try {
                return ColumnCatalogue::valueSourceValues(m_context.data().businessDatabase(), source);
            } catch (const DatabaseError &error) {
                MessageService::error(this, error.message());
                return QStringList();
            }
        },
        this);
    grid->setItemDelegateForColumn(ValueColumn, m_delegate);
    // Queued, so the row changes only after the delegate's own Enter handling has returned.
    connect(m_delegate, &PropertyValueDelegate::enterPressed, this, &Thsxmmxmzadd::moveToNextRow, Qt::QueuedConnection);
    connect(grid, &QTableWidget::cellChanged, this, &Thsxmmxmzadd::valueChanged);
    // The signal carries no row, so the current row is taken as the edited one.
    connect(m_delegate, &PropertyValueDelegate::valueEdited, this, [this] { valueChanged(grid->currentRow(), ValueColumn); });
    // A click opens the editor even when the cell was already current.
    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int) { editRow(row); });
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { currentCellChanged(row, column); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(grid);
}

void Thsxmmxmzadd::readPermissions(const PermissionCheck &permissions)
{
    const auto holds = [&](int action) {
        const QString number = permissionNumber(m_request.classId, action);
        return !number.isEmpty() && permissions && permissions(number);
    };
    m_permissions.change = holds(2);
    m_permissions.add = holds(4);
    m_permissions.copy = holds(5);
}

void Thsxmmxmzadd::showMode(EditRequest::Mode mode)
{
    m_mode = mode;
    const bool changing = !isAddMode();
    copyAction->setVisible(changing);
    groupAction->setVisible(!changing);
    // Group modes get only the three group rows.
    fillRows(mode == EditRequest::Mode::AddGroup || mode == EditRequest::Mode::ChangeGroup);
    // Change modes load the stored values, AddRecord presets list defaults, and AddGroup starts
    // blank.
    if (changing)
        loadRecord();
    else if (mode == EditRequest::Mode::AddRecord)
        presetValues();

    copyAction->setEnabled(m_permissions.copy);
    addAction->setEnabled(m_permissions.add);
    groupAction->setEnabled(m_permissions.add);
    // Save waits for an edit; m_clearAfterSave is restored because copyClick may have turned it
    // off.
    saveAction->setEnabled(false);
    m_clearAfterSave = true;
    applyEditability();
    setWindowTitle(titleFor(mode));
    fitToRows();
    // Before the dialog is visible editRow opens nothing, so showEvent selects the row again once
    // it is shown.
    selectRow(0);
}

void Thsxmmxmzadd::fillRows(bool groupRows)
{
    // mid(0, 3) on a catalogue with fewer columns keeps all of them.
    m_rows = m_store->catalogue().columns();
    if (groupRows)
        m_rows = m_rows.mid(0, GroupRowCount);

    // Raised so that the items set below do not count as edits.
    m_filling = true;
    grid->clearContents();
    grid->setRowCount(int(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row) {
        const CatalogueColumn &column = m_rows.at(row);
        auto *caption = new QTableWidgetItem(column.caption);
        // Captions are only enabled, neither selectable nor editable; currentCellChanged moves the
        // cursor off them to the value column.
        caption->setFlags(Qt::ItemIsEnabled);
        caption->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->setItem(row, CaptionColumn, caption);

        auto *value = new QTableWidgetItem;
        value->setData(PropertyValueDelegate::KindRole, kindOf(column));
        value->setData(PropertyValueDelegate::ValueSourceRole, column.valueSource);
        value->setData(PropertyValueDelegate::MaxLengthRole, m_store->maxTextLength(column));
        value->setData(PropertyValueDelegate::CaptionRole, column.caption);
        // A number row starts as a null value, shown empty rather than as 0; text rows start as an
        // empty string.
        value->setData(PropertyValueDelegate::ValueRole, column.isNumber() ? QVariant() : QVariant(QString()));
        value->setTextAlignment((isAlignedLeft(column) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        // The full-name row is tinted, and applyEditability never makes it editable.
        if (column.position == FullNamePosition)
            value->setBackground(palette().color(QPalette::ToolTipBase));
        grid->setItem(row, ValueColumn, value);
    }
    m_filling = false;
}

void Thsxmmxmzadd::setRowValue(int row, const QVariant &value)
{
    QTableWidgetItem *item = grid->item(row, ValueColumn);
    // The old flag is restored rather than cleared, so calls made while filling do not end the
    // fill early.
    const bool filling = m_filling;
    m_filling = true;
    item->setData(PropertyValueDelegate::ValueRole, value);
    item->setData(Qt::DisplayRole, PropertyValueDelegate::displayText(
                                       value, PropertyValueDelegate::Kind(item->data(PropertyValueDelegate::KindRole).toInt())));
    m_filling = filling;
}

void Thsxmmxmzadd::loadRecord()
{
    const std::optional<MasterRecord> record = m_store->read(m_request.recordId);
    // A deleted record leaves the rows empty; showMode still goes on to set actions and title.
    if (!record) {
        MessageService::information(this, QStringLiteral("该项目已被删除"));
        return;
    }
    for (int row = 0; row < m_rows.size(); ++row) {
        const CatalogueColumn &column = m_rows.at(row);
        // Positions 1 to 3 come from the record's fields; other rows come from its detail by
        // column name and stay empty when the name is absent.
        if (column.position == CodePosition)
            setRowValue(row, record->code);
        else if (column.position == NamePosition)
            setRowValue(row, record->name);
        else if (column.position == FullNamePosition)
            setRowValue(row, record->fullName);
        else if (record->detail.contains(column.name))
            setRowValue(row, record->detail.value(column.name));
    }
}

void Thsxmmxmzadd::presetValues()
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).valueSource.compare(PresetSource, Qt::CaseInsensitive) != 0)
            continue;
        const QStringList values = ColumnCatalogue::valueSourceValues(m_context.data().businessDatabase(), PresetSource);
        // An empty list leaves the row as it was.
        if (!values.isEmpty())
            setRowValue(row, values.constFirst());
    }
}

void Thsxmmxmzadd::clearValues()
{
    // Resets each row to the value fillRows gives it, null for numbers and an empty string for
    // text.
    for (int row = 0; row < m_rows.size(); ++row)
        setRowValue(row, m_rows.at(row).isNumber() ? QVariant() : QVariant(QString()));
}

void Thsxmmxmzadd::applyEditability()
{
    const bool editable = modeAllowsEditing();
    const bool filling = m_filling;
    m_filling = true; // new flags are no new values
    for (int row = 0; row < m_rows.size(); ++row) {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // The full-name row is never editable, and without the permission for the mode no row is.
        if (editable && m_rows.at(row).position != FullNamePosition)
            flags |= Qt::ItemIsEditable;
        grid->item(row, ValueColumn)->setFlags(flags);
    }
    m_filling = filling;
}

bool Thsxmmxmzadd::isAddMode() const
{
    return m_mode == EditRequest::Mode::AddRecord || m_mode == EditRequest::Mode::AddGroup;
}

bool Thsxmmxmzadd::modeAllowsEditing() const
{
    // After copyClick turns ChangeRecord into AddRecord, editing depends on the add permission
    // rather than the change permission.
    return isAddMode() ? m_permissions.add : m_permissions.change;
}

QString Thsxmmxmzadd::titleFor(EditRequest::Mode mode) const
{
    switch (mode) {
    case EditRequest::Mode::AddRecord: return m_request.caption + QStringLiteral("增加");
    case EditRequest::Mode::AddGroup: return m_request.caption + QStringLiteral("-组增加");
    case EditRequest::Mode::ChangeRecord: return m_request.caption + QStringLiteral("修改");
    case EditRequest::Mode::ChangeGroup: return m_request.caption + QStringLiteral("-组修改");
    }
    return m_request.caption;
}

int Thsxmmxmzadd::rowOfPosition(int position) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).position == position)
            return row;
    }
    // -1 when the position is not among the shown rows, as for positions above 3 in group modes;
    // selectRow ignores it.
    return -1;
}

int Thsxmmxmzadd::rowOfColumn(const QString &column) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).name.compare(column, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

QString Thsxmmxmzadd::displayedText(int row) const
{
    const QTableWidgetItem *item = grid->item(row, ValueColumn);
    return item ? item->text() : QString();
}

void Thsxmmxmzadd::enterValue(int row, const QString &text)
{
    // Rows that are not editable are ignored without notice.
    if (!isRowEditable(row))
        return;
    const auto kind = PropertyValueDelegate::Kind(grid->item(row, ValueColumn)->data(PropertyValueDelegate::KindRole).toInt());
    const QVariant value = PropertyValueDelegate::valueFromText(text, kind);
    QTableWidgetItem *item = grid->item(row, ValueColumn);
    // m_filling is not raised here, so cellChanged reaches valueChanged and enables 保存 just as a
    // typed edit would.
    item->setData(PropertyValueDelegate::ValueRole, value);
    item->setData(Qt::DisplayRole, PropertyValueDelegate::displayText(value, kind));
}

bool Thsxmmxmzadd::isRowEditable(int row) const
{
    const QTableWidgetItem *item = grid->item(row, ValueColumn);
    return item && item->flags().testFlag(Qt::ItemIsEditable);
}

MasterRecordEntry Thsxmmxmzadd::entry() const
{
    MasterRecordEntry entry;
    for (int row = 0; row < m_rows.size(); ++row) {
        const CatalogueColumn &column = m_rows.at(row);
        // The stored ValueRole is read, not the displayed text.
        const QVariant value = grid->item(row, ValueColumn)->data(PropertyValueDelegate::ValueRole);
        if (column.position == CodePosition)
            entry.code = value.toString();
        else if (column.position == NamePosition)
            entry.name = value.toString();
        else if (column.isDetailColumn())
            entry.detail.insert(column.name, value);
    }
    return entry;
}

MasterSaveResult Thsxmmxmzadd::runSave(const MasterRecordEntry &entry)
{
    switch (m_mode) {
    case EditRequest::Mode::AddRecord: return m_store->addRecord(entry);
    case EditRequest::Mode::AddGroup: return m_store->addGroup(entry);
    case EditRequest::Mode::ChangeRecord: return m_store->changeRecord(m_request.recordId, entry);
    case EditRequest::Mode::ChangeGroup: return m_store->changeGroup(m_request.recordId, entry);
    }
    // Reached only for a mode outside the four.
    return {};
}

void Thsxmmxmzadd::copyClick()
{
    // A copy can be saved at once without any edit; the record id is kept, but the add calls in
    // runSave do not use it.
    saveAction->setEnabled(true);
    copyAction->setEnabled(false);
    if (m_mode == EditRequest::Mode::ChangeRecord) {
        m_mode = EditRequest::Mode::AddRecord;
        // Values stay after the copy is saved, ready for a further copy; a group copy closes on
        // save anyway.
        m_clearAfterSave = false;
    } else if (m_mode == EditRequest::Mode::ChangeGroup) {
        m_mode = EditRequest::Mode::AddGroup;
    }
    setWindowTitle(m_request.caption + QStringLiteral("增加"));
    applyEditability();
}

void Thsxmmxmzadd::saveClick()
{
    // Runs before entry() reads the ValueRole data, and before the m_store check.
    m_delegate->finishEditing();
    if (!m_store)
        return;
    MasterSaveResult result;
    try {
        result = runSave(entry());
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    if (!result.saved) {
        // The store's refusal is shown and the row of the position it names is selected; a
        // position not shown selects nothing.
        MessageService::information(this, result.message);
        selectRow(rowOfPosition(result.position));
        return;
    }
    if (!result.notice.isEmpty())
        MessageService::information(this, result.notice);
    copyAction->setEnabled(m_permissions.copy);
    saveAction->setEnabled(false);
    // Emitted before accept, so listeners get the id while the dialog is still open.
    emit saved(result.itemId);

    // Only AddRecord stays open; groups and changes close after one save.
    if (m_mode != EditRequest::Mode::AddRecord) {
        accept();
        return;
    }
    // Ready for the next record.
    if (m_clearAfterSave) {
        clearValues();
        presetValues();
    }
    selectRow(0);
}

void Thsxmmxmzadd::addClick()
{
    m_delegate->finishEditing();
    showMode(EditRequest::Mode::AddRecord);
}

void Thsxmmxmzadd::groupClick()
{
    m_delegate->finishEditing();
    showMode(EditRequest::Mode::AddGroup);
}

void Thsxmmxmzadd::valueChanged(int row, int column)
{
    Q_UNUSED(row)
    if (m_filling || column != ValueColumn)
        return;
    if (modeAllowsEditing())
        saveAction->setEnabled(true);
}

void Thsxmmxmzadd::currentCellChanged(int row, int column)
{
    // setCurrentCell emits currentCellChanged again for the value column, and that second call
    // does the highlighting.
    if (row >= 0 && column == CaptionColumn) {
        grid->setCurrentCell(row, ValueColumn);
        return;
    }
    highlightCurrentCaption();
}

void Thsxmmxmzadd::highlightCurrentCaption()
{
    const int current = grid->currentRow();
    const bool filling = m_filling;
    m_filling = true;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QTableWidgetItem *caption = grid->item(row, CaptionColumn);
        if (row == current) {
            caption->setBackground(palette().color(QPalette::Highlight));
            caption->setForeground(palette().color(QPalette::HighlightedText));
        } else {
            caption->setData(Qt::BackgroundRole, QVariant());
            caption->setData(Qt::ForegroundRole, QVariant());
        }
    }
    m_filling = filling;
}

void Thsxmmxmzadd::moveToNextRow()
{
    const int next = grid->currentRow() + 1;
    // On the last row Enter keeps the cursor where it is.
    if (next < grid->rowCount())
        grid->setCurrentCell(next, ValueColumn);
}

void Thsxmmxmzadd::selectRow(int row)
{
    // Also absorbs the -1 that rowOfPosition gives for a position not shown.
    if (row < 0 || row >= grid->rowCount())
        return;
    grid->setFocus();
    grid->setCurrentCell(row, ValueColumn);
    editRow(row);
}

void Thsxmmxmzadd::editRow(int row)
{
    const QModelIndex index = grid->model()->index(row, ValueColumn);
    // Opens an editor only once the dialog is visible, only on editable rows, and only when no
    // index widget already sits on the cell.
    if (isVisible() && isRowEditable(row) && !grid->indexWidget(index))
        grid->edit(index);
}

void Thsxmmxmzadd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Open ready for typing the code (or what the grid points at).
    QMetaObject::invokeMethod(this, [this] { selectRow(qMax(0, grid->currentRow())); }, Qt::QueuedConnection);
}

void Thsxmmxmzadd::fitToRows()
{
    // Ten rows give 200 px of rows, plus the toolbar, the header and the frame.
    const int height = toolBar->sizeHint().height() + grid->horizontalHeader()->sizeHint().height()
        + RowHeight * grid->rowCount() + 2 * grid->frameWidth() + 2;
    // 100 + 312 plus both frames and 2, so both columns fit without a scroll bar at their set
    // widths.
    const int width = CaptionWidth + ValueWidth + 2 * grid->frameWidth() + 2;
    setMinimumWidth(width);
    resize(width, height);
}

bool Thsxmmxmzadd::eventFilter(QObject *object, QEvent *event)
{
    if (object == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and Enter move down a row instead of reaching the grid's default handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            moveToNextRow();
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}
