/*
 * Builds the modal template designer around one TemplateDesignDocument that the dialog owns. The
 * parts are a command bar, a tool bar, the field tree, the canvas inside a grey scroll area and a
 * property panel, laid out in a splitter. The widgets never talk to each other directly: their
 * signals are wired here to document calls such as dropField, addSum, align and paste, and to
 * canvas settings such as zoom and grid. The document's undo stack and change signals drive the
 * window title and which commands are enabled. Saving goes through saveTo, which writes the file
 * and then registers it with the target; designFor is the entry point that opens the target's
 * template and runs the dialog.
 */
#include "print/ttemplatedesigner.h"

#include "data/databaseerror.h"
#include "print/startingtemplates.h"
#include "print/templatecanvas.h"
#include "print/templatedesigndocument.h"
#include "print/templateerror.h"
#include "print/templatefieldtree.h"
#include "print/templateregistry.h"
#include "print/templatepropertypanel.h"
#include "print/treportpreview.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Zoom percentages in rising order. stepZoom moves through them by index, so their order decides
// what one zoom step does. 100 must stay in the list, because buildCommandBar selects it with
// indexOf, and a missing value would give index -1.
const QList<int> ZoomSteps = {50, 75, 100, 125, 150, 200, 300, 400};

// Appends .fr3 unless the path is empty or already ends in it, ignoring case: "a" becomes "a.fr3"
// and "B.FR3" stays as it is. An empty path, which is what a cancelled chooser returns, stays
// empty so that saveTo can see the cancel.
QString withSuffix(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".fr3");
}

// The default PathChooser: a native save dialog that starts at the suggested path and returns an
// empty string when it is cancelled.
QString askSavePath(QWidget *parent, const QString &suggested)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("保存打印模板"), suggested,
                                        QStringLiteral("打印模板 (*.fr3)"));
}

// The small pictures of the drawing and arranging commands, drawn here so
// that they look alike on every desktop.
enum class Glyph { Text, Field, Line, Rectangle, Frame, AlignLeft, AlignCentre, AlignRight, AlignTop, AlignMiddle,
                   AlignBottom, SpreadAcross, SpreadDown };

// Paints on a 40×40 pixel map at device pixel ratio 2, so every coordinate below lies in a 20×20
// logical square. Outlines and text use the ink pen; the filled bars of the align and spread
// glyphs use the accent colour.
QIcon glyph(Glyph kind)
{
    QPixmap pixmap(40, 40);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x33, 0x41, 0x55);
    const QColor accent(0x1f, 0x6f, 0xeb);
    painter.setPen(QPen(ink, 1.4));
    const auto bar = [&](const QRectF &box) { painter.fillRect(box, accent); };
    switch (kind) {
    case Glyph::Text: {
        QFont font = painter.font();
        font.setPixelSize(15);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case Glyph::Field: {
        QFont font = painter.font();
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(accent);
        painter.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("[ ]"));
        break;
    }
    case Glyph::Line:
        painter.drawLine(QPointF(3, 10), QPointF(17, 10));
        break;
    case Glyph::Rectangle:
        painter.drawRect(QRectF(3.5, 5.5, 13, 9));
        break;
    case Glyph::Frame:
        painter.drawRect(QRectF(3.5, 5.5, 13, 9));
        painter.drawLine(QPointF(10, 5.5), QPointF(10, 14.5));
        break;
    case Glyph::AlignLeft:
        // Each align glyph draws a reference line at the edge or centre it names, then two bars of
        // different lengths lined up against that line.
        painter.drawLine(QPointF(3.5, 2), QPointF(3.5, 18));
        bar(QRectF(5, 5, 11, 4));
        bar(QRectF(5, 11, 7, 4));
        break;
    case Glyph::AlignCentre:
        painter.drawLine(QPointF(10, 2), QPointF(10, 18));
        bar(QRectF(4, 5, 12, 4));
        bar(QRectF(6, 11, 8, 4));
        break;
    case Glyph::AlignRight:
        painter.drawLine(QPointF(16.5, 2), QPointF(16.5, 18));
        bar(QRectF(4, 5, 11, 4));
        bar(QRectF(8, 11, 7, 4));
        break;
    case Glyph::AlignTop:
        painter.drawLine(QPointF(2, 3.5), QPointF(18, 3.5));
        bar(QRectF(5, 5, 4, 11));
        bar(QRectF(11, 5, 4, 7));
        break;
    case Glyph::AlignMiddle:
        painter.drawLine(QPointF(2, 10), QPointF(18, 10));
        bar(QRectF(5, 4, 4, 12));
        bar(QRectF(11, 6, 4, 8));
        break;
    case Glyph::AlignBottom:
        painter.drawLine(QPointF(2, 16.5), QPointF(18, 16.5));
        bar(QRectF(5, 4, 4, 11));
        bar(QRectF(11, 8, 4, 7));
        break;
    case Glyph::SpreadAcross:
        // Left edges at 2, 8.5 and 15 with a width of 3 leave equal gaps of 3.5, which is what
        // makes the spacing look even.
        bar(QRectF(2, 6, 3, 8));
        bar(QRectF(8.5, 6, 3, 8));
        bar(QRectF(15, 6, 3, 8));
        break;
    case Glyph::SpreadDown:
        bar(QRectF(6, 2, 8, 3));
        bar(QRectF(6, 8.5, 8, 3));
        bar(QRectF(6, 15, 8, 3));
        break;
    }
    // Drawing must be finished before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

