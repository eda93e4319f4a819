/*
 * Runs a document entry window for any DocumentKind: the kind decides which header fields exist,
 * their labels, the colour buttons and the permission numbers, while LineGridModel holds the lines
 * and reaches the database through closures set in wireModel. A new or loaded document's header is
 * compared with a snapshot taken at load and after each save to decide whether close, new and
 * audit must ask to save; m_saveResult 11 is how those callers learn a save succeeded. sh()
 * applies a state code to the toolbar and header, and setperms() then narrows it by the user's
 * permissions; every sh() call ends by making the grid editable exactly when saving is enabled.
 * Column widths come from the layout database at construction and go back on close, and pickers
 * are opened by naming this window the session's caller so that their picks return through
 * receivePick.
 */
#include "documents/tdocumentwindow.h"

#include "data/databaseerror.h"
#include "documents/codefield.h"
#include "documents/codelookup.h"
#include "documents/columnlayoutstore.h"
#include "documents/documentsettingsstore.h"
#include "documents/documentstore.h"
#include "documents/documentvalidator.h"
#include "documents/linegridmodel.h"
#include "documents/linegridview.h"
#include "documents/priceengine.h"
#include "documents/tdjsz.h"
#include "masterdata/tywlx.h"
#include "print/documentprinter.h"
#include "shell/appcontext.h"
#include "shell/permissionstore.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "widgets/messageservice.h"
#include "widgets/toolbaraction.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString QuestionCaption = QStringLiteral("启衡仓库");
const QString SaveQuestion = QStringLiteral("请确认是否保存 ? ");
const QString SaveFailed = QStringLiteral("信息保存出错,保存不成功！");

// Widths of the grid's columns while the layout table has none for them.
int defaultWidth(const LineGridModel::Columns &columns, int column)
{
    // Columns the model does not name here get 96 pixels.
    if (column == 0)
        return 44;
    if (column == columns.code)
        return 120;
    if (column == columns.name)
        return 170;
    if (column == columns.spec)
        return 120;
    if (column == columns.unit)
        return 56;
    if (column == columns.note)
        return 160;
    return 96;
}

// 红字 and 蓝字 have no standard picture: a coloured seal with the character.
QIcon colourIcon(const QColor &colour, const QString &character)
{
    // Drawn at 44 pixels with a device pixel ratio of 2, so it shows as a 22 by 22 icon.
    QPixmap pixmap(44, 44);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(3, 3, 38, 38), 7, 7);
    QFont font = painter.font();
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text box sits one pixel above the seal to centre the character optically.
    painter.drawText(QRectF(3, 2, 38, 38), Qt::AlignCenter, character);
    painter.end();
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

// The caption, minus its full-width colon, also names the field for accessibility: "日期：" gives
// "日期".
QLabel *captionFor(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buddy->setAccessibleName(QString(text).remove(QStringLiteral("：")));
    return label;
}

QLineEdit *readOnlyEdit(QWidget *parent, const QString &objectName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    // Click focus only, so Tab and the Enter chain never stop on a read-only box.
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: #f1f3f6; }"));
    return edit;
}

// Line problems point into the grid, not at a header field, so they have no field name.
QString objectNameOf(DocumentProblem::Place place)
{
    using Place = DocumentProblem::Place;
    switch (place) {
    case Place::Partner:
        return QStringLiteral("partnerField");
    case Place::Type:
        return QStringLiteral("typeField");
    case Place::Way:
        return QStringLiteral("wayField");
    case Place::IssuingWarehouse:
        return QStringLiteral("issuingWarehouseField");
    case Place::Warehouse:
        return QStringLiteral("warehouseField");
    case Place::Department:
        return QStringLiteral("departmentField");
    case Place::Staff:
        return QStringLiteral("staffField");
    case Place::Line:
        break;
    }
    return QString();
}

} // namespace

