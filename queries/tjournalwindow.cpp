/*
 * Shows a journal of documents in an MDI child. A LazyTableModel reads the rows in chunks, a
 * JournalGridModel presents them, and a FrozenColumnsView draws them with one JournalGridDelegate
 * per view, while JournalTotalsReader reads the column sums separately for the footer. lkcxid
 * takes a request from the criteria dialog and builds the statement. runList reloads it, reapplies
 * the column layout and keeps the wanted row in m_pendingRow until enough rows have arrived to
 * select it. xsbqx enables delete, add and print from the user's permissions, and the row commands
 * block until their row has been read.
 */
#include "queries/tjournalwindow.h"

#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/lazytablemodel.h"
#include "data/numbertext.h"
#include "documents/documentkind.h"
#include "documents/documentstore.h"
#include "documents/tdocumentwindow.h"
#include "queries/frozencolumnsview.h"
#include "queries/journalfooter.h"
#include "queries/journalgriddelegate.h"
#include "queries/journalgridmodel.h"
#include "queries/journalstatement.h"
#include "queries/journaltotalsreader.h"
#include "shell/appcontext.h"
#include "shell/commanddispatcher.h"
#include "shell/permissionstore.h"
#include "shell/tmain.h"
#include "widgets/toolbaraction.h"
#include "widgets/messageservice.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString QuestionCaption = QStringLiteral("启衡仓库");
const QString FooterCaption = QStringLiteral("     合   计");
// The light rule leaves the first columns alone.
constexpr int UnruledLeadingColumns = 3;

QIcon printerIcon()
{
    // The icon is drawn on 44 by 44 pixels in a space scaled by 2. With a device pixel ratio of 2
    // it shows as a 22-unit icon that stays sharp on high-density screens.
    QPixmap pixmap(44, 44);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    p.setPen(QPen(QColor(0x44, 0x4c, 0x58), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 2.5, 10, 7));
    p.setBrush(QColor(0x8f, 0x9b, 0xab));
    p.drawRoundedRect(QRectF(2.5, 8.5, 17, 8), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 13.5, 10, 6));
    p.drawLine(QPointF(8, 16), QPointF(14, 16));
    p.end();
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

JournalGridModel::Format formatOf(JournalStatement::ValueType type)
{
    // Text and Code columns both fall through to Plain.
    switch (type) {
    case JournalStatement::ValueType::Date:
        return JournalGridModel::Format::Date;
    case JournalStatement::ValueType::Number:
        return JournalGridModel::Format::Number;
    case JournalStatement::ValueType::Integer:
        return JournalGridModel::Format::Integer;
    case JournalStatement::ValueType::Text:
    case JournalStatement::ValueType::Code:
        break;
    }
    return JournalGridModel::Format::Plain;
}

} // namespace

TJournalWindow::TJournalWindow(AppContext &context, const JournalFamily &family, QWidget *parent)
    : TMIDbase(parent), m_context(context), m_family(family)
{
    setWindowClass(m_family.listClass);
    setObjectName(m_family.listClass);
    setWindowTitle(m_family.listCaption);
    setAccessibleName(m_family.listCaption);

    // Construction order matters here. The models come first, and buildToolBar must run before
    // xsbqx, which enables its actions. buildGrid creates footer, which applyLayout uses.
    m_list = new LazyTableModel(m_context.data().config(), this);
    m_gridModel = new JournalGridModel(this);
    m_gridModel->setList(m_list);
    m_totals = new JournalTotalsReader(m_context.data().config(), this);
    // Coming back to the window reruns the list and keeps the current row and column widths.
    connect(this, &TMIDbase::cameBack, this, &TJournalWindow::FormActivate);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(toolBar);
    layout->addWidget(buildHeader());
    buildGrid();
    layout->addWidget(grid, 1);
    layout->addWidget(footer);

    // The pending row is retried both as rows arrive and when the count is known, because a row
    // beyond the loaded rows can only be clamped once the count is known.
    connect(m_list, &QAbstractItemModel::rowsInserted, this, &TJournalWindow::applyPendingRow);
    connect(m_list, &LazyTableModel::counted, this, &TJournalWindow::applyPendingRow);
    connect(m_list, &LazyTableModel::loadFailed, this, [this](const QString &message) { showDatabaseError(message); });
    connect(m_totals, &JournalTotalsReader::totalsRead, this, &TJournalWindow::showTotals);
    connect(m_totals, &JournalTotalsReader::readFailed, this,
            [this](const QString &message) { showDatabaseError(message); });

    // Lays out the columns of the family's first kind, so the grid has headers before any request;
    // this requires a non-empty kinds list. With no list yet, xsbqx leaves delete, add and print
    // disabled.
    applyLayout(m_family.kinds.constFirst().code);
    xsbqx();
    resize(sizeHint());
}

