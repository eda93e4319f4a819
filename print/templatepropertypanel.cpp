/*
 * A property panel for a template designer that shows and edits what is selected. It builds four
 * group boxes (object, position, band, page) and sends each user edit into TemplateDesignDocument
 * through changeSelected, changeBand, changePage, setGeometry or setBackgroundImage. The
 * document's changed and selectionChanged signals both run refresh. refresh blocks every child
 * widget's signals and loads the values of the first selected object, the current band and the
 * page back into the controls, so loading them is not sent back as edits. Object edits reach every
 * selected object, while geometry needs exactly one selected object.
 */
#include "print/templatepropertypanel.h"

#include "print/documentprintform.h"
#include "print/reportrenderer.h"
#include "print/templatedesigndocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Builds a length box in millimetres with one decimal and half-millimetre steps. With keyboard
// tracking off, valueChanged fires when typing is finished (Enter or focus loss), not on each
// keystroke. The accessible name set here is kept by addRow, which only fills in missing names.
QDoubleSpinBox *millimetres(const QString &name, double from, double to, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(from, to);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);
    box->setAccessibleName(name);
    return box;
}

// A row of the form whose label names the control for screen readers too.
void addRow(QFormLayout *form, const QString &label, QWidget *field)
{
    auto *caption = new QLabel(label);
    caption->setBuddy(field);
    // The name is derived from the label by removing the mnemonic ampersand and the full-width
    // colon, e.g. "字体：" gives "字体".
    if (field->accessibleName().isEmpty())
        field->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QStringLiteral("：")));
    form->addRow(caption, field);
}

// Puts two widgets side by side with zero margins, so the pair lines up with the single fields in
// the form.
QHBoxLayout *pair(QWidget *a, QWidget *b)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(a);
    row->addWidget(b);
    return row;
}

// Lookup tables for the two alignment combo boxes. Their item order (left, centre, right / top,
// middle, bottom) must match these arrays, because the activated handlers index them directly with
// the combo index.
constexpr Qt::Alignment Horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
constexpr Qt::Alignment Vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};

} // namespace