TDocumentWindow::TDocumentWindow(AppContext &context, const DocumentKind &kind, QWidget *parent)
    : TMIDbase(parent), m_context(context), m_kind(kind)
{
    setWindowClass(m_kind.windowClass);
    setObjectName(m_kind.windowClass);
    setWindowTitle(m_kind.caption);
    setAccessibleName(m_kind.caption);

    // The model exists before the grid is built, because buildGrid hands it to the view and the
    // Enter chain reads its row count.
    lines = new LineGridModel(m_kind, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The toolbar and red label must exist before newadd, since setColour checks the colour
    // actions and shows the label.
    buildToolBar();
    layout->addWidget(toolBar);
    layout->addWidget(buildHeader());
    buildGrid();
    layout->addWidget(grid, 1);
    layout->addWidget(buildBottom());

    wireModel();
    // Registers this window as the receiver for the kind's picker key, the key the picker openers
    // set as the session's caller.
    m_context.session().pickers().add(m_kind.pickerKey, this, this);

    // The window opens on a new document.
    sh(QStringLiteral("2"));
    // Set after sh("2"), the state for a new document without audit or print.
    m_isNew = true;
    m_colourToggled = false;
    // A failure here leaves the window open with whatever was already set, after showing the
    // message.
    try {
        readKindSettings();
        newadd();
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
    // Outside the try: showwith catches its own layout-database error.
    showwith();
    resize(sizeHint());
}

TDocumentWindow::~TDocumentWindow() = default;

QSize TDocumentWindow::sizeHint() const
{
    return QSize(1020, 660);
}

// --- building ---------------------------------------------------------------------

void TDocumentWindow::buildToolBar()
{
    // Action order fixes the toolbar layout; the separator before 红字 is kept so it can be hidden
    // with them.
    toolBar = makeCommandToolBar(this);
    saveAction = addToolBarAction(toolBar, QStringLiteral("保存"), QStyle::SP_DialogSaveButton, QStringLiteral("saveAction"));
    newAction = addToolBarAction(toolBar, QStringLiteral("新增"), QStyle::SP_FileIcon, QStringLiteral("newAction"));
    toolBar->addSeparator();
    printAction = addToolBarAction(toolBar, QStringLiteral("打印"), QStyle::SP_DriveFDIcon, QStringLiteral("printAction"));
    previewAction = addToolBarAction(toolBar, QStringLiteral("预览"), QStyle::SP_FileDialogContentsView,
                                     QStringLiteral("previewAction"));
    templateAction = addToolBarAction(toolBar, QStringLiteral("模板"), QStyle::SP_FileDialogDetailedView,
                                      QStringLiteral("templateAction"));
    priceAction = addToolBarAction(toolBar, QStringLiteral("价格"), QStyle::SP_FileDialogInfoView, QStringLiteral("priceAction"));
    toolBar->addSeparator();
    auditAction = addToolBarAction(toolBar, QStringLiteral("审核"), QStyle::SP_DialogApplyButton, QStringLiteral("auditAction"));
    unauditAction = addToolBarAction(toolBar, QStringLiteral("反审核"), QStyle::SP_DialogResetButton,
                                     QStringLiteral("unauditAction"));
    toolBar->addSeparator();
    insertAction = addToolBarAction(toolBar, QStringLiteral("插入"), QStyle::SP_FileDialogNewFolder, QStringLiteral("insertAction"));
    deleteAction = addToolBarAction(toolBar, QStringLiteral("删除"), QStyle::SP_TrashIcon, QStringLiteral("deleteAction"));
    QAction *colourSeparator = toolBar->addSeparator();
    redAction = addToolBarAction(toolBar, QStringLiteral("红字"), QStyle::SP_CustomBase, QStringLiteral("redAction"));
    blueAction = addToolBarAction(toolBar, QStringLiteral("蓝字"), QStyle::SP_CustomBase, QStringLiteral("blueAction"));
    redAction->setIcon(colourIcon(QColor(0xd0, 0x1c, 0x1c), QStringLiteral("红")));
    blueAction->setIcon(colourIcon(QColor(0x1f, 0x5f, 0xbf), QStringLiteral("蓝")));
    // Checkable so setColour can mark the current colour; the pair is kept exclusive by setColour,
    // not by an action group.
    redAction->setCheckable(true);
    blueAction->setCheckable(true);
    toolBar->addSeparator();
    closeAction = addToolBarAction(toolBar, QStringLiteral("关闭"), QStyle::SP_DialogCloseButton, QStringLiteral("closeAction"));

    // Stock-take documents are always blue.
    if (!m_kind.hasColour) {
        redAction->setVisible(false);
        blueAction->setVisible(false);
        // The separator goes too, so no two separators meet.
        colourSeparator->setVisible(false);
    }
    // Nothing to print until a document is saved or loaded.
    setPrintAllowed(false);

    connect(saveAction, &QAction::triggered, this, &TDocumentWindow::save);
    connect(newAction, &QAction::triggered, this, &TDocumentWindow::newDocument);
    connect(priceAction, &QAction::triggered, this, &TDocumentWindow::openPriceSettings);
    connect(printAction, &QAction::triggered, this, &TDocumentWindow::printDocument);
    connect(previewAction, &QAction::triggered, this, &TDocumentWindow::previewDocument);
    connect(templateAction, &QAction::triggered, this, &TDocumentWindow::designTemplate);
    connect(auditAction, &QAction::triggered, this, &TDocumentWindow::audit);
    connect(unauditAction, &QAction::triggered, this, &TDocumentWindow::unaudit);
    connect(insertAction, &QAction::triggered, this, &TDocumentWindow::insertLine);
    connect(deleteAction, &QAction::triggered, this, &TDocumentWindow::deleteLine);
    connect(redAction, &QAction::triggered, this, &TDocumentWindow::pressRed);
    connect(blueAction, &QAction::triggered, this, &TDocumentWindow::pressBlue);
    // Closing through close() runs closeEvent, which asks to save.
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
}

QWidget *TDocumentWindow::buildHeader()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("headerPanel"));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("#headerPanel { background: #fbfcfe; border-bottom: 1px solid #c9d1dc; }"));

    titleLabel = new QLabel(m_kind.title, panel);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("QLabel { font-size: 22pt; font-weight: bold; color: #1d3557; letter-spacing: 6px; }"));

    redLabel = new QLabel(QStringLiteral("红字"), panel);
    redLabel->setObjectName(QStringLiteral("redLabel"));
    redLabel->setStyleSheet(QStringLiteral("QLabel { font-size: 20pt; font-weight: bold; color: #d00000; }"));
    redLabel->setAlignment(Qt::AlignCenter);
    redLabel->hide();

    hintLabel = new QLabel(QStringLiteral("提示：按F7弹出物料输入框"), panel);
    hintLabel->setObjectName(QStringLiteral("hintLabel"));
    hintLabel->setStyleSheet(QStringLiteral("QLabel { color: #5b6675; }"));
    // The save and close commands park the focus here, so that the field being edited is left first.
    hintLabel->setFocusPolicy(Qt::ClickFocus);

    // Columns 0 and 2 stretch alike so the title stays centred; column 2 keeps 160 pixels for the
    // red label.
    auto *titleRow = new QGridLayout;
    titleRow->addWidget(hintLabel, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    titleRow->addWidget(titleLabel, 0, 1);
    titleRow->addWidget(redLabel, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    titleRow->setColumnStretch(0, 1);
    titleRow->setColumnStretch(2, 1);
    titleRow->setColumnMinimumWidth(2, 160);

    // The form must exist before addField, which places labelled fields into it.
    m_headerForm = new QGridLayout;
    m_headerForm->setHorizontalSpacing(8);
    m_headerForm->setVerticalSpacing(6);

    using Place = DocumentProblem::Place;
    // The Enter order is the order the fields are created and placed in; only fields the kind has
    // join it.
    QList<QWidget *> enterOrder;
    if (m_kind.type)
        enterOrder << addTypeField(*m_kind.type, Place::Type, panel);
    if (m_kind.way)
        enterOrder << addTypeField(*m_kind.way, Place::Way, panel);
    if (m_kind.partner)
        enterOrder << addMasterField(*m_kind.partner, Place::Partner, panel);
    if (m_kind.hasNote) {
        noteEdit = new QLineEdit(panel);
        noteEdit->setObjectName(QStringLiteral("noteEdit"));
        noteEdit->setMaxLength(255);
        noteEdit->setMinimumWidth(180);
        noteEdit->setMaximumWidth(320);
        // Two fields per row: slot 3 gives row 1, caption in column 2 and the field in column 3;
        // columns 5 and 6 hold date and number.
        const int slot = m_headerFieldsPlaced++;
        m_headerForm->addWidget(captionFor(QStringLiteral("摘要："), noteEdit, panel), slot / 2, (slot % 2) * 2);
        m_headerForm->addWidget(noteEdit, slot / 2, (slot % 2) * 2 + 1);
        enterOrder << noteEdit;
    }
    if (m_kind.issuingWarehouse)
        enterOrder << addMasterField(*m_kind.issuingWarehouse, Place::IssuingWarehouse, panel);
    // Every kind has a receiving warehouse, and it is always the last header field in the Enter
    // order.
    enterOrder << addMasterField(m_kind.warehouse, Place::Warehouse, panel);

    dateEdit = new QDateEdit(panel);
    dateEdit->setObjectName(QStringLiteral("dateEdit"));
    dateEdit->setCalendarPopup(true);
    dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dateEdit->setMinimumWidth(130);
    billNoEdit = readOnlyEdit(panel, QStringLiteral("billNoEdit"));
    billNoEdit->setMinimumWidth(130);
    dateEdit->setMaximumWidth(170);
    billNoEdit->setMaximumWidth(170);
    m_headerForm->addWidget(captionFor(QStringLiteral("日期："), dateEdit, panel), 0, 5);
    m_headerForm->addWidget(dateEdit, 0, 6);
    // Transfers label the number 编号, all other kinds 编码.
    const QString numberLabel = m_kind.isTransfer() ? QStringLiteral("编号：") : QStringLiteral("编码：");
    m_headerForm->addWidget(captionFor(numberLabel, billNoEdit, panel), 1, 5);
    m_headerForm->addWidget(billNoEdit, 1, 6);
    // The fields keep a form's widths; what is left stays between them and the date.
    for (int column : {1, 3})
        m_headerForm->setColumnStretch(column, 2);
    // Column 4 is the gap between the fields and the date, at least 16 pixels.
    m_headerForm->setColumnMinimumWidth(4, 16);
    m_headerForm->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(14, 6, 14, 10);
    layout->setSpacing(6);
    layout->addLayout(titleRow);
    layout->addLayout(m_headerForm);

    enterOrder << nullptr; // the last field's Enter goes to the grid
    chainEnter(enterOrder);
    return panel;
}

QWidget *TDocumentWindow::buildBottom()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("bottomPanel"));
    panel->setStyleSheet(QStringLiteral("#bottomPanel { background: #fbfcfe; border-top: 1px solid #c9d1dc; }"));
    auto *form = new QGridLayout(panel);
    form->setContentsMargins(14, 8, 14, 8);
    form->setHorizontalSpacing(8);
    using Place = DocumentProblem::Place;

    // Puts a bottom field's caption in `column` and its field cell next to it.
    const auto place = [&](const HeaderField &field, int column) {
        form->addWidget(captionFor(field.master->label, field.field, panel), 0, column);
        form->addWidget(fieldCell(field, panel), 0, column + 1);
        form->setColumnStretch(column + 1, 2);
    };
    // The empty label keeps these two out of the header form; place() puts them here instead.
    HeaderField department;
    department.field = new CodeField(panel);
    department.place = Place::Department;
    department.master = DocumentKind::departmentField();
    // Department and staff go through addField, not addMasterField, whose default branch would
    // store them as the warehouse field.
    departmentField = addField(department, QString(), panel).field;
    HeaderField staff;
    staff.field = new CodeField(panel);
    staff.place = Place::Staff;
    staff.master = DocumentKind::staffField();
    staffField = addField(staff, QString(), panel).field;
    // The last two entries of m_fields are department and staff, appended just above.
    place(m_fields.at(m_fields.size() - 2), 0);
    place(m_fields.constLast(), 2);

    checkerEdit = readOnlyEdit(panel, QStringLiteral("checkerEdit"));
    makerEdit = readOnlyEdit(panel, QStringLiteral("makerEdit"));
    form->addWidget(captionFor(QStringLiteral("审核："), checkerEdit, panel), 0, 4);
    form->addWidget(checkerEdit, 0, 5);
    form->addWidget(captionFor(QStringLiteral("制单人："), makerEdit, panel), 0, 6);
    form->addWidget(makerEdit, 0, 7);
    checkerEdit->setMaximumWidth(160);
    makerEdit->setMaximumWidth(160);
    form->setColumnMinimumWidth(4, 80);
    // Column 8 takes the leftover width, keeping the fields to its left at their sizes.
    form->setColumnStretch(8, 1);

    // Enter in the department field moves to the staff field; the staff field is not chained
    // further.
    connect(departmentField, &CodeField::enterPressed, staffField, [this] { staffField->setFocus(Qt::TabFocusReason); });
    return panel;
}