// Adds a text-only action to the bar. When a shortcut is given it is set on the action and also
// appended to the tooltip in native text; for example, tip 保存模板 with Ctrl+S reads 保存模板（Ctrl+S） on
// Windows. The button the bar creates gets the caption as its accessible name.
QAction *command(QToolBar *bar, const QString &text, const QString &tip, const QKeySequence &key = {})
{
    QAction *action = bar->addAction(text);
    action->setToolTip(key.isEmpty() ? tip : QStringLiteral("%1（%2）").arg(tip, key.toString(QKeySequence::NativeText)));
    if (!key.isEmpty())
        action->setShortcut(key);
    if (QWidget *button = bar->widgetForAction(action))
        button->setAccessibleName(text);
    return action;
}

} // namespace

// m_startedFromCopy is true when no file is given or the path is not an existing file, meaning the
// document began from a starting template. The title says so until the first successful save
// clears the flag.
TTemplateDesigner::TTemplateDesigner(const TemplateDesignTarget &target, const ReportTemplate &report,
                                     const QString &file, const QList<PrintDataSet> &data, QWidget *parent)
    : QDialog(parent)
    , m_target(target)
    , m_document(std::make_unique<TemplateDesignDocument>(report, target.kindCode(), file))
    , m_data(data)
    , m_chooser(askSavePath)
    , m_startedFromCopy(file.isEmpty() || !QFileInfo(file).isFile())
{
    setAccessibleName(QStringLiteral("模板设计"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    // Zero margins and spacing let the two bars, the splitter and the status line sit flush
    // against each other.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Both bars are created first but filled at different times. The command bar needs only the
    // document; buildToolBar wires its actions to canvas and must therefore run after the canvas
    // exists.
    auto *commands = new QToolBar(this);
    auto *tools = new QToolBar(this);
    buildCommandBar(commands);

    // The canvas and the panel share the one document; the tree receives only its field list.
    fieldTree = new TemplateFieldTree(m_document->fields(), this);
    canvas = new TemplateCanvas(*m_document, this);
    panel = new TemplatePropertyPanel(*m_document, this);
    buildToolBar(tools);
    layout->addWidget(commands);
    layout->addWidget(tools);

    // The canvas is not resized by the scroll area, so zooming can grow it past the viewport and
    // bring up scroll bars. The event filter on the viewport keeps the canvas at least as large as
    // the viewport.
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(canvas);
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Both the scroll area and its viewport need the dark palette with auto-fill, so that the grey
    // desk shows around a page smaller than the view.
    QPalette desk = m_scroll->palette();
    desk.setColor(QPalette::Window, QColor(0x5b, 0x63, 0x6e));
    m_scroll->setPalette(desk);
    m_scroll->setAutoFillBackground(true);
    m_scroll->viewport()->setPalette(desk);
    m_scroll->viewport()->setAutoFillBackground(true);
    m_scroll->viewport()->installEventFilter(this);
    m_scroll->setAccessibleName(QStringLiteral("页面区域"));
    // The panel stretches to the available width and never scrolls sideways. Its minimum width of
    // 320 keeps the property editors readable.
    auto *panelScroll = new QScrollArea(this);
    panelScroll->setWidget(panel);
    panelScroll->setWidgetResizable(true);
    panelScroll->setMinimumWidth(320);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelScroll->setAccessibleName(QStringLiteral("属性面板"));

    auto *fieldsBox = new QWidget(this);
    auto *fieldsLayout = new QVBoxLayout(fieldsBox);
    fieldsLayout->setContentsMargins(6, 6, 0, 6);
    auto *fieldsHint = new QLabel(QStringLiteral("<b>字段</b><br><small>拖到页面上的区里。从表的数字字段拖到“汇总”区即为合计。</small>"),
                                  fieldsBox);
    fieldsHint->setWordWrap(true);
    fieldsHint->setAccessibleName(QStringLiteral("字段说明"));
    fieldsLayout->addWidget(fieldsHint);
    fieldsLayout->addWidget(fieldTree, 1);

    // Only the middle pane, the page at index 1, takes extra width when the dialog grows. The
    // initial widths 240 + 820 + 300 add up to the 1360 of sizeHint.
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(fieldsBox);
    splitter->addWidget(m_scroll);
    splitter->addWidget(panelScroll);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 820, 300});
    splitter->setAccessibleName(QStringLiteral("设计区"));
    layout->addWidget(splitter, 1);

    statusLabel = new QLabel(this);
    statusLabel->setContentsMargins(8, 3, 8, 3);
    statusLabel->setAccessibleName(QStringLiteral("状态"));
    statusLabel->setText(QStringLiteral("拖动字段到页面；方向键移动 1 毫米，Shift+方向键 0.1 毫米（不对齐网格），Ctrl+方向键改大小"));
    layout->addWidget(statusLabel);

    // Places an activated field at the left edge of the current band, at the band's top clamped to
    // 0 so it cannot land above the page. Focus then returns to the canvas, so the arrow keys act
    // on the new object at once.
    connect(fieldTree, &TemplateFieldTree::fieldActivated, this, [this](const QString &dataSet, const QString &field) {
        const DesignerLayout placed = m_document->layout();
        const double top = std::max(0.0, placed.bandTop(m_document->currentBand()));
        m_document->dropField(dataSet, field, QPointF(placed.bandLeft(), top));
        canvas->setFocus();
    });
    connect(fieldTree, &TemplateFieldTree::sumRequested, this, [this](const QString &field) {
        m_document->addSum(field);
        canvas->setFocus();
    });
    connect(canvas, &TemplateCanvas::editTextRequested, panel, &TemplatePropertyPanel::focusText);
    connect(canvas, &TemplateCanvas::zoomStep, this, &TTemplateDesigner::stepZoom);
    // Shows the pointer position on the page in millimetres. When bandAt finds a band (index 0 or
    // above), the position within that band is added: a pointer at X 30, Y 52 over a band with
    // left 10 and top 40 reads X 20.0, Y 12.0 within the band.
    connect(canvas, &TemplateCanvas::cursorMoved, this, [this](const QPointF &sheet) {
        const DesignerLayout placed = m_document->layout();
        const int band = placed.bandAt(sheet.y());
        QString where = QStringLiteral("页面 X %1 mm，Y %2 mm").arg(sheet.x(), 0, 'f', 1).arg(sheet.y(), 0, 'f', 1);
        if (band >= 0)
            where += QStringLiteral("　·　%1 内 X %2 mm，Y %3 mm")
                         .arg(TemplateDesignDocument::bandCaption(m_document->band(band).type))
                         .arg(sheet.x() - placed.bandLeft(), 0, 'f', 1)
                         .arg(sheet.y() - placed.bandTop(band), 0, 'f', 1);
        statusLabel->setText(where);
    });
    connect(panel, &TemplatePropertyPanel::backgroundChooseRequested, this, &TTemplateDesigner::chooseBackground);
    // The title's trailing * follows both the undo stack's clean state and any change the document
    // reports.
    connect(&m_document->undoStack(), &QUndoStack::cleanChanged, this, &TTemplateDesigner::updateTitle);
    connect(m_document.get(), &TemplateDesignDocument::changed, this, &TTemplateDesigner::updateTitle);
    // Copy and delete need a selection. Paste depends only on what the document holds to paste, so
    // it is refreshed here and again after each copy.
    const auto updateSelectionCommands = [this] {
        const bool any = !m_document->selection().isEmpty();
        copyAction->setEnabled(any);
        deleteAction->setEnabled(any);
        pasteAction->setEnabled(m_document->canPaste());
    };
    connect(m_document.get(), &TemplateDesignDocument::selectionChanged, this, updateSelectionCommands);
    // Run once now so the three commands start in the right state before any selection change
    // arrives.
    updateSelectionCommands();
    // No push button may become the default, so Enter pressed in a panel field never presses one.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    updateTitle();
    canvas->setFocus();
}