// The document is held by reference. After building the groups in display order, refresh is called
// once so the controls show the document's state before any signal arrives.
TemplatePropertyPanel::TemplatePropertyPanel(TemplateDesignDocument &document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
{
    setAccessibleName(QStringLiteral("属性"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildObjectGroup());
    layout->addWidget(buildPositionGroup());
    layout->addWidget(buildBandGroup());
    layout->addWidget(buildPageGroup());
    layout->addStretch(1);
    connect(&m_document, &TemplateDesignDocument::changed, this, &TemplatePropertyPanel::refresh);
    connect(&m_document, &TemplateDesignDocument::selectionChanged, this, &TemplatePropertyPanel::refresh);
    refresh();
}

// Each appearance control's handler passes a lambda to changeSelected, which applies the edit to
// every selected object, together with a caption naming the property.
QWidget *TemplatePropertyPanel::buildObjectGroup()
{
    m_objectGroup = new QGroupBox(QStringLiteral("对象"), this);
    auto *form = new QFormLayout(m_objectGroup);
    textEdit = new QLineEdit(m_objectGroup);
    textEdit->setPlaceholderText(QStringLiteral("文字，或 [主表.字段]"));
    textEdit->setAccessibleName(QStringLiteral("文本或表达式"));
    addRow(form, QStringLiteral("内容："), textEdit);
    insertButton = new QToolButton(m_objectGroup);
    insertButton->setText(QStringLiteral("插入字段"));
    insertButton->setAccessibleName(QStringLiteral("插入字段"));
    insertButton->setToolTip(QStringLiteral("在内容的光标处插入字段、页码或日期"));
    insertButton->setPopupMode(QToolButton::InstantPopup);
    auto *insertMenu = new QMenu(insertButton);
    // One submenu per data set, master first and then lines, listing the fields from the
    // document's field catalogue. Each expression is captured by value, so each action inserts its
    // own field.
    for (const QString &dataSet : {DocumentPrintForm::masterName(), DocumentPrintForm::linesName()}) {
        QMenu *fields = insertMenu->addMenu(dataSet);
        for (const TemplateFieldCatalog::Field &field : m_document.fields().fields(dataSet)) {
            const QString expression = field.expression();
            fields->addAction(QStringLiteral("%1　%2").arg(field.name, field.meaning), this,
                              [this, expression] { insertExpression(expression); });
            // Only numeric fields of the lines data set get an extra entry that inserts their sum
            // expression.
            if (field.number && dataSet == DocumentPrintForm::linesName()) {
                const QString sum = field.sumExpression();
                fields->addAction(QStringLiteral("%1 合计").arg(field.name), this, [this, sum] { insertExpression(sum); });
            }
        }
    }
    // Fixed entries for page number, total pages, print date and print time, each shown as the
    // bracketed expression followed by its caption.
    for (const auto &[expression, caption] : QList<QPair<QString, QString>>{
             {QStringLiteral("[Page]"), QStringLiteral("页码")},
             {QStringLiteral("[TotalPages]"), QStringLiteral("总页数")},
             {QStringLiteral("[Date]"), QStringLiteral("打印日期")},
             {QStringLiteral("[Time]"), QStringLiteral("打印时间")}})
        insertMenu->addAction(QStringLiteral("%1　%2").arg(expression, caption), this,
                              [this, expression] { insertExpression(expression); });
    insertButton->setMenu(insertMenu);
    // The empty label puts the button under the content field.
    form->addRow(QString(), insertButton);
    // Stays hidden until markProblem receives a non-empty message.
    problemLabel = new QLabel(m_objectGroup);
    problemLabel->setWordWrap(true);
    problemLabel->setStyleSheet(QStringLiteral("color: #c81e1e;"));
    problemLabel->setAccessibleName(QStringLiteral("表达式错误"));
    problemLabel->hide();
    form->addRow(problemLabel);
    fontBox = new QFontComboBox(m_objectGroup);
    // Lists only fonts that support Simplified Chinese.
    fontBox->setWritingSystem(QFontDatabase::SimplifiedChinese);
    addRow(form, QStringLiteral("字体："), fontBox);
    // Font size in points, from 4 to 72 in half steps. Like the millimetre boxes, it reports only
    // finished input.
    sizeBox = new QDoubleSpinBox(m_objectGroup);
    sizeBox->setRange(4, 72);
    sizeBox->setDecimals(1);
    sizeBox->setSingleStep(0.5);
    sizeBox->setKeyboardTracking(false);
    sizeBox->setSuffix(QStringLiteral(" 磅"));
    addRow(form, QStringLiteral("字号："), sizeBox);
    boldBox = new QCheckBox(QStringLiteral("粗体"), m_objectGroup);
    boldBox->setAccessibleName(QStringLiteral("粗体"));
    wrapBox = new QCheckBox(QStringLiteral("自动换行"), m_objectGroup);
    wrapBox->setAccessibleName(QStringLiteral("自动换行"));
    form->addRow(pair(boldBox, wrapBox));
    alignBox = new QComboBox(m_objectGroup);
    alignBox->addItems({QStringLiteral("左"), QStringLiteral("居中"), QStringLiteral("右")});
    alignBox->setAccessibleName(QStringLiteral("水平对齐"));
    valignBox = new QComboBox(m_objectGroup);
    valignBox->addItems({QStringLiteral("上"), QStringLiteral("中"), QStringLiteral("下")});
    valignBox->setAccessibleName(QStringLiteral("垂直对齐"));
    // Wraps the two combos in one widget so that addRow can give them a single label.
    auto *alignRow = new QWidget(m_objectGroup);
    alignRow->setLayout(pair(alignBox, valignBox));
    addRow(form, QStringLiteral("对齐："), alignRow);
    alignRow->setAccessibleName(QStringLiteral("对齐"));
    frameLeft = new QCheckBox(QStringLiteral("左"), m_objectGroup);
    frameTop = new QCheckBox(QStringLiteral("上"), m_objectGroup);
    frameRight = new QCheckBox(QStringLiteral("右"), m_objectGroup);
    frameBottom = new QCheckBox(QStringLiteral("下"), m_objectGroup);
    frameLeft->setAccessibleName(QStringLiteral("左边框"));
    frameTop->setAccessibleName(QStringLiteral("上边框"));
    frameRight->setAccessibleName(QStringLiteral("右边框"));
    frameBottom->setAccessibleName(QStringLiteral("下边框"));
    auto *frameRow = new QWidget(m_objectGroup);
    auto *frames = new QHBoxLayout(frameRow);
    frames->setContentsMargins(0, 0, 0, 0);
    // Each side's checkbox calls applyFrame. That method rebuilds the whole mask from all four
    // boxes, so one click sends the current state of every side.
    for (QCheckBox *side : {frameLeft, frameTop, frameRight, frameBottom}) {
        frames->addWidget(side);
        connect(side, &QCheckBox::clicked, this, &TemplatePropertyPanel::applyFrame);
    }
    frameRow->setAccessibleName(QStringLiteral("边框"));
    addRow(form, QStringLiteral("边框："), frameRow);
    // Line width runs from 0.05 to 3 mm. The decimals are raised to 2 after creation so the 0.05
    // steps can be displayed.
    lineWidthBox = millimetres(QStringLiteral("线宽"), 0.05, 3, m_objectGroup);
    lineWidthBox->setDecimals(2);
    lineWidthBox->setSingleStep(0.05);
    addRow(form, QStringLiteral("线宽："), lineWidthBox);
    // Editable, so a format that is not in the list can be typed. Each preset shows its format
    // beside a sample, and its item data holds the bare format.
    formatBox = new QComboBox(m_objectGroup);
    formatBox->setEditable(true);
    formatBox->addItem(QStringLiteral("（原样）"), QString());
    for (const auto &[format, caption] : QList<QPair<QString, QString>>{
             {QStringLiteral("%8.2n"), QStringLiteral("1,234.50")},
             {QStringLiteral("%8.2f"), QStringLiteral("1234.50")},
             {QStringLiteral("%10.3n"), QStringLiteral("1,234.500")},
             {QStringLiteral("%8.0n"), QStringLiteral("1,235")},
             {QStringLiteral("yyyy-MM-dd"), QStringLiteral("2026-01-31")},
             {QStringLiteral("yyyy年M月d日"), QStringLiteral("2026年1月31日")},
             {QStringLiteral("yyyy/MM/dd"), QStringLiteral("2026/01/31")}})
        formatBox->addItem(QStringLiteral("%1    %2").arg(format, caption), format);
    formatBox->setAccessibleName(QStringLiteral("数字或日期格式"));
    addRow(form, QStringLiteral("格式："), formatBox);

    // Content is committed only when editing finishes. While typing, textEdited builds a throwaway
    // ReportObject holding just the text and asks the document for a problem, so errors show live
    // without changing the template. textEdited fires only on user edits, not on setText.
    connect(textEdit, &QLineEdit::editingFinished, this, &TemplatePropertyPanel::applyText);
    connect(textEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        ReportObject probe;
        probe.text = text;
        markProblem(m_document.problemOf(probe));
    });
    // currentFontChanged and valueChanged also fire when values are set from code. refresh blocks
    // signals while it sets them, so only the user's choices reach changeSelected.
    connect(fontBox, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        m_document.changeSelected(QStringLiteral("字体"), [&](ReportObject &object) { object.fontFamily = font.family(); });
    });
    connect(sizeBox, &QDoubleSpinBox::valueChanged, this, [this](double size) {
        m_document.changeSelected(QStringLiteral("字号"), [&](ReportObject &object) { object.fontSize = size; });
    });
    connect(boldBox, &QCheckBox::clicked, this, [this](bool bold) {
        m_document.changeSelected(QStringLiteral("粗体"), [&](ReportObject &object) { object.bold = bold; });
    });
    connect(wrapBox, &QCheckBox::clicked, this, [this](bool wrap) {
        m_document.changeSelected(QStringLiteral("自动换行"), [&](ReportObject &object) { object.wordWrap = wrap; });
    });
    // Replaces only the horizontal bits and keeps the object's vertical bits. For example, index 2
    // on an object with AlignTop|AlignLeft gives AlignTop|AlignRight.
    connect(alignBox, &QComboBox::activated, this, [this](int index) {
        m_document.changeSelected(QStringLiteral("对齐"), [&](ReportObject &object) {
            object.alignment = Horizontal[index] | (object.alignment & Qt::AlignVertical_Mask);
        });
    });
    // Replaces only the vertical bits and keeps the horizontal ones.
    connect(valignBox, &QComboBox::activated, this, [this](int index) {
        m_document.changeSelected(QStringLiteral("对齐"), [&](ReportObject &object) {
            object.alignment = Vertical[index] | (object.alignment & Qt::AlignHorizontal_Mask);
        });
    });
    connect(lineWidthBox, &QDoubleSpinBox::valueChanged, this, [this](double width) {
        m_document.changeSelected(QStringLiteral("线宽"), [&](ReportObject &object) { object.lineWidth = width; });
    });
    // If the combo text still equals the current item's display text, that item's data (the bare
    // format) is stored; otherwise the trimmed typed text is stored. For example, picking the
    // "%8.2n" preset stores "%8.2n", while typing "%6.1f" stores "%6.1f".
    const auto applyFormat = [this] {
        const int index = formatBox->currentIndex();
        QString format = formatBox->currentText().trimmed();
        if (index >= 0 && formatBox->itemText(index) == formatBox->currentText())
            format = formatBox->itemData(index).toString();
        m_document.changeSelected(QStringLiteral("格式"), [&](ReportObject &object) { object.format = format; });
    };
    // Hooked to both picking an item and finishing typed input, so either path stores the format.
    connect(formatBox, &QComboBox::activated, this, applyFormat);
    connect(formatBox->lineEdit(), &QLineEdit::editingFinished, this, applyFormat);
    return m_objectGroup;
}