void TDocumentWindow::buildGrid()
{
    grid = new LineGridView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAccessibleName(QStringLiteral("单据分录"));
    grid->setLineModel(lines);
    grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: #c7ced8; selection-background-color: #cfe3ff; "
                                       "selection-color: black; }"
                                       "QHeaderView::section { background: #e9edf3; border: 0px; border-right: 1px solid #c7ced8; "
                                       "border-bottom: 1px solid #c7ced8; padding: 3px; font-weight: bold; }"));
    connect(grid, &LineGridView::materialPickRequested, this, &TDocumentWindow::openMaterialPicker);
    connect(grid, &LineGridView::codeRefused, this,
            [this](const QString &message) { MessageService::information(this, message); });
    // Stock-take grids get a guard; warehouseChosen says 请选择仓库！ and focuses the warehouse field
    // when none is set.
    if (m_kind.isStockTake())
        grid->setEntryGuard([this] { return warehouseChosen(); });
}

CodeField *TDocumentWindow::addMasterField(const DocumentKind::MasterField &spec, DocumentProblem::Place place,
                                           QWidget *parent)
{
    HeaderField field;
    field.field = new CodeField(parent);
    field.place = place;
    field.master = spec;
    HeaderField &added = addField(field, spec.label, parent);
    // Any place other than partner or issuing warehouse is stored as the receiving warehouse.
    switch (place) {
    case DocumentProblem::Place::Partner:
        partnerField = added.field;
        break;
    case DocumentProblem::Place::IssuingWarehouse:
        issuingWarehouseField = added.field;
        break;
    default:
        warehouseField = added.field;
        break;
    }
    return added.field;
}

CodeField *TDocumentWindow::addTypeField(const DocumentKind::TypeField &spec, DocumentProblem::Place place, QWidget *parent)
{
    HeaderField field;
    field.field = new CodeField(parent);
    field.place = place;
    field.type = spec;
    HeaderField &added = addField(field, spec.label, parent);
    (place == DocumentProblem::Place::Type ? typeField : wayField) = added.field;
    return added.field;
}