TJournalWindow::~TJournalWindow() = default;

QSize TJournalWindow::sizeHint() const
{
    return QSize(1080, 620);
}

void TJournalWindow::buildToolBar()
{
    toolBar = makeCommandToolBar(this);
    QStyle *style = this->style();
    // Adds an action to the tool bar and names it, so it can be found by object name.
    const auto add = [&](const QString &text, const QIcon &icon, const QString &name) {
        QAction *action = toolBar->addAction(icon, text);
        action->setObjectName(name);
        return action;
    };
    printAction = add(QStringLiteral("打印"), printerIcon(), QStringLiteral("printAction"));
    previewAction = add(QStringLiteral("预览"), style->standardIcon(QStyle::SP_FileDialogDetailedView),
                        QStringLiteral("previewAction"));
    printAllAction = add(QStringLiteral("连打"), printerIcon(), QStringLiteral("printAllAction"));
    toolBar->addSeparator();
    // Only some families show this second button; it runs the same slot as openAction.
    if (m_family.secondOpenButton)
        secondOpenAction = add(QStringLiteral("单据"), style->standardIcon(QStyle::SP_FileDialogInfoView),
                               QStringLiteral("secondOpenAction"));
    refreshAction = add(QStringLiteral("刷新"), style->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("refreshAction"));
    findAction = add(QStringLiteral("查找"), style->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("findAction"));
    addAction = add(QStringLiteral("新增"), style->standardIcon(QStyle::SP_FileIcon), QStringLiteral("addAction"));
    openAction = add(QStringLiteral("单据"), style->standardIcon(QStyle::SP_FileDialogInfoView), QStringLiteral("openAction"));
    deleteAction = add(QStringLiteral("删除"), style->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("deleteAction"));
    toolBar->addSeparator();
    closeAction = add(QStringLiteral("关闭"), style->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("closeAction"));

    connect(refreshAction, &QAction::triggered, this, &TJournalWindow::refresh);
    connect(findAction, &QAction::triggered, this, &TJournalWindow::find);
    connect(addAction, &QAction::triggered, this, &TJournalWindow::addDocument);
    connect(openAction, &QAction::triggered, this, &TJournalWindow::openCurrentDocument);
    if (secondOpenAction)
        connect(secondOpenAction, &QAction::triggered, this, &TJournalWindow::openCurrentDocument);
    connect(deleteAction, &QAction::triggered, this, &TJournalWindow::deleteCurrentDocument);
    connect(printAction, &QAction::triggered, this, &TJournalWindow::printCurrentDocument);
    connect(previewAction, &QAction::triggered, this, &TJournalWindow::previewCurrentDocument);
    connect(printAllAction, &QAction::triggered, this, &TJournalWindow::printAllDocuments);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
}

QWidget *TJournalWindow::buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, QColor(0xdf, 0xe6, 0xef));
    header->setPalette(palette);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(6);
    kindLabel = new QLabel(header);
    kindLabel->setObjectName(QStringLiteral("kindLabel"));
    titleLabel = new QLabel(QStringLiteral("序时簿"), header);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont large = font();
    // The kind and the title share one font, 1.6 times the window's size and bold.
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    kindLabel->setFont(large);
    titleLabel->setFont(large);
    layout->addStretch(1);
    layout->addWidget(kindLabel);
    layout->addWidget(titleLabel);
    layout->addStretch(1);
    return header;
}