TTemplateDesigner::~TTemplateDesigner() = default;

// The parameter is cast without a check, so callers must pass a QToolBar.
void TTemplateDesigner::buildCommandBar(QWidget *barWidget)
{
    auto *bar = static_cast<QToolBar *>(barWidget);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setAccessibleName(QStringLiteral("命令"));
    saveAction = command(bar, QStringLiteral("保存"), QStringLiteral("保存模板"), QKeySequence::Save);
    saveAsAction = command(bar, QStringLiteral("另存为"), QStringLiteral("把模板保存到另一个文件"),
                           QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    bar->addSeparator();
    QUndoStack &undo = m_document->undoStack();
    undoAction = command(bar, QStringLiteral("撤销"), QStringLiteral("撤销上一步"), QKeySequence::Undo);
    redoAction = command(bar, QStringLiteral("重做"), QStringLiteral("重做撤销的一步"), QKeySequence(QStringLiteral("Ctrl+Y")));
    // Both start disabled, because canUndoChanged and canRedoChanged fire only on a change.
    undoAction->setEnabled(false);
    redoAction->setEnabled(false);
    connect(undoAction, &QAction::triggered, &undo, &QUndoStack::undo);
    connect(redoAction, &QAction::triggered, &undo, &QUndoStack::redo);
    connect(&undo, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    connect(&undo, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    // The undo tooltip names the step that Ctrl+Z would undo next.
    connect(&undo, &QUndoStack::undoTextChanged, undoAction,
            [this](const QString &text) { undoAction->setToolTip(QStringLiteral("撤销：%1（Ctrl+Z）").arg(text)); });
    bar->addSeparator();
    previewAction = command(bar, QStringLiteral("预览"), QStringLiteral("用当前单据预览并打印测试页"), QKeySequence(Qt::Key_F5));
    bar->addSeparator();

    // A template of several pages shows one at a time.
    const int pages = int(m_document->report().pages.size());
    // The page chooser exists only for templates with more than one page; otherwise pageBox stays
    // null.
    if (pages > 1) {
        auto *pageLabel = new QLabel(QStringLiteral(" 页面："), bar);
        pageBox = new QComboBox(bar);
        for (int page = 0; page < pages; ++page)
            pageBox->addItem(QStringLiteral("第 %1 页").arg(page + 1));
        pageBox->setAccessibleName(QStringLiteral("页面"));
        pageLabel->setBuddy(pageBox);
        bar->addWidget(pageLabel);
        bar->addWidget(pageBox);
        // activated fires only on a user's choice, so setting the index from code does not switch
        // pages.
        connect(pageBox, &QComboBox::activated, this, [this](int page) { m_document->setPageIndex(page); });
        bar->addSeparator();
    }
    auto *zoomLabel = new QLabel(QStringLiteral(" 缩放："), bar);
    zoomBox = new QComboBox(bar);
    // Each item carries its percentage as data; the slots divide it by 100 to get the zoom factor.
    for (int step : ZoomSteps)
        zoomBox->addItem(QStringLiteral("%1%").arg(step), step);
    zoomBox->setCurrentIndex(int(ZoomSteps.indexOf(100)));
    zoomBox->setAccessibleName(QStringLiteral("缩放"));
    zoomLabel->setBuddy(zoomBox);
    bar->addWidget(zoomLabel);
    bar->addWidget(zoomBox);
    bar->addSeparator();
    gridBox = new QCheckBox(QStringLiteral("网格"), bar);
    gridBox->setChecked(true);
    gridBox->setAccessibleName(QStringLiteral("显示网格"));
    snapBox = new QCheckBox(QStringLiteral("对齐网格"), bar);
    snapBox->setChecked(true);
    snapBox->setAccessibleName(QStringLiteral("对齐网格"));
    // Index 1 shows 1 mm. The box is read only when the user picks a step, so it does not set the
    // grid's step here.
    gridStepBox = new QComboBox(bar);
    for (const double step : {0.5, 1.0, 2.0, 5.0})
        gridStepBox->addItem(QStringLiteral("%1 mm").arg(step), step);
    gridStepBox->setCurrentIndex(1);
    gridStepBox->setAccessibleName(QStringLiteral("网格间距"));
    gridStepBox->setToolTip(QStringLiteral("网格间距"));
    backgroundBox = new QCheckBox(QStringLiteral("显示背景图"), bar);
    backgroundBox->setChecked(true);
    backgroundBox->setAccessibleName(QStringLiteral("显示背景图"));
    bar->addWidget(gridBox);
    bar->addWidget(snapBox);
    bar->addWidget(gridStepBox);
    bar->addSeparator();
    bar->addWidget(backgroundBox);
    // The expanding spacer pushes the close command to the far end of the bar.
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    QAction *closeAction = command(bar, QStringLiteral("关闭"), QStringLiteral("关闭设计器"));

    connect(saveAction, &QAction::triggered, this, &TTemplateDesigner::save);
    connect(saveAsAction, &QAction::triggered, this, &TTemplateDesigner::saveAs);
    connect(previewAction, &QAction::triggered, this, &TTemplateDesigner::preview);
    // Closing goes through reject, so the unsaved-changes question is asked.
    connect(closeAction, &QAction::triggered, this, &TTemplateDesigner::reject);
    // Item data 150 gives a zoom factor of 1.5.
    connect(zoomBox, &QComboBox::activated, this,
            [this](int index) { canvas->setZoom(zoomBox->itemData(index).toInt() / 100.0); });
    // Showing or hiding the grid needs a repaint; changing snap does not, because it only affects
    // later moves.
    connect(gridBox, &QCheckBox::toggled, this, [this](bool on) {
        m_document->grid().setVisible(on);
        canvas->update();
    });
    connect(snapBox, &QCheckBox::toggled, this, [this](bool on) { m_document->grid().setSnaps(on); });
    connect(gridStepBox, &QComboBox::activated, this, [this](int index) {
        m_document->grid().setStep(gridStepBox->itemData(index).toDouble());
        canvas->update();
    });
    connect(backgroundBox, &QCheckBox::toggled, this, [this](bool on) { canvas->setBackgroundShown(on); });
}

void TTemplateDesigner::buildToolBar(QWidget *barWidget)
{
    // As in buildCommandBar, the parameter must be a QToolBar.
    auto *bar = static_cast<QToolBar *>(barWidget);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(20, 20));
    bar->setAccessibleName(QStringLiteral("工具"));
    const QList<QPair<TemplateCanvas::Tool, QString>> tools = {
        {TemplateCanvas::Tool::Text, QStringLiteral("文本")},
        {TemplateCanvas::Tool::Field, QStringLiteral("字段")},
        {TemplateCanvas::Tool::Line, QStringLiteral("直线")},
        {TemplateCanvas::Tool::Rectangle, QStringLiteral("矩形")},
        {TemplateCanvas::Tool::Frame, QStringLiteral("方框")},
    };
    // toolGlyphs must keep the same order as tools, because the loop picks each glyph by the
    // number of actions already made.
    const Glyph toolGlyphs[] = {Glyph::Text, Glyph::Field, Glyph::Line, Glyph::Rectangle, Glyph::Frame};
    auto *addLabel = new QLabel(QStringLiteral(" 添加："), bar);
    addLabel->setAccessibleName(QStringLiteral("添加"));
    bar->addWidget(addLabel);
    QList<QAction *> toolActions;
    for (const auto &[tool, caption] : tools) {
        QAction *action = command(bar, caption, QStringLiteral("添加%1：点一下页面放置").arg(caption));
        action->setCheckable(true);
        action->setIcon(glyph(toolGlyphs[toolActions.size()]));
        toolActions.append(action);
        // Checking a tool hands it to the canvas; unchecking the same button returns the canvas to
        // Select.
        connect(action, &QAction::triggered, this, [this, tool, action](bool on) {
            canvas->setTool(on ? tool : TemplateCanvas::Tool::Select);
            canvas->setFocus();
            statusLabel->setText(on ? QStringLiteral("在页面上点一下放置%1").arg(action->text()) : QString());
        });
    }
    // Keeps the buttons in step with the canvas whenever it reports a tool change, whatever the
    // cause. Each button is checked only when its tool matches; the lambda holds copies of both
    // lists and pairs them by index.
    connect(canvas, &TemplateCanvas::toolChanged, this, [toolActions, tools](TemplateCanvas::Tool tool) {
        for (int i = 0; i < toolActions.size(); ++i)
            toolActions.at(i)->setChecked(tools.at(i).first == tool);
    });
    auto *bandButton = new QToolButton(bar);
    bandButton->setText(QStringLiteral("添加区"));
    bandButton->setToolTip(QStringLiteral("添加一个区"));
    bandButton->setAccessibleName(QStringLiteral("添加区"));
    bandButton->setPopupMode(QToolButton::InstantPopup);
    auto *bandMenu = new QMenu(bandButton);
    // The menu is rebuilt each time it opens, so it reflects the current page. A band type already
    // on the page is disabled, which lets each type be added only once.
    connect(bandMenu, &QMenu::aboutToShow, this, [this, bandMenu] {
        bandMenu->clear();
        for (const ReportBand::Type type : ReportBand::allTypes()) {
            QAction *action = bandMenu->addAction(TemplateDesignDocument::bandCaption(type),
                                                  this, [this, type] { m_document->addBand(type); });
            action->setEnabled(m_document->page().band(type) == nullptr);
        }
    });
    bandButton->setMenu(bandMenu);
    bar->addWidget(bandButton);
    bar->addSeparator();

    copyAction = command(bar, QStringLiteral("复制"), QStringLiteral("复制选中的对象"), QKeySequence::Copy);
    pasteAction = command(bar, QStringLiteral("粘贴"), QStringLiteral("粘贴到当前区"), QKeySequence::Paste);
    deleteAction = command(bar, QStringLiteral("删除"), QStringLiteral("删除选中的对象（Delete）"));
    // Copy and paste shortcuts act only while the canvas has focus, so Ctrl+C and Ctrl+V in a text
    // field of the panel keep their usual text meaning. Delete gets no shortcut here.
    for (QAction *action : {copyAction, pasteAction}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        canvas->addAction(action);
    }
    // A copy can make paste possible, and copying does not change the selection, so paste is
    // refreshed directly.
    connect(copyAction, &QAction::triggered, this, [this] {
        m_document->copySelected();
        pasteAction->setEnabled(m_document->canPaste());
    });
    connect(pasteAction, &QAction::triggered, this, [this] { m_document->paste(); });
    connect(deleteAction, &QAction::triggered, this, [this] { m_document->deleteSelected(); });
    bar->addSeparator();

    auto *alignLabel = new QLabel(QStringLiteral(" 对齐："), bar);
    alignLabel->setAccessibleName(QStringLiteral("对齐"));
    bar->addWidget(alignLabel);
    using Edge = SelectionArranger::Edge;
    // edges, edgeGlyphs and tips are parallel lists read by the same index i; they must keep the
    // same length and order.
    const QList<QPair<Edge, QString>> edges = {
        {Edge::Left, QStringLiteral("左")},       {Edge::HorizontalCentre, QStringLiteral("中")},
        {Edge::Right, QStringLiteral("右")},      {Edge::Top, QStringLiteral("上")},
        {Edge::VerticalCentre, QStringLiteral("中线")}, {Edge::Bottom, QStringLiteral("下")},
    };
    const Glyph edgeGlyphs[] = {Glyph::AlignLeft, Glyph::AlignCentre, Glyph::AlignRight,
                                Glyph::AlignTop,  Glyph::AlignMiddle, Glyph::AlignBottom};
    const QStringList tips = {QStringLiteral("左边对齐"), QStringLiteral("竖直中线对齐"), QStringLiteral("右边对齐"),
                              QStringLiteral("上边对齐"), QStringLiteral("水平中线对齐"), QStringLiteral("下边对齐")};
    for (int i = 0; i < edges.size(); ++i) {
        const Edge edge = edges.at(i).first;
        QAction *action = command(bar, edges.at(i).second, tips.at(i) + QStringLiteral("（跟第一个选中的对象）"));
        action->setIcon(glyph(edgeGlyphs[i]));
        // These buttons show only the icon. The full tip becomes their accessible name, since
        // captions such as 中 and 中线 alone are unclear.
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action))) {
            button->setAccessibleName(tips.at(i));
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        connect(action, &QAction::triggered, this, [this, edge] { m_document->align(edge); });
    }
    QAction *spreadAcross = command(bar, QStringLiteral("横向等距"), QStringLiteral("左右等距分布（至少选 3 个）"));
    QAction *spreadDown = command(bar, QStringLiteral("纵向等距"), QStringLiteral("上下等距分布（至少选 3 个）"));
    spreadAcross->setIcon(glyph(Glyph::SpreadAcross));
    spreadDown->setIcon(glyph(Glyph::SpreadDown));
    for (QAction *action : {spreadAcross, spreadDown}) {
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // The tooltips ask for at least 3 selected objects; the count is left to distribute.
    connect(spreadAcross, &QAction::triggered, this, [this] { m_document->distribute(Qt::Horizontal); });
    connect(spreadDown, &QAction::triggered, this, [this] { m_document->distribute(Qt::Vertical); });
}

// Builds the target for the current user and kind, opens its template and runs the designer
// maximised and modal. A TemplateError reaches the user as information and a DatabaseError as an
// error. The designer is a local, so it is destroyed when exec returns.
void TTemplateDesigner::designFor(AppContext &context, int kindCode, const QList<PrintDataSet> &data, QWidget *parent)
{
    try {
        const TemplateDesignTarget target(context.data().businessDatabase(), context.session().currentUser().id,
                                          kindCode);
        const ReportTemplate report = target.open();
        TTemplateDesigner designer(target, report, target.file(), data, parent);
        designer.setWindowState(designer.windowState() | Qt::WindowMaximized);
        designer.exec();
    } catch (const TemplateError &error) {
        MessageService::information(parent, error.message());
    } catch (const DatabaseError &error) {
        MessageService::error(parent, error.message());
    }
}

// Returns the document's own path when it has one. Otherwise it returns the file name of the
// kind's starting template placed in the current working directory: a starting template named
// x.fr3 suggests <cwd>/x.fr3.
QString TTemplateDesigner::suggestedPath() const
{
    if (!m_document->filePath().isEmpty())
        return m_document->filePath();
    const QString starting = TemplateRegistry::startingTemplatePath(m_target.kindCode());
    return QDir::current().filePath(QFileInfo(starting).fileName());
}

// With no file yet, save asks where to save; a cancel yields an empty path and returns false.
// Plain save registers the file without asking first, unlike saveAs.
bool TTemplateDesigner::save()
{
    const QString path = m_document->filePath();
    if (path.isEmpty())
        return saveTo(withSuffix(m_chooser(this, suggestedPath())), false);
    return saveTo(path, false);
}

bool TTemplateDesigner::saveAs()
{
    return saveTo(withSuffix(m_chooser(this, suggestedPath())), true);
}

// An empty path means the choice was cancelled, so nothing is written.
bool TTemplateDesigner::saveTo(const QString &path, bool askBeforeRegistering)
{
    if (path.isEmpty())
        return false;
    try {
        m_document->saveTo(path);
    } catch (const TemplateError &error) {
        // A file that cannot be written (a program folder without the right) can still be saved elsewhere.
        const bool unwritable = m_document->objectsWithProblems().isEmpty();
        // The 另存为 hint is added only when objectsWithProblems is empty. When objects are listed,
        // saving elsewhere would not help, so the plain message is shown.
        MessageService::warning(this, unwritable ? QStringLiteral("%1\n可以用“另存为”保存到别处。").arg(error.message())
                                                 : error.message());
        return false;
    }
    // Registration uses the path the document now reports. A registration failure is reported but
    // does not change the true result, because the file is already written.
    m_startedFromCopy = false;
    updateTitle();
    registerAfterSaving(m_document->filePath(), askBeforeRegistering);
    return true;
}

// Works in order. An already registered path only updates the status line. A target that may not
// register shows how to register elsewhere. Otherwise the path is registered, after a question
// when askFirst is set. Any DatabaseError is shown and leaves the saved file in place.
void TTemplateDesigner::registerAfterSaving(const QString &path, bool askFirst)
{
    try {
        if (m_target.isRegistered(path)) {
            statusLabel->setText(QStringLiteral("已保存：%1").arg(QDir::toNativeSeparators(path)));
            return;
        }
        if (!m_target.mayRegister()) {
            MessageService::information(this, TemplateDesignTarget::registerElsewhereMessage(path));
            return;
        }
        // askFirst comes only from saveAs. Any answer other than Yes leaves the file saved but not
        // registered.
        if (askFirst
            && MessageService::question(this,
                                        QStringLiteral("是否把“%1”登记为本单据的打印模板？").arg(QDir::toNativeSeparators(path)),
                                        QStringLiteral("启衡仓库"))
                   != MessageService::Answer::Yes)
            return;
        m_target.registerPath(path);
        MessageService::information(this, QStringLiteral("模板已保存，并已登记为本单据的打印模板：\n%1")
                                              .arg(QDir::toNativeSeparators(path)));
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
}

// Each call makes a new renderer over the document's current report and the data sets captured
// when the designer was built.
ReportJob TTemplateDesigner::previewJob() const
{
    return ReportJob(std::make_shared<ReportRenderer>(m_document->report(), m_data));
}

// The preview blocks only this window and deletes itself on close, so the returned pointer is
// valid only until it is closed.
TReportPreview *TTemplateDesigner::preview()
{
    auto *preview = new TReportPreview(previewJob(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(QStringLiteral("打印预览 - %1").arg(StartingTemplates::titleOf(m_target.kindCode())));
    preview->setWindowModality(Qt::WindowModal);
    preview->show();
    return preview;
}

// The file dialog starts at the current background file, or else in the folder of the suggested
// save path.
void TTemplateDesigner::chooseBackground()
{
    const QString start = m_document->backgroundFile().isEmpty() ? QFileInfo(suggestedPath()).absolutePath()
                                                                  : m_document->backgroundFile();
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("选择背景图（扫描的空白单据）"), start,
                                                      QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.tif *.tiff)"));
    if (file.isEmpty())
        return;
    // Loading the image once rejects a file that cannot be decoded before it reaches the document.
    if (QImage(file).isNull()) {
        MessageService::information(this, QStringLiteral("图片“%1”无法打开。").arg(QDir::toNativeSeparators(file)));
        return;
    }
    m_document->setBackgroundImage(file);
    // A newly chosen background is made visible even if the user had hidden backgrounds.
    backgroundBox->setChecked(true);
}

// Builds a title such as 模板设计 - <kind title> - C:\t\a.fr3 *. The path part is left out until the
// document has a file, and the * marks unsaved changes.
void TTemplateDesigner::updateTitle()
{
    const QString path = m_document->filePath();
    QString title = QStringLiteral("模板设计 - %1").arg(StartingTemplates::titleOf(m_target.kindCode()));
    if (!path.isEmpty())
        title += QStringLiteral(" - %1").arg(QDir::toNativeSeparators(path));
    if (m_startedFromCopy)
        title += QStringLiteral("（新模板，从系统自带的模板开始）");
    if (m_document->isModified())
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

// Clamps the new index to the list: from 100% (index 2), +3 gives 200% (index 5), and from 400%
// (index 7), +1 stays at index 7. Setting the index from code does not emit activated, so the zoom
// is applied here directly.
void TTemplateDesigner::stepZoom(int steps)
{
    const int index = std::clamp(zoomBox->currentIndex() + steps, 0, zoomBox->count() - 1);
    zoomBox->setCurrentIndex(index);
    canvas->setZoom(zoomBox->itemData(index).toInt() / 100.0);
}

// On each viewport resize, the canvas is given at least the viewport's size and grown to the
// larger of its own size hint and the viewport. Every event is still passed on.
bool TTemplateDesigner::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        canvas->setMinimumSize(m_scroll->viewport()->size());
        canvas->resize(canvas->sizeHint().expandedTo(m_scroll->viewport()->size()));
    }
    return QDialog::eventFilter(watched, event);
}

// Return and Enter are swallowed here, so they never accept or close the dialog.
void TTemplateDesigner::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Close and Escape both end here. Yes saves, and the dialog stays open when the save fails or its
// chooser is cancelled. No discards the changes. Any other answer keeps the designer open.
void TTemplateDesigner::reject()
{
    if (m_document->isModified()) {
        switch (MessageService::question(this, QStringLiteral("请确认是否保存 ? "), QStringLiteral("启衡仓库"),
                                         MessageService::Choices::YesNoCancel)) {
        case MessageService::Answer::Yes:
            if (!save())
                return;
            break;
        case MessageService::Answer::No:
            break;
        default:
            return;
        }
    }
    QDialog::reject();
}