// Wires a field's look-up and pickers; a non-empty label places it in the header form.
TDocumentWindow::HeaderField &TDocumentWindow::addField(HeaderField field, const QString &label, QWidget *parent)
{
    CodeField *edit = field.field;
    edit->setObjectName(objectNameOf(field.place));
    edit->setMinimumWidth(150);
    field.button = new QToolButton(parent);
    field.button->setText(QStringLiteral("…"));
    // The pick button never takes focus, so it does not break the Enter and Tab order.
    field.button->setFocusPolicy(Qt::NoFocus);
    field.button->setCursor(Qt::PointingHandCursor);

    if (field.master) {
        // Copied so the lambdas keep their own spec.
        const DocumentKind::MasterField spec = *field.master;
        field.button->setAccessibleName(QStringLiteral("选择") + QString(spec.label).remove(QStringLiteral("：")));
        // Each lookup opens a CodeLookup on the business database as it is at call time.
        edit->setLookup([this, table = spec.table](const QString &code) {
            return CodeLookup(m_context.data().businessDatabase()).master(table, code);
        });
        connect(edit, &CodeField::pickRequested, this, [this, edit, spec] {
            // The typed text is settled before the picker opens; the mode is "e" from the field's
            // request and "b" from the button, unless the spec fixes one.
            edit->settle();
            openMasterPicker(spec, QStringLiteral("e"));
        });
        connect(field.button, &QToolButton::clicked, this, [this, edit, spec] {
            edit->settle();
            openMasterPicker(spec, QStringLiteral("b"));
        });
    } else {
        // A field without a master spec is taken to carry a type spec.
        const DocumentKind::TypeField spec = *field.type;
        field.button->setAccessibleName(QStringLiteral("选择") + spec.caption);
        edit->setLookup([this, list = spec.list](const QString &code) {
            return CodeLookup(m_context.data().businessDatabase()).businessType(list, code);
        });
        connect(edit, &CodeField::pickRequested, this, [this, edit, spec] {
            edit->settle();
            openTypePicker(spec);
        });
        connect(field.button, &QToolButton::clicked, this, [this, edit, spec] {
            edit->settle();
            openTypePicker(spec);
        });
    }
    m_fields.append(field);
    // A reference into m_fields: callers use it at once, before another append.
    HeaderField &added = m_fields.last();
    if (!label.isEmpty()) {
        const int slot = m_headerFieldsPlaced++;
        m_headerForm->addWidget(captionFor(label, edit, parent), slot / 2, (slot % 2) * 2);
        m_headerForm->addWidget(fieldCell(added, parent), slot / 2, (slot % 2) * 2 + 1);
    }
    return added;
}

QWidget *TDocumentWindow::fieldCell(const HeaderField &field, QWidget *parent) const
{
    auto *cell = new QWidget(parent);
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The field and its button are moved into one cell so they sit together in the grid layout.
    field.field->setParent(cell);
    field.button->setParent(cell);
    row->addWidget(field.field, 1);
    row->addWidget(field.button);
    cell->setMaximumWidth(320);
    return cell;
}

void TDocumentWindow::chainEnter(const QList<QWidget *> &order)
{
    // Each widget's Enter moves to the next one; a null next means the grid, which is why the
    // header's list ends with nullptr.
    for (int at = 0; at + 1 < order.size(); ++at) {
        QWidget *from = order.at(at);
        QWidget *to = order.at(at + 1);
        const auto next = [this, to] {
            if (to) {
                to->setFocus(Qt::TabFocusReason);
                return;
            }
            grid->setFocus(Qt::TabFocusReason);
            const QModelIndex current = grid->currentIndex();
            // Back on the current row if it holds data, else row 0, always at the code column:
            // from the row past the data, Enter lands on row 0.
            grid->moveTo(current.isValid() && current.row() < lines->dataRowCount() ? current.row() : 0,
                         lines->columns().code);
        };
        // CodeFields chain through enterPressed, plain line edits (the note) through
        // returnPressed; other widgets are not chained.
        if (auto *field = qobject_cast<CodeField *>(from))
            connect(field, &CodeField::enterPressed, this, next);
        else if (auto *edit = qobject_cast<QLineEdit *>(from))
            connect(edit, &QLineEdit::returnPressed, this, next);
    }
}

void TDocumentWindow::wireModel()
{
    // Every service builds its store or lookup per call, so it reads current data and settings.
    LineGridModel::Services services;
    services.material = [this](const QString &code) {
        return CodeLookup(m_context.data().businessDatabase()).material(code);
    };
    // A transfer's goods leave at the issuing warehouse's price; the engine
    // falls back on the receiving one.
    const auto priceFrom = [this](bool cost) {
        return [this, cost](int itemId) {
            const PriceEngine engine(m_context.data().businessDatabase());
            // Example: a transfer from A to B asks for A's price with B as fallback; other kinds
            // ask for their warehouse with fallback 0.
            const int warehouse = warehouseIdOf(issuingWarehouseField ? issuingWarehouseField : warehouseField);
            const int fallback = issuingWarehouseField ? warehouseIdOf(warehouseField) : 0;
            return cost ? engine.getcbprice(m_kind.code, itemId, warehouse, fallback)
                        : engine.getprice(m_kind.code, itemId, warehouse, fallback);
        };
    };
    // An absent settings row gives an empty source.
    services.priceSource = [this] {
        const std::optional<DocumentSettingsStore::KindSettings> settings =
            DocumentSettingsStore(m_context.data().businessDatabase()).forKind(m_kind.code);
        return settings ? settings->slly : QString();
    };
    services.price = priceFrom(false);
    services.costPrice = priceFrom(true);
    // The lock flags are read again on each call, so changed settings apply without reopening the
    // window.
    services.priceChangeable = [this] { return DocumentSettingsStore(m_context.data().businessDatabase()).getdjxg(m_kind.code); };
    services.costPriceChangeable = [this] {
        return DocumentSettingsStore(m_context.data().businessDatabase()).getcbdjxg(m_kind.code);
    };
    lines->setServices(std::move(services));

    connect(lines, &LineGridModel::inputRefused, this,
            [this](int, int, const QString &message) { MessageService::information(this, message); });
    connect(lines, &LineGridModel::priceNeedsWarehouse, this,
            [this](const QString &message) { MessageService::information(this, message); });
    connect(lines, &LineGridModel::databaseFailed, this, &TDocumentWindow::showDatabaseError);
}

// --- life cycle ---------------------------------------------------------------------

void TDocumentWindow::showEvent(QShowEvent *event)
{
    TMIDbase::showEvent(event);
    // Only the first show parks the focus; later shows keep where the user was.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Nothing is being edited when the window opens.
    hintLabel->setFocus(Qt::OtherFocusReason);
}