void TJournalWindow::buildGrid()
{
    grid = new FrozenColumnsView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAccessibleName(m_family.listCaption);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->setShowGrid(false);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setModel(m_gridModel);
    // Each view has its own delegate on the same model, so every delegate setting must be applied
    // to both, as lkcxid and applyLayout do.
    m_delegate = new JournalGridDelegate(grid, m_gridModel);
    m_frozenDelegate = new JournalGridDelegate(grid->frozenView(), m_gridModel);
    grid->setItemDelegate(m_delegate);
    grid->frozenView()->setItemDelegate(m_frozenDelegate);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { openCurrentDocument(); });

    // Starts disabled and appears in the context menu of both the scrolling and the frozen view.
    unpostAction = new QAction(QStringLiteral("反过帐"), grid);
    unpostAction->setObjectName(QStringLiteral("unpostAction"));
    unpostAction->setEnabled(false);
    grid->addAction(unpostAction);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->frozenView()->addAction(unpostAction);
    grid->frozenView()->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The footer is tied to the grid.
    footer = new JournalFooter(grid, this);
    footer->setObjectName(QStringLiteral("footer"));
}

// --- life cycle -----------------------------------------------------------------

void TJournalWindow::FormActivate()
{
    // Nothing is reloaded before the first request has produced a list.
    if (m_hasList)
        runList(currentRow(), true);
}

// --- loading --------------------------------------------------------------------