// X and y range from -500 to 1000 mm, and width and height may go down to -1000. Every change runs
// applyGeometry, which sends all four values together.
QWidget *TemplatePropertyPanel::buildPositionGroup()
{
    m_positionGroup = new QGroupBox(QStringLiteral("位置和大小（毫米）"), this);
    auto *form = new QFormLayout(m_positionGroup);
    xBox = millimetres(QStringLiteral("左边距离"), -500, 1000, m_positionGroup);
    yBox = millimetres(QStringLiteral("上边距离"), -500, 1000, m_positionGroup);
    widthBox = millimetres(QStringLiteral("宽度"), -1000, 1000, m_positionGroup);
    heightBox = millimetres(QStringLiteral("高度"), -1000, 1000, m_positionGroup);
    // Steps of 0.1 mm replace the helper's 0.5.
    for (QDoubleSpinBox *box : {xBox, yBox, widthBox, heightBox}) {
        box->setSingleStep(0.1);
        connect(box, &QDoubleSpinBox::valueChanged, this, &TemplatePropertyPanel::applyGeometry);
    }
    addRow(form, QStringLiteral("左："), xBox);
    addRow(form, QStringLiteral("上："), yBox);
    addRow(form, QStringLiteral("宽："), widthBox);
    addRow(form, QStringLiteral("高："), heightBox);
    return m_positionGroup;
}