void TDocumentWindow::closeEvent(QCloseEvent *event)
{
    // Widths are saved before the question, so even a cancelled close writes them.
    updatewith();
    m_context.session().setPickerCaller(QStringLiteral("jcwl"));
    // Pending grid and field edits are committed first so that they count as changes.
    finishEditing();
    // An audited document never asks; a loaded one compares with its snapshot, which includes the
    // colour; a new one counts header text and lines.
    const bool changed = !isAudited()
                         && ((m_isNew ? changedj(QStringLiteral("pdnew")) : changedj(QStringLiteral("pdload")))
                             || lines->lineChanged());
    if (changed) {
        switch (MessageService::question(this, SaveQuestion, QuestionCaption, MessageService::Choices::YesNoCancel)) {
        case MessageService::Answer::Yes:
            save();
            // 11 is set only by saveSucceeded; a refused or failed save leaves 1 and the window
            // stays open.
            if (m_saveResult != 11) {
                event->ignore();
                return;
            }
            break;
        case MessageService::Answer::No:
            break;
        default:
            event->ignore();
            return;
        }
    }
    // Once the window is closing, no field looks codes up any more.
    for (const HeaderField &field : std::as_const(m_fields))
        field.field->setLookupEnabled(false);
    TMIDbase::closeEvent(event);
}

// Passes the source and the two manual-change flags; with no row the model gets three empty
// strings. Can throw DatabaseError, which callers catch.
void TDocumentWindow::readKindSettings()
{
    const std::optional<DocumentSettingsStore::KindSettings> settings =
        DocumentSettingsStore(m_context.data().businessDatabase()).forKind(m_kind.code);
    if (settings)
        lines->setKindSettings(settings->slly, settings->djxg, settings->cbdjxg);
    else
        lines->setKindSettings(QString(), QString(), QString());
}