void TJournalWindow::lkcxid(const JournalRequest &request)
{
    // The request is stored first, because runList reapplies the layout from m_request.kindCode.
    m_request = request;
    kindLabel->setText(request.kindName);
    applyLayout(request.kindCode);
    // Document blocks are shown only when all lines of each document are listed.
    const bool blocks = request.mode == JournalRequest::Mode::AllLines;
    m_delegate->setDocumentBlocks(blocks);
    m_frozenDelegate->setDocumentBlocks(blocks);
    try {
        m_currentList = JournalStatement(m_family, m_context.data().businessDatabase()).list(request);
        // If building the statement throws, m_hasList and the previous list stay as they were.
        m_hasList = true;
        runList(0, false);
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
    // Runs after both success and failure, so the permissions follow the new kind.
    xsbqx();
}

void TJournalWindow::applyLayout(int kindCode)
{
    const QList<JournalFamily::Column> columns = m_family.columnsFor(kindCode);
    // Built with a default QSqlDatabase, because only its column types are read here.
    const JournalStatement statement(m_family, QSqlDatabase());
    QStringList titles;
    QList<JournalGridModel::Format> formats;
    QList<QColor> rules;
    QList<int> rightAligned;
    const int headerRule = m_family.columnIndex(m_family.headerRuleAfter);
    const int firstGreen = m_family.columnIndex(m_family.firstGreenColumn);
    const int lastGreen = m_family.columnIndex(m_family.lastGreenColumn);
    for (int at = 0; at < columns.size(); ++at) {
        const JournalFamily::Column &column = columns.at(at);
        titles << column.title;
        formats << formatOf(statement.typeOf(column.name));
        if (formats.constLast() == JournalGridModel::Format::Number)
            rightAligned << at;
        // The rules are chosen in order: the header-rule column first, then the green range, then
        // the light rule from column 3 on; columns 0 to 2 outside those get no colour.
        if (at == headerRule)
            rules << JournalGridDelegate::headerRule();
        else if (at >= firstGreen && at <= lastGreen)
            rules << JournalGridDelegate::lineDataRule();
        else if (at >= UnruledLeadingColumns)
            rules << JournalGridDelegate::lightRule();
        else
            rules << QColor();
    }
    m_gridModel->setColumns(titles, formats);
    m_delegate->setColumnRules(rules);
    m_frozenDelegate->setColumnRules(rules);
    footer->setRightAligned(rightAligned);

    // The frozen visible columns, counted as the grid's columns they span.
    const int frozenVisible = m_family.frozenColumnsFor(kindCode);
    int frozen = 0;
    // Counts grid columns until frozenVisible visible ones are covered, so hidden columns among
    // them are frozen too. With visibility [yes, no, yes, yes] and 2 frozen visible columns, the
    // loop stops at frozen = 3.
    for (int visible = 0; frozen < columns.size() && visible < frozenVisible; ++frozen) {
        if (columns.at(frozen).visible)
            ++visible;
    }
    // Stays within both the family's columns and the model's columns. Widths are set only on shown
    // columns.
    for (int at = 0; at < columns.size() && at < m_gridModel->columnCount(); ++at) {
        grid->setColumnHidden(at, !columns.at(at).visible);
        if (columns.at(at).visible)
            grid->setColumnWidth(at, columns.at(at).width);
    }
    grid->setFrozenColumns(frozen);
    grid->viewport()->update();
}

void TJournalWindow::runList(int keepRow, bool keepWidths)
{
    if (!m_hasList)
        return;
    QList<int> widths;
    // Widths are captured before the reload, since the reset and applyLayout put the family widths
    // back. Hidden columns are recorded as 0 and are not restored. When keepWidths is false the
    // list is empty, and the family widths stay.
    for (int column = 0; keepWidths && column < m_gridModel->columnCount(); ++column)
        widths << (grid->isColumnHidden(column) ? 0 : grid->columnWidth(column));
    // Set before the reload, so the row signals the reload causes can already apply it.
    m_pendingRow = std::max(keepRow, 0);
    // Until the sums arrive, the footer shows only the caption.
    footer->setTexts({{m_family.columnIndex(m_family.footerCaptionColumn), FooterCaption}});
    m_list->reload(m_currentList);
    // A reset model forgets its columns' state; the layout goes on again.
    applyLayout(m_request.kindCode);
    for (int column = 0; column < widths.size(); ++column) {
        if (widths.at(column) > 0 && !grid->isColumnHidden(column))
            grid->setColumnWidth(column, widths.at(column));
    }
    // Runs after the widths are restored, so the frozen view matches the grid.
    grid->syncFrozenColumns();
    try {
        // The sums are read apart from the rows and come back through totalsRead to showTotals.
        m_totals->read(JournalStatement(m_family, m_context.data().businessDatabase()).totals(m_currentList));
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
}

void TJournalWindow::applyPendingRow()
{
    // -1 means no row is pending.
    if (m_pendingRow < 0 || m_list->rowCount() == 0)
        return;
    // A row beyond the end (the list got shorter) becomes the last one once the count is known.
    if (m_pendingRow >= m_list->rowCount() && !m_list->isCounted())
        return;
    // For example, pending row 500 waits while 200 rows are loaded and nothing is counted; once
    // the count turns out to be 300, row 299 is selected. The pending row is cleared before
    // selecting, so signals raised meanwhile do not apply it again.
    const int row = std::min(m_pendingRow, m_list->rowCount() - 1);
    m_pendingRow = -1;
    setCurrentRow(row);
}

void TJournalWindow::showTotals(const QVariantList &sums)
{
    // setTexts replaces every footer text, so the caption is written again here.
    QHash<int, QString> texts{{m_family.columnIndex(m_family.footerCaptionColumn), FooterCaption}};
    const QStringList summed = JournalStatement(m_family, QSqlDatabase()).summedColumns();
    // The sums come in the order of summedColumns; any surplus on either side is ignored. A NULL
    // sum shows as zero.
    for (int at = 0; at < summed.size() && at < sums.size(); ++at) {
        const std::optional<Decimal> sum = Decimal::fromSql(sums.at(at));
        texts.insert(m_family.columnIndex(summed.at(at)), NumberText::grid(sum.value_or(Decimal())));
    }
    footer->setTexts(texts);
}

QString TJournalWindow::footerText(const QString &column) const
{
    return footer->text(m_family.columnIndex(column));
}

int TJournalWindow::currentRow() const
{
    const QModelIndex current = grid->currentIndex();
    // -1 when there is no current index.
    return current.isValid() ? current.row() : -1;
}

void TJournalWindow::setCurrentRow(int row)
{
    // The index goes on the first column that is shown, not on a hidden one.
    int column = 0;
    while (column < m_gridModel->columnCount() && grid->isColumnHidden(column))
        ++column;
    const QModelIndex index = m_gridModel->index(row, column);
    grid->setCurrentIndex(index);
    grid->scrollTo(index);
}

bool TJournalWindow::fetchRow(int row) const
{
    // Blocks until the row is read. Gives false for -1, for a row out of range or for a failed
    // read.
    return row >= 0 && row < m_list->rowCount() && m_list->fetchRowsBlocking(row, row);
}

void TJournalWindow::refresh()
{
    runList(0, true);
}

// --- permissions ----------------------------------------------------------------

bool TJournalWindow::hasPermission(int permission) const
{
    // The permission number is passed as text. Each check opens its own store and may throw
    // DatabaseError.
    return PermissionStore(m_context.data().businessDatabase())
        .has(m_context.session().currentUser().id, QString::number(permission));
}

void TJournalWindow::xsbqx()
{
    // A family's fixed base wins; otherwise the base comes from the requested kind. Kind code 0
    // leaves it at 0, and every command stays disabled.
    int base = m_family.fixedPermissionBase;
    if (base == 0 && m_hasList && m_request.kindCode != 0) {
        if (const DocumentKind *kind = DocumentKind::forCode(m_request.kindCode))
            base = kind->permissionBase;
    }
    bool deleting = false;
    bool adding = false;
    bool printing = false;
    if (base > 0 && m_hasList) {
        try {
            // The permission numbers are base × 10 plus 3, 4 or 7; base 12 gives 123 for delete,
            // 124 for add and 127 for print. After a database error, each permission not yet
            // granted stays false.
            deleting = hasPermission(base * 10 + 3);
            adding = hasPermission(base * 10 + 4);
            printing = hasPermission(base * 10 + 7);
        } catch (const DatabaseError &error) {
            showDatabaseError(error.message());
        }
    }
    deleteAction->setEnabled(deleting);
    addAction->setEnabled(adding);
    m_printAllowed = printing;
    printAction->setEnabled(printing);
    previewAction->setEnabled(printing);
    printAllAction->setEnabled(printing);
}

// --- commands -------------------------------------------------------------------

void TJournalWindow::find()
{
    Tmain *main = Tmain::instance();
    if (!main)
        return;
    // Shows the family's criteria dialog, taken from the dispatcher, modally.
    if (QDialog *criteria = main->dispatcher().dialog(m_family.criteriaClass))
        criteria->exec();
}

void TJournalWindow::addDocument()
{
    // The enabled state is checked again, because the slot can also be called directly.
    if (!addAction->isEnabled() || m_request.kindCode == 0)
        return;
    const DocumentKind *kind = DocumentKind::forCode(m_request.kindCode);
    Tmain *main = Tmain::instance();
    if (kind && main)
        main->openchild(kind->windowClass);
}

void TJournalWindow::openCurrentDocument()
{
    const int row = currentRow();
    if (!fetchRow(row))
        return;
    // The row's own kind is used, not the request's, since one list can mix kinds. Kinds the
    // family has no name for are not opened.
    const int kindCode = m_gridModel->kindCode(row);
    const DocumentKind *kind = DocumentKind::forCode(kindCode);
    Tmain *main = Tmain::instance();
    if (!kind || m_family.nameOf(kindCode).isEmpty() || !main)
        return;
    const int documentId = m_gridModel->documentId(row);
    const bool approved = !m_gridModel->approver(row).isEmpty();
    auto *window = qobject_cast<TDocumentWindow *>(main->openchild(kind->windowClass));
    if (!window || !window->loaddj(documentId))
        return;
    // For kinds listed in approvedLocksSave, an approved document opens with saving disabled.
    if (approved && m_family.approvedLocksSave.contains(kindCode))
        window->saveAction->setEnabled(false);
}

void TJournalWindow::deleteCurrentDocument()
{
    if (!deleteAction->isEnabled())
        return;
    const int row = currentRow();
    if (!fetchRow(row))
        return;
    const int documentId = m_gridModel->documentId(row);
    if (documentId <= 0)
        return;
    try {
        DocumentStore store(m_context.data().businessDatabase());
        // A document is refused when the loaded row shows an approver or the database reports it
        // audited.
        if (!m_gridModel->approver(row).isEmpty() || store.isAudited(documentId)) {
            MessageService::information(this, QStringLiteral("已经审核,不能删除！"));
            return;
        }
        // Another station may audit it while the question is open; the
        // delete checks again under its lock.
        if (MessageService::question(this, QStringLiteral("请确认删除所选单据 ? "), QuestionCaption)
                == MessageService::Answer::Yes
            && !store.remove(documentId))
            MessageService::information(this, QStringLiteral("已经审核,不能删除！"));
    } catch (const DatabaseError &error) {
        showDatabaseError(error.message());
    }
    // Runs after cancelling, deleting or a database error. The refusal above returns before it is
    // reached.
    runList(0, true);
}

void TJournalWindow::printCurrentDocument()
{
    const int row = currentRow();
    if (!printAction->isEnabled() || !fetchRow(row) || m_gridModel->documentId(row) <= 0)
        return;
    // Prints one document by its id and the row's own kind.
    DocumentPrinter(m_context, this)
        .print({m_gridModel->documentId(row), m_gridModel->kindCode(row)}, DocumentPrinter::Caller::List);
}

void TJournalWindow::previewCurrentDocument()
{
    const int row = currentRow();
    if (!previewAction->isEnabled() || !fetchRow(row) || m_gridModel->documentId(row) <= 0)
        return;
    // Every list says when the template is missing, instead of an empty preview.
    DocumentPrinter(m_context, this)
        .preview({m_gridModel->documentId(row), m_gridModel->kindCode(row)}, DocumentPrinter::Caller::List, true);
}

QList<DocumentPrinter::Document> TJournalWindow::listedDocuments()
{
    QList<DocumentPrinter::Document> documents;
    // Waits up to 120000 ms for the row count; if it is not known by then, nothing is printed.
    if (!m_list->waitForCount(120000))
        return documents;
    QSet<int> seen;
    constexpr int Block = 2048;
    const int rows = m_list->rowCount();
    // Reads rows in blocks of 2048. For 5000 rows the blocks are 0–2047, 2048–4095 and 4096–4999.
    // A failed block gives an empty result, never part of the list.
    for (int first = 0; first < rows; first += Block) {
        const int last = std::min(rows, first + Block) - 1;
        if (!m_list->fetchRowsBlocking(first, last, 120000))
            return {};
        for (int row = first; row <= last; ++row) {
            const int id = m_gridModel->documentId(row);
            // Skips rows without a document id or bill number, and lists a document that spans
            // several line rows only once.
            if (id <= 0 || seen.contains(id)
                || m_list->value(row, QStringLiteral("fbillno")).toString().trimmed().isEmpty())
                continue;
            seen.insert(id);
            documents.append({id, m_gridModel->kindCode(row)});
        }
    }
    return documents;
}

void TJournalWindow::printAllDocuments()
{
    if (!printAllAction->isEnabled())
        return;
    if (MessageService::question(this, QStringLiteral("请确认是否打印当前所有单据 ? "), QuestionCaption)
        != MessageService::Answer::Yes)
        return;
    // The list is reloaded first, so the batch covers the documents as they are now.
    runList(0, true);
    const QList<DocumentPrinter::Document> documents = listedDocuments();
    // The count is shown only when printBatch reports one.
    if (const std::optional<int> printed = DocumentPrinter(m_context, this).printBatch(documents))
        MessageService::information(this, QStringLiteral("共打印%1").arg(*printed));
}

void TJournalWindow::showDatabaseError(const QString &message)
{
    MessageService::error(this, message);
}