// Each band handler reads currentBand at the time of the edit, so edits go to whichever band is
// current then.
QWidget *TemplatePropertyPanel::buildBandGroup()
{
    m_bandGroup = new QGroupBox(QStringLiteral("区"), this);
    auto *form = new QFormLayout(m_bandGroup);
    bandLabel = new QLabel(m_bandGroup);
    bandLabel->setAccessibleName(QStringLiteral("当前区"));
    form->addRow(bandLabel);
    bandHeightBox = millimetres(QStringLiteral("区高度"), 1, 500, m_bandGroup);
    addRow(form, QStringLiteral("高度："), bandHeightBox);
    // 0 displays as the special "unlimited" text, and 1 to 500 set a number of rows per page.
    maxRowsBox = new QSpinBox(m_bandGroup);
    maxRowsBox->setRange(0, 500);
    maxRowsBox->setSpecialValueText(QStringLiteral("不限"));
    maxRowsBox->setKeyboardTracking(false);
    maxRowsBox->setAccessibleName(QStringLiteral("每页行数"));
    addRow(form, QStringLiteral("每页行数："), maxRowsBox);
    fillEmptyBox = new QCheckBox(QStringLiteral("末页补足空行"), m_bandGroup);
    fillEmptyBox->setAccessibleName(QStringLiteral("末页补足空行"));
    form->addRow(fillEmptyBox);
    removeBandButton = new QPushButton(QStringLiteral("删除此区"), m_bandGroup);
    removeBandButton->setAccessibleName(QStringLiteral("删除此区"));
    form->addRow(removeBandButton);
    connect(bandHeightBox, &QDoubleSpinBox::valueChanged, this, [this](double height) {
        m_document.changeBand(m_document.currentBand(), QStringLiteral("区高度"),
                              [&](ReportBand &band) { band.height = height; });
    });
    connect(maxRowsBox, &QSpinBox::valueChanged, this, [this](int rows) {
        m_document.changeBand(m_document.currentBand(), QStringLiteral("每页行数"),
                              [&](ReportBand &band) { band.maxRows = rows; });
    });
    connect(fillEmptyBox, &QCheckBox::clicked, this, [this](bool fill) {
        m_document.changeBand(m_document.currentBand(), QStringLiteral("末页补足空行"),
                              [&](ReportBand &band) { band.fillEmptyRows = fill; });
    });
    // Removes whichever band is current at the moment of the click.
    connect(removeBandButton, &QPushButton::clicked, this,
            [this] { m_document.removeBand(m_document.currentBand()); });
    return m_bandGroup;
}

