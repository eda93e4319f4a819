/*
 * Builds a BOM entry form that shows its layout but takes no input. A toolbar holds eight commands
 * added disabled, with a working close action after a separator. Below it are a header of four
 * disabled fields in a two-wide grid and a disabled line grid of eight empty rows. The constructor
 * stacks toolbar, header and grid vertically, and the grid takes all spare height. Nothing here
 * reads or stores data.
 */
#include "bom/tbomadde.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The line grid takes both its column count and its header labels from this list, so adding a
// caption adds a column.
const QStringList LineColumns{QStringLiteral("序号"),     QStringLiteral("物料代码"), QStringLiteral("物料名称"),
                              QStringLiteral("规格型号"), QStringLiteral("单位"),     QStringLiteral("用量"),
                              QStringLiteral("备注")};

} // namespace

Tbomadde::Tbomadde(AppContext &, QWidget *parent)
    : TMIDbase(parent)
{
    setObjectName(QStringLiteral("Tbomadde"));
    setWindowTitle(QStringLiteral("录入BOM"));
    resize(860, 520);

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("bomEntryTools"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QStringList captions{QStringLiteral("保存"), QStringLiteral("新增"), QStringLiteral("打印"),
                               QStringLiteral("预览"), QStringLiteral("审核"), QStringLiteral("反审核"),
                               QStringLiteral("插入"), QStringLiteral("删除")};
    // Every command in this list is added disabled and left unconnected.
    for (const QString &caption : captions)
        tools->addAction(caption)->setEnabled(false);
    tools->addSeparator();
    // Close is the only connected action; it goes to QWidget::close on the form itself.
    QAction *close = tools->addAction(QStringLiteral("关闭"));
    close->setObjectName(QStringLiteral("closeAction"));
    connect(close, &QAction::triggered, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(tools);
    layout->addWidget(makeHeader());
    // Stretch factor 1 gives the line grid all the extra height; toolbar and header keep their
    // natural size.
    layout->addWidget(makeLineGrid(), 1);
}

QWidget *Tbomadde::makeHeader()
{
    auto *header = new QWidget(this);
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(10, 4, 10, 4);
    grid->setHorizontalSpacing(8);

    // The date box starts at today's date but, like every other header field, is disabled in the
    // loop below.
    auto *date = new QDateEdit(QDate::currentDate(), header);
    date->setObjectName(QStringLiteral("dateBox"));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    const QList<std::pair<QString, QWidget *>> fields{
        {QStringLiteral("日期："), date},
        {QStringLiteral("代码："), new QLineEdit(header)},
        {QStringLiteral("BOM单组别："), new QLineEdit(header)},
        {QStringLiteral("物料属性："), new QLineEdit(header)},
    };
    // Fields fill a grid two pairs wide: entry i goes to row i/2, its label to column (i%2)*2 and
    // its field one column to the right; e.g. i=3 (物料属性) lands in row 1, label in column 2, field
    // in column 3.
    for (int i = 0; i < fields.size(); ++i) {
        auto *label = new QLabel(fields.at(i).first, header);
        QWidget *field = fields.at(i).second;
        label->setBuddy(field);
        // The accessible name is the caption less its last character, the full-width colon, so
        // "日期：" becomes "日期".
        field->setAccessibleName(fields.at(i).first.chopped(1));
        field->setEnabled(false);
        grid->addWidget(label, i / 2, (i % 2) * 2, Qt::AlignRight);
        grid->addWidget(field, i / 2, (i % 2) * 2 + 1);
    }
    // Only the field columns 1 and 3 stretch, so the right-aligned labels keep their width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return header;
}

QTableWidget *Tbomadde::makeLineGrid()
{
    // Eight empty rows and one column per caption; the table is neither editable nor enabled, so
    // the rows stay blank.
    auto *lines = new QTableWidget(8, int(LineColumns.size()), this);
    lines->setObjectName(QStringLiteral("lineGrid"));
    lines->setAccessibleName(QStringLiteral("BOM明细"));
    lines->setHorizontalHeaderLabels(LineColumns);
    lines->verticalHeader()->hide();
    lines->horizontalHeader()->setStretchLastSection(true);
    // Widths are fixed for the first three columns (序号, 物料代码, 物料名称) only; the last column
    // stretches to fill the rest.
    lines->horizontalHeader()->resizeSection(0, 48);
    lines->horizontalHeader()->resizeSection(1, 120);
    lines->horizontalHeader()->resizeSection(2, 160);
    lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines->setEnabled(false);
    return lines;
}