void TDocumentWindow::showwith()
{
    QList<int> widths;
    try {
        // On failure the list stays empty and every column gets its default width.
        widths = ColumnLayoutStore(m_context.data().layoutDatabase(), m_kind).widths();
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
    const LineGridModel::Columns &columns = lines->columns();
    for (int column = 0; column < columns.count; ++column) {
        // Columns the model marks hidden are always hidden, whatever the stored width.
        if (columns.hidden.contains(column)) {
            grid->setColumnHidden(column, true);
            continue;
        }
        // A stored 0 hides the column; a missing or negative width uses the default: widths [44,
        // 0] hide column 1 and leave column 2 at its default.
        const int stored = column < widths.size() ? widths.at(column) : -1;
        grid->setColumnHidden(column, stored == 0);
        grid->setColumnWidth(column, stored > 0 ? stored : defaultWidth(columns, column));
    }
}

void TDocumentWindow::updatewith()
{
    // The last shown column fills the grid's width: its stored width stays.
    int stretched = -1;
    // Finds the last visible column.
    for (int column = 0; column < lines->columns().count; ++column) {
        if (!grid->isColumnHidden(column))
            stretched = column;
    }
    QList<int> widths;
    for (int column = 0; column < lines->columns().count; ++column)
        widths << (grid->isColumnHidden(column) || column == stretched ? 0 : grid->columnWidth(column));
    try {
        ColumnLayoutStore(m_context.data().layoutDatabase(), m_kind).saveWidths(widths);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

// --- the document ---------------------------------------------------------------------

void TDocumentWindow::newadd()
{
    // A new document starts blue, made by the current user, dated today.
    setColour(false);
    const UserRecord &user = m_context.session().currentUser();
    m_makerId = user.id;
    makerEdit->setText(user.code);
    dateEdit->setDate(QDate::currentDate());
    newaddnum();
}

void TDocumentWindow::newaddnum()
{
    // The store supplies the next bill number for this kind; it can throw.
    billNoEdit->setText(DocumentStore(m_context.data().businessDatabase()).nextBillNo(m_kind));
}

// Clears only the header fields and note; date, number and maker are set by the callers.
void TDocumentWindow::advclear()
{
    for (const HeaderField &field : std::as_const(m_fields))
        field.field->clearRecord();
    if (noteEdit)
        noteEdit->clear();
}

bool TDocumentWindow::loaddj(int documentId)
{
    StoredDocument stored;
    try {
        stored = DocumentStore(m_context.data().businessDatabase()).load(documentId);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
        return false;
    }
    // Id 0 means the document is gone; nothing on screen has changed yet.
    if (stored.id == 0) {
        MessageService::information(this, QStringLiteral("该单据已不存在！"));
        return false;
    }
    // Any open cell editor is dropped so its text does not land in the loaded lines.
    grid->abandonEdit();
    m_documentId = stored.id;
    const DocumentDraft &draft = stored.draft;
    // Skips fields this kind lacks.
    const auto show = [](CodeField *field, const QString &code, const QString &name) {
        if (field)
            field->setRecord(code, name);
    };
    show(partnerField, draft.partnerCode, stored.partnerName);
    show(typeField, draft.typeCode, stored.typeName);
    show(wayField, draft.wayCode, stored.wayName);
    show(issuingWarehouseField, draft.issuingWarehouseCode, stored.issuingWarehouseName);
    show(warehouseField, draft.warehouseCode, stored.warehouseName);
    show(departmentField, draft.departmentCode, stored.departmentName);
    show(staffField, draft.staffCode, stored.staffName);
    if (noteEdit)
        noteEdit->setText(draft.note);
    dateEdit->setDate(draft.date);
    m_checkerId = stored.checkerId;
    checkerEdit->setText(stored.checkerCode);
    m_makerId = draft.makerId;
    makerEdit->setText(stored.makerCode);
    billNoEdit->setText(draft.billNo);
    // Red only for kinds with colour whose stored rob is -1.
    setColour(m_kind.hasColour && draft.rob == -1);

    lines->load(draft.lines);
    grid->scrollToTop();

    // The snapshot is taken after every field is filled, so pdload compares against the loaded
    // state.
    changedj(QStringLiteral("load"));
    m_isNew = false;
    m_colourToggled = false;
    lines->resetLineChanged();

    // "5" allows printing and parks the focus; then "1" locks an audited document and "0" leaves
    // it editable with audit enabled; setperms runs last because sh only widens from the base
    // state.
    sh(QStringLiteral("5"));
    // A checker code alone also counts as audited here, besides a positive checker id.
    sh(stored.isAudited() || !stored.checkerCode.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    setperms();
    return true;
}

DocumentDraft TDocumentWindow::draft() const
{
    DocumentDraft draft;
    draft.kind = m_kind.code;
    draft.billNo = billNoEdit->text().trimmed();
    draft.date = dateEdit->date();
    // rob is -1 for red and 1 for blue.
    draft.rob = m_red ? -1 : 1;
    const auto code = [](const CodeField *field) { return field ? field->currentCode() : QString(); };
    draft.partnerCode = code(partnerField);
    draft.typeCode = code(typeField);
    draft.wayCode = code(wayField);
    draft.issuingWarehouseCode = code(issuingWarehouseField);
    draft.warehouseCode = code(warehouseField);
    draft.departmentCode = code(departmentField);
    draft.staffCode = code(staffField);
    draft.note = noteEdit ? noteEdit->text() : QString();
    draft.makerId = m_makerId;
    draft.lines = lines->lines();
    return draft;
}

// Everything the header holds but the bill number and maker, with the date in ISO form and the
// colour as rob; lines are tracked by lineChanged.
QStringList TDocumentWindow::headerSnapshot() const
{
    const DocumentDraft now = draft();
    return {now.partnerCode,      now.typeCode,   now.wayCode,
            now.note,             now.issuingWarehouseCode, now.warehouseCode,
            now.departmentCode,   now.staffCode,  now.date.toString(Qt::ISODate),
            QString::number(now.rob)};
}

// True when any header field has text or a code, or the note has text; the date and colour do not
// count.
bool TDocumentWindow::headerFilled() const
{
    for (const HeaderField &field : m_fields) {
        if (!field.field->text().trimmed().isEmpty() || !field.field->code().isEmpty())
            return true;
    }
    return noteEdit && !noteEdit->text().trimmed().isEmpty();
}

// "load" retakes the snapshot and returns false; "pdload" compares header and lines; "pdnew" asks
// whether the header is filled; any other mode gives false.
bool TDocumentWindow::changedj(const QString &mode)
{
    if (mode == QLatin1String("load")) {
        m_snapshot = headerSnapshot();
        return false;
    }
    if (mode == QLatin1String("pdload"))
        return headerSnapshot() != m_snapshot || lines->lineChanged();
    if (mode == QLatin1String("pdnew"))
        return headerFilled();
    return false;
}

// --- control states -------------------------------------------------------------------

void TDocumentWindow::setHeaderEnabled(bool enabled)
{
    dateEdit->setEnabled(enabled);
    if (noteEdit)
        noteEdit->setEnabled(enabled);
    for (const HeaderField &field : std::as_const(m_fields)) {
        field.field->setEnabled(enabled);
        field.button->setEnabled(enabled);
    }
}

void TDocumentWindow::setPrintAllowed(bool allowed)
{
    m_printAllowed = allowed;
    // m_printAllowed is checked again by the print commands themselves.
    for (QAction *action : {printAction, previewAction, templateAction})
        action->setEnabled(allowed);
}

void TDocumentWindow::syncGridEditing()
{
    const bool allowed = saveAction->isEnabled();
    // An open editor is dropped, not committed, when editing is locked.
    if (!allowed)
        grid->abandonEdit();
    lines->setEditingAllowed(allowed);
}

// "0" loaded and editable, "1" audited and locked, "2" new, "3" just saved (audit, colours and
// print on, editing untouched), "5" print on; the two-digit codes only disable, so they follow a
// base state.
void TDocumentWindow::sh(const QString &state)
{
    const auto editing = [this](bool enabled) {
        setHeaderEnabled(enabled);
        for (QAction *action : {insertAction, deleteAction, saveAction, redAction, blueAction})
            action->setEnabled(enabled);
    };
    if (state == QLatin1String("0")) {
        editing(true);
        auditAction->setEnabled(true);
        unauditAction->setEnabled(false);
    } else if (state == QLatin1String("1")) {
        editing(false);
        auditAction->setEnabled(false);
        unauditAction->setEnabled(true);
    } else if (state == QLatin1String("2")) {
        editing(true);
        auditAction->setEnabled(false);
        unauditAction->setEnabled(false);
        setPrintAllowed(false);
    } else if (state == QLatin1String("3")) {
        auditAction->setEnabled(true);
        redAction->setEnabled(true);
        blueAction->setEnabled(true);
        setPrintAllowed(true);
    } else if (state == QLatin1String("5")) {
        setPrintAllowed(true);
        hintLabel->setFocus(Qt::OtherFocusReason);
    } else if (state == QLatin1String("02")) {
        editing(false);
    } else if (state == QLatin1String("04")) {
        newAction->setEnabled(false);
    } else if (state == QLatin1String("07")) {
        setPrintAllowed(false);
    } else if (state == QLatin1String("06")) {
        auditAction->setEnabled(false);
        unauditAction->setEnabled(false);
    }
    syncGridEditing();
}

bool TDocumentWindow::hasPermission(const QString &permission) const
{
    return PermissionStore(m_context.data().businessDatabase()).has(m_context.session().currentUser().id, permission);
}

void TDocumentWindow::setperms()
{
    try {
        // Missing permission 2 locks editing, 4 disables 新增, 7 printing, and 6 both audit actions.
        if (!hasPermission(m_kind.permissionText(2)))
            sh(QStringLiteral("02"));
        if (!hasPermission(m_kind.permissionText(4)))
            sh(QStringLiteral("04"));
        if (!hasPermission(m_kind.permissionText(7)))
            sh(QStringLiteral("07"));
        if (!hasPermission(m_kind.permissionText(6)))
            sh(QStringLiteral("06"));
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

// --- commands -------------------------------------------------------------------------

void TDocumentWindow::finishEditing()
{
    grid->commitEdit();
    for (const HeaderField &field : std::as_const(m_fields))
        field.field->settle();
    // Focus moves off the edited widget so its edit is finished too.
    hintLabel->setFocus(Qt::OtherFocusReason);
}

void TDocumentWindow::save()
{
    finishEditing();
    // Marked not saved; only saveSucceeded changes it to 11.
    m_saveResult = 1;
    if (m_isNew)
        saveNew();
    else if (changedj(QStringLiteral("pdload")))
        rewrite();
    else
        MessageService::information(this, QStringLiteral("数据未变无需保存！"));
}

bool TDocumentWindow::passesChecks(const DocumentDraft &document, DocumentValidator::Mode mode)
{
    try {
        const std::optional<DocumentProblem> problem =
            DocumentValidator(m_context.data().businessDatabase(), m_kind).check(document, mode);
        if (!problem)
            return true;
        showProblem(*problem);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
    return false;
}

void TDocumentWindow::saveNew()
{
    QSqlDatabase db = m_context.data().businessDatabase();
    const DocumentDraft document = draft();
    if (!passesChecks(document, DocumentValidator::Mode::NewDocument))
        return;
    try {
        // The store assigns the id and bill number, which may differ from the number shown.
        const DocumentStore::Saved saved = DocumentStore(db).save(m_kind, document);
        m_documentId = saved.id;
        billNoEdit->setText(saved.billNo);
    } catch (const DatabaseError &) {
        // The user sees the fixed save-failed text, not the database message.
        MessageService::error(this, SaveFailed);
        return;
    }
    saveSucceeded(m_kind.savedMessage);
}

void TDocumentWindow::rewrite()
{
    QSqlDatabase db = m_context.data().businessDatabase();
    const DocumentDraft document = draft();
    if (!passesChecks(document, DocumentValidator::Mode::Rewrite))
        return;
    try {
        // A false result means the stored document is already audited.
        if (!DocumentStore(db).update(m_kind, m_documentId, document)) {
            MessageService::information(this, QStringLiteral("已经审核！"));
            return;
        }
    } catch (const DatabaseError &) {
        MessageService::error(this, SaveFailed);
        return;
    }
    saveSucceeded(m_kind.updatedMessage);
}

void TDocumentWindow::saveSucceeded(const QString &message)
{
    // The saved state becomes the new snapshot, so the same values count as unchanged.
    changedj(QStringLiteral("load"));
    m_isNew = false;
    m_colourToggled = false;
    lines->resetLineChanged();
    MessageService::information(this, message);
    // sh("3") then setperms, so permissions still limit what the save enabled.
    sh(QStringLiteral("3"));
    m_saveResult = 11;
    setperms();
}

CodeField *TDocumentWindow::fieldFor(DocumentProblem::Place place) const
{
    for (const HeaderField &field : m_fields) {
        if (field.place == place)
            return field.field;
    }
    return nullptr;
}

void TDocumentWindow::showProblem(const DocumentProblem &problem)
{
    MessageService::information(this, problem.message);
    if (problem.place == DocumentProblem::Place::Line) {
        grid->setFocus(Qt::OtherFocusReason);
        grid->moveTo(std::max(problem.line - 1, 0), problem.column);
        return;
    }
    CodeField *field = fieldFor(problem.place);
    if (!field)
        return;
    // A problem may ask that the bad value be cleared before the field gets focus.
    if (problem.clearsField)
        field->clearRecord();
    field->setFocus(Qt::OtherFocusReason);
}

bool TDocumentWindow::isAudited() const
{
    // A new document is never audited, whatever m_checkerId holds.
    return !m_isNew && m_checkerId > 0;
}

bool TDocumentWindow::askToSave()
{
    // An audited document cannot be written: there is nothing to ask.
    if (isAudited())
        return true;
    // Lines typed into a new document count too: dropping them unasked would lose work.
    const bool changed = m_isNew ? changedj(QStringLiteral("pdnew")) || lines->lineChanged()
                                 : changedj(QStringLiteral("pdload"));
    // Switching colour alone is enough to ask.
    if (!changed && !m_colourToggled)
        return true;
    // Cancel, and a save the checks refused, keep the document on the screen.
    switch (MessageService::question(this, SaveQuestion, QuestionCaption, MessageService::Choices::YesNoCancel)) {
    case MessageService::Answer::Yes:
        save();
        // A stored document turned red and back again has nothing to write.
        return m_saveResult == 11 || (!m_isNew && !changedj(QStringLiteral("pdload")));
    case MessageService::Answer::No:
        return true;
    default:
        return false;
    }
}

void TDocumentWindow::newDocument()
{
    finishEditing();
    if (!askToSave())
        return;
    startNewDocument();
}

void TDocumentWindow::startNewDocument()
{
    // The open edit is dropped before the lines are cleared, and again once the current cell is
    // moved to row 0's code column.
    grid->abandonEdit();
    lines->clearAll();
    lines->resetLineChanged();
    grid->setCurrentIndex(lines->index(0, lines->columns().code));
    grid->abandonEdit();
    const UserRecord &user = m_context.session().currentUser();
    m_makerId = user.id;
    makerEdit->setText(user.code);
    m_checkerId = 0;
    checkerEdit->clear();
    dateEdit->setDate(QDate::currentDate());
    advclear();
    try {
        // A failed number leaves the rest of the new document set up.
        newaddnum();
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
    m_documentId = 0;
    sh(QStringLiteral("2"));
    m_isNew = true;
    m_colourToggled = false;
    hintLabel->setFocus(Qt::OtherFocusReason);
}

void TDocumentWindow::audit()
{
    // Only a stored document, and only when audit is enabled, so disabled states also block
    // keyboard or other callers.
    if (m_documentId <= 0 || !auditAction->isEnabled())
        return;
    finishEditing();
    // What gets audited is what is stored: unsaved changes are saved first or dropped.
    if (changedj(QStringLiteral("pdload"))) {
        switch (MessageService::question(this, SaveQuestion, QuestionCaption, MessageService::Choices::YesNoCancel)) {
        case MessageService::Answer::Yes:
            save();
            if (m_saveResult != 11)
                return;
            break;
        case MessageService::Answer::No:
            // 否 reloads the stored document, dropping the edits; if it can no longer be loaded
            // nothing is audited.
            if (!loaddj(m_documentId))
                return;
            break;
        default:
            return;
        }
    }
    const UserRecord &user = m_context.session().currentUser();
    try {
        // A false result means another audit got there first.
        if (!DocumentStore(m_context.data().businessDatabase()).audit(m_documentId, user.id)) {
            MessageService::information(this, QStringLiteral("已经审核！"));
            return;
        }
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
        return;
    }
    m_checkerId = user.id;
    checkerEdit->setText(user.code);
    // sh("1") locks editing and the grid; setperms then applies the user's limits.
    sh(QStringLiteral("1"));
    setperms();
}

void TDocumentWindow::unaudit()
{
    // No save question: an audited document cannot have been edited.
    if (m_documentId <= 0 || !unauditAction->isEnabled())
        return;
    try {
        DocumentStore(m_context.data().businessDatabase()).unaudit(m_documentId);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
        return;
    }
    m_checkerId = 0;
    checkerEdit->clear();
    sh(QStringLiteral("0"));
    setperms();
}

void TDocumentWindow::insertLine()
{
    if (!insertAction->isEnabled())
        return;
    grid->commitEdit();
    const QModelIndex current = grid->currentIndex();
    // The row is clamped to the data: with 3 data rows and the cursor on row 5, the new line goes
    // in at row 3.
    const int row = current.isValid() ? std::min(current.row(), lines->dataRowCount()) : 0;
    lines->insertRowAbove(row);
    grid->setFocus(Qt::OtherFocusReason);
    grid->moveTo(row, lines->columns().code);
}

void TDocumentWindow::deleteLine()
{
    if (!deleteAction->isEnabled())
        return;
    const QModelIndex current = grid->currentIndex();
    // Only data rows can be removed.
    if (!current.isValid() || current.row() >= lines->dataRowCount())
        return;
    const int row = current.row();
    grid->abandonEdit();
    lines->removeRow(row);
    grid->setFocus(Qt::OtherFocusReason);
    // Stays on the same row, or the new last one: deleting row 2 of 3 moves to row 1.
    grid->moveTo(std::min(row, lines->dataRowCount() - 1), current.column());
}

// Keeps the flag, both checked states, the red label and the model's colour in step.
void TDocumentWindow::setColour(bool red)
{
    m_red = red;
    redAction->setChecked(red);
    blueAction->setChecked(!red);
    redLabel->setVisible(red);
    lines->setRed(red);
}

void TDocumentWindow::pressRed()
{
    setColour(true);
    // Marks the switch so askToSave asks even when nothing else changed; enterRed does not mark
    // it.
    m_colourToggled = true;
}

void TDocumentWindow::enterRed()
{
    setColour(true);
}

void TDocumentWindow::pressBlue()
{
    setColour(false);
    m_colourToggled = true;
}

void TDocumentWindow::openPriceSettings()
{
    // Settings are read again only when the dialog was actually shown.
    if (!Tdjsz::openOnTab(m_context, this, m_kind.settingsTab))
        return;
    // The rules may have changed: the grid locks and shades by them from now on.
    try {
        readKindSettings();
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

// --- printing -----------------------------------------------------------------------------

void TDocumentWindow::printDocument()
{
    // Printing needs both the allowed state and a stored id.
    if (m_printAllowed && m_documentId > 0)
        DocumentPrinter(m_context, this).print({m_documentId, m_kind.code}, DocumentPrinter::Caller::DocumentWindow);
}

void TDocumentWindow::previewDocument()
{
    if (m_printAllowed && m_documentId > 0)
        DocumentPrinter(m_context, this)
            .preview({m_documentId, m_kind.code}, DocumentPrinter::Caller::DocumentWindow, m_kind.previewNeedsTemplate);
}

void TDocumentWindow::designTemplate()
{
    if (m_printAllowed && m_documentId > 0)
        DocumentPrinter(m_context, this).design({m_documentId, m_kind.code});
}

// --- pickers -----------------------------------------------------------------------------

void TDocumentWindow::openChildWindow(const QString &windowClass)
{
    // Inside the main window the child opens there; otherwise it is a top-level window deleted on
    // close, and an unknown class opens nothing.
    if (Tmain *main = Tmain::instance()) {
        main->openchild(windowClass);
        return;
    }
    // Outside the main window (a tool, a test) the picker is a window of its own.
    TMIDbase *child = WindowRegistry::instance().createChild(windowClass, m_context);
    if (!child)
        return;
    child->setWindowClass(windowClass);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
}

void TDocumentWindow::openMasterPicker(const DocumentKind::MasterField &spec, const QString &mode)
{
    Session &session = m_context.session();
    // The caller and mode are set before the picker opens; a spec's fixed mode overrides the one
    // asked for.
    session.setPickerCaller(m_kind.pickerKey);
    session.setPickerMode(spec.fixedPickerMode.isEmpty() ? mode : spec.fixedPickerMode);
    openChildWindow(spec.pickerWindow);
}

void TDocumentWindow::openTypePicker(const DocumentKind::TypeField &spec)
{
    m_context.session().setPickerCaller(m_kind.pickerKey);
    Tywlx::shared(m_context, this)->openList(spec.list, spec.caption);
}

void TDocumentWindow::openMaterialPicker()
{
    m_context.session().setPickerCaller(m_kind.pickerKey);
    openChildWindow(QStringLiteral("Tjcwl"));
}

void TDocumentWindow::bringToFront()
{
    // Inside the MDI area the main window brings the window forward by its class; on its own it is
    // raised and activated.
    if (Tmain *main = Tmain::instance(); main && qobject_cast<QMdiSubWindow *>(parentWidget())) {
        main->openchild(windowClass());
        return;
    }
    if (isWindow()) {
        raise();
        activateWindow();
    }
}

QString TDocumentWindow::callerCaption() const
{
    return windowTitle();
}

void TDocumentWindow::receivePick(const Pick &pick)
{
    using Target = PickerReceiver::Target;
    // Materials go to the grid; every other target maps to a header or bottom field.
    if (pick.target == Target::MaterialLine) {
        receiveMaterial(pick.number);
        return;
    }
    CodeField *field = nullptr;
    switch (pick.target) {
    case Target::BusinessType:
        field = typeField;
        break;
    case Target::BusinessWay:
        field = wayField;
        break;
    case Target::Department:
        field = departmentField;
        break;
    case Target::Staff:
        field = staffField;
        break;
    case Target::IssuingWarehouse:
        field = issuingWarehouseField;
        break;
    default:
        // Partner and warehouse are matched by the kind's own targets, the partner first.
        if (m_kind.partner && m_kind.partner->target == pick.target)
            field = partnerField;
        else if (m_kind.warehouse.target == pick.target)
            field = warehouseField;
        break;
    }
    // A disabled field, as on an audited document, ignores the pick.
    if (!field || !field->isEnabled())
        return;
    bringToFront();
    // A pick that writes no code only moves the focus.
    if (pick.writesCode)
        field->setPickedCode(pick.number);
    field->setFocus(Qt::OtherFocusReason);
}

void TDocumentWindow::receiveMaterial(const QString &code)
{
    bringToFront();
    const QModelIndex current = grid->currentIndex();
    // The current data row, else the last row the grid moved to, else row 0.
    int row = current.isValid() && current.row() < lines->dataRowCount() ? current.row() : grid->lastMovedRow();
    if (row < 0)
        row = 0;
    grid->abandonEdit();
    // A refused material changes nothing and leaves the focus where it is.
    if (!lines->pickMaterial(row, code))
        return;
    grid->setFocus(Qt::OtherFocusReason);
    grid->moveTo(row, grid->entryColumn());
}

// --- helpers -------------------------------------------------------------------------------

int TDocumentWindow::warehouseIdOf(const CodeField *field) const
{
    // 0, the engine's "no warehouse", for a missing field, an empty code or a code not found among
    // warehouses.
    if (!field || field->currentCode().isEmpty())
        return 0;
    const std::optional<CodeLookup::Record> found =
        CodeLookup(m_context.data().businessDatabase()).master(QStringLiteral("ta_lb_ck"), field->currentCode());
    return found ? found->itemId : 0;
}

bool TDocumentWindow::warehouseChosen()
{
    if (!warehouseField->currentCode().isEmpty())
        return true;
    MessageService::information(this, QStringLiteral("请选择仓库！"));
    warehouseField->setFocus(Qt::OtherFocusReason);
    return false;
}

void TDocumentWindow::showDatabaseError(const QString &message)
{
    MessageService::error(this, message);
}