// Holds page size, margins and a background image. Unlike the object, position and band groups,
// refresh never disables this group.
QWidget *TemplatePropertyPanel::buildPageGroup()
{
    auto *group = new QGroupBox(QStringLiteral("页面"), this);
    auto *form = new QFormLayout(group);
    paperWidthBox = millimetres(QStringLiteral("纸宽"), 20, 2000, group);
    paperHeightBox = millimetres(QStringLiteral("纸高"), 20, 2000, group);
    addRow(form, QStringLiteral("纸宽："), paperWidthBox);
    addRow(form, QStringLiteral("纸高："), paperHeightBox);
    marginLeftBox = millimetres(QStringLiteral("左边距"), 0, 200, group);
    marginTopBox = millimetres(QStringLiteral("上边距"), 0, 200, group);
    marginRightBox = millimetres(QStringLiteral("右边距"), 0, 200, group);
    marginBottomBox = millimetres(QStringLiteral("下边距"), 0, 200, group);
    addRow(form, QStringLiteral("左边距："), marginLeftBox);
    addRow(form, QStringLiteral("上边距："), marginTopBox);
    addRow(form, QStringLiteral("右边距："), marginRightBox);
    addRow(form, QStringLiteral("下边距："), marginBottomBox);
    // Reads all six boxes and writes size and margins in one changePage. For a landscape page the
    // entered width and height are swapped before storing, e.g. boxes showing 297 by 210 store a
    // size of 210 by 297.
    const auto applyPage = [this] {
        const QSizeF paper(paperWidthBox->value(), paperHeightBox->value());
        const QMarginsF margins(marginLeftBox->value(), marginTopBox->value(), marginRightBox->value(),
                                marginBottomBox->value());
        m_document.changePage(QStringLiteral("页面设置"), [&](ReportTemplate::Page &page) {
            page.setup.size = page.setup.orientation == QPageLayout::Landscape ? paper.transposed() : paper;
            page.setup.margins = margins;
        });
    };
    for (QDoubleSpinBox *box :
         {paperWidthBox, paperHeightBox, marginLeftBox, marginTopBox, marginRightBox, marginBottomBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, applyPage);

    // Read-only: the path changes only through the choose and clear buttons.
    backgroundEdit = new QLineEdit(group);
    backgroundEdit->setReadOnly(true);
    backgroundEdit->setPlaceholderText(QStringLiteral("扫描的空白单据（只在设计时显示）"));
    addRow(form, QStringLiteral("背景图："), backgroundEdit);
    backgroundButton = new QPushButton(QStringLiteral("选择背景图…"), group);
    backgroundButton->setAccessibleName(QStringLiteral("选择背景图"));
    backgroundClearButton = new QPushButton(QStringLiteral("去掉"), group);
    backgroundClearButton->setAccessibleName(QStringLiteral("去掉背景图"));
    form->addRow(pair(backgroundButton, backgroundClearButton));
    backgroundScaleBox = new QDoubleSpinBox(group);
    backgroundScaleBox->setRange(1, 1000);
    backgroundScaleBox->setDecimals(1);
    backgroundScaleBox->setSuffix(QStringLiteral(" %"));
    backgroundScaleBox->setKeyboardTracking(false);
    addRow(form, QStringLiteral("背景比例："), backgroundScaleBox);
    backgroundXBox = millimetres(QStringLiteral("背景左移"), -500, 500, group);
    backgroundYBox = millimetres(QStringLiteral("背景上移"), -500, 500, group);
    backgroundXBox->setSingleStep(0.1);
    backgroundYBox->setSingleStep(0.1);
    addRow(form, QStringLiteral("背景 X："), backgroundXBox);
    addRow(form, QStringLiteral("背景 Y："), backgroundYBox);
    // The panel does not pick the file itself; it only forwards the click as
    // backgroundChooseRequested.
    connect(backgroundButton, &QPushButton::clicked, this, &TemplatePropertyPanel::backgroundChooseRequested);
    // Clearing passes an empty path to setBackgroundImage.
    connect(backgroundClearButton, &QPushButton::clicked, this, [this] { m_document.setBackgroundImage(QString()); });
    // The box shows a percentage while the page stores a factor, so 150 % is stored as 1.5. Scale
    // and position are written together on any change.
    const auto applyBackground = [this] {
        const double scale = backgroundScaleBox->value() / 100;
        const QPointF position(backgroundXBox->value(), backgroundYBox->value());
        m_document.changePage(QStringLiteral("背景图位置"), [&](ReportTemplate::Page &page) {
            page.background.scale = scale;
            page.background.position = position;
        });
    };
    for (QDoubleSpinBox *box : {backgroundScaleBox, backgroundXBox, backgroundYBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, applyBackground);
    return group;
}

// An empty message hides the label and removes the red style and the tooltip. Any other text is
// shown under the field, outlines the field in red and is repeated as its tooltip.
void TemplatePropertyPanel::markProblem(const QString &text)
{
    problemLabel->setText(text);
    problemLabel->setVisible(!text.isEmpty());
    textEdit->setStyleSheet(text.isEmpty() ? QString()
                                           : QStringLiteral("QLineEdit { border: 2px solid #c81e1e; background: #fff1f1; }"));
    textEdit->setToolTip(text);
}

// Selects all the text, so typing replaces the whole content.
void TemplatePropertyPanel::focusText()
{
    textEdit->setFocus(Qt::OtherFocusReason);
    textEdit->selectAll();
}

// Does nothing with no selection, or when the text has not been edited since the last commit or
// refresh. The modified flag is cleared before changeSelected, so a refresh caused by the change
// sees an unmodified field and reloads the stored text. Only text objects take the new text; other
// selected objects keep theirs.
void TemplatePropertyPanel::applyText()
{
    if (m_document.selection().isEmpty() || !textEdit->isModified())
        return;
    textEdit->setModified(false);
    const QString text = textEdit->text();
    m_document.changeSelected(QStringLiteral("内容"), [&](ReportObject &object) {
        if (object.type == ReportObject::Type::Text)
            object.text = text;
    });
}

// QLineEdit::insert puts the expression at the cursor, replacing any selected text. Marking the
// field as modified keeps applyText from skipping it, so the insertion is committed at once.
void TemplatePropertyPanel::insertExpression(const QString &expression)
{
    textEdit->insert(expression);
    textEdit->setModified(true);
    applyText();
}

// Needs exactly one selected object, the same rule that enables the position group. The rectangle
// comes from all four boxes.
void TemplatePropertyPanel::applyGeometry()
{
    if (m_document.selection().size() != 1)
        return;
    const DesignObjectRef ref = m_document.selection().first();
    m_document.setGeometry(ref, QRectF(xBox->value(), yBox->value(), widthBox->value(), heightBox->value()));
}

// ORs in a flag for each checked side, e.g. left and bottom checked gives LeftSide|BottomSide, and
// none checked gives NoFrame. Only text objects receive the mask.
void TemplatePropertyPanel::applyFrame()
{
    int frame = ReportObject::NoFrame;
    if (frameLeft->isChecked())
        frame |= ReportObject::LeftSide;
    if (frameTop->isChecked())
        frame |= ReportObject::TopSide;
    if (frameRight->isChecked())
        frame |= ReportObject::RightSide;
    if (frameBottom->isChecked())
        frame |= ReportObject::BottomSide;
    m_document.changeSelected(QStringLiteral("边框"), [&](ReportObject &object) {
        if (object.type == ReportObject::Type::Text)
            object.frame = frame;
    });
}

// One QSignalBlocker per child widget, held in the vector until return, silences every control
// while values load, so setValue and setChecked do not call back into the document. reserve sizes
// the vector once.
void TemplatePropertyPanel::refresh()
{
    const QList<QWidget *> all = findChildren<QWidget *>();
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(all.size());
    for (QWidget *widget : all)
        blockers.emplace_back(widget);

    const QList<DesignObjectRef> &selection = m_document.selection();
    // True for any non-empty selection. With several objects selected, the group still shows the
    // first object's values.
    const bool one = !selection.isEmpty();
    m_objectGroup->setEnabled(one);
    m_positionGroup->setEnabled(selection.size() == 1);
    if (one) {
        const ReportObject &object = m_document.object(selection.first());
        // For non-text objects the group stays enabled but the text controls are disabled; line
        // width stays enabled for every type.
        const bool text = object.type == ReportObject::Type::Text;
        for (QWidget *widget : QList<QWidget *>{textEdit, insertButton, fontBox, sizeBox, boldBox, wrapBox, alignBox, valignBox,
                                                 frameLeft, frameTop, frameRight, frameBottom, formatBox})
            widget->setEnabled(text);
        // Text the user is still typing in the focused field is kept; otherwise the field shows
        // the object's text.
        if (!textEdit->hasFocus() || !textEdit->isModified())
            textEdit->setText(object.text);
        textEdit->setModified(false);
        markProblem(m_document.problemOf(object));
        // An object with no family shows the renderer's default family.
        fontBox->setCurrentFont(QFont(object.fontFamily.isEmpty() ? ReportRenderer::defaultFontFamily() : object.fontFamily));
        sizeBox->setValue(object.fontSize);
        boldBox->setChecked(object.bold);
        wrapBox->setChecked(object.wordWrap);
        // Maps the alignment bits back to combo indexes. Unmatched horizontal bits fall back to
        // left (0), and unmatched vertical bits to middle (1), e.g. AlignJustify shows as left and
        // no vertical bit shows as middle.
        const Qt::Alignment h = object.alignment & Qt::AlignHorizontal_Mask;
        alignBox->setCurrentIndex(h == Qt::AlignHCenter ? 1 : h == Qt::AlignRight ? 2 : 0);
        const Qt::Alignment v = object.alignment & Qt::AlignVertical_Mask;
        valignBox->setCurrentIndex(v == Qt::AlignTop ? 0 : v == Qt::AlignBottom ? 2 : 1);
        frameLeft->setChecked(object.frame & ReportObject::LeftSide);
        frameTop->setChecked(object.frame & ReportObject::TopSide);
        frameRight->setChecked(object.frame & ReportObject::RightSide);
        frameBottom->setChecked(object.frame & ReportObject::BottomSide);
        lineWidthBox->setValue(object.lineWidth);
        // A known preset selects its item; any other format is put into the editable text as it
        // is.
        const int format = formatBox->findData(object.format);
        if (format >= 0)
            formatBox->setCurrentIndex(format);
        else
            formatBox->setEditText(object.format);
        xBox->setValue(object.geometry.x());
        yBox->setValue(object.geometry.y());
        widthBox->setValue(object.geometry.width());
        heightBox->setValue(object.geometry.height());
        // The title shows how many objects are selected when there is more than one.
        m_objectGroup->setTitle(selection.size() == 1 ? QStringLiteral("对象")
                                                      : QStringLiteral("对象（已选 %1 个）").arg(selection.size()));
    } else {
        textEdit->clear();
        markProblem(QString());
        m_objectGroup->setTitle(QStringLiteral("对象（未选择）"));
    }

    // An index outside the page's bands, e.g. -1, disables the band group and leaves its controls
    // as they were.
    const int bandIndex = m_document.currentBand();
    const bool hasBand = bandIndex >= 0 && bandIndex < m_document.page().bands.size();
    m_bandGroup->setEnabled(hasBand);
    if (hasBand) {
        const ReportBand &band = m_document.band(bandIndex);
        // Rows per page and filling empty rows apply only to master data bands; other bands show
        // these values disabled.
        const bool data = band.type == ReportBand::Type::MasterData;
        bandLabel->setText(TemplateDesignDocument::bandCaption(band.type));
        bandHeightBox->setValue(band.height);
        maxRowsBox->setValue(band.maxRows);
        maxRowsBox->setEnabled(data);
        fillEmptyBox->setChecked(band.fillEmptyRows);
        fillEmptyBox->setEnabled(data);
    }

    // Page values are reloaded on every refresh, whatever is selected. The size boxes show
    // drawnSize, and applyPage swaps width and height back for landscape pages.
    const ReportTemplate::Page &page = m_document.page();
    const QSizeF drawn = page.setup.drawnSize();
    paperWidthBox->setValue(drawn.width());
    paperHeightBox->setValue(drawn.height());
    marginLeftBox->setValue(page.setup.margins.left());
    marginTopBox->setValue(page.setup.margins.top());
    marginRightBox->setValue(page.setup.margins.right());
    marginBottomBox->setValue(page.setup.margins.bottom());
    backgroundEdit->setText(page.background.image);
    backgroundEdit->setToolTip(page.background.image);
    // The stored factor is shown as a percentage, e.g. 1.5 shows as 150.
    backgroundScaleBox->setValue(page.background.scale * 100);
    backgroundXBox->setValue(page.background.position.x());
    backgroundYBox->setValue(page.background.position.y());
    // Clearing, scaling and moving the background are disabled when no image path is set.
    const bool hasImage = !page.background.image.isEmpty();
    for (QWidget *widget : QList<QWidget *>{backgroundClearButton, backgroundScaleBox, backgroundXBox, backgroundYBox})
        widget->setEnabled(hasImage);
}
