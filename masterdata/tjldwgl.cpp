/*
 * Lists the code and name of every unit of measure from UnitStore in a read-only grid. The grid is
 * read once, when the dialog is built, and DBEdit1 mirrors the code of the current row.
 */
#include "masterdata/tjldwgl.h"

#include "data/databaseerror.h"
#include "masterdata/unitstore.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

Tjldwgl::Tjldwgl(AppContext &context, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tjldwgl"));
    setWindowTitle(QStringLiteral("计量单位管理"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("计量单位"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("代码"), QStringLiteral("名称")});
    DBGrid1->setColumnWidth(0, 100);
    DBGrid1->setColumnWidth(1, 160);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setMinimumSize(320, 260);

    auto *codeLabel = new QLabel(QStringLiteral("代码："), this);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // Read-only: it only echoes the grid's code column through the currentCellChanged handler
    // below.
    DBEdit1->setReadOnly(true);
    codeLabel->setBuddy(DBEdit1);
    DBEdit1->setAccessibleName(QStringLiteral("代码"));

    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    // Neither button is auto-default, so Enter in the dialog presses neither.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Only the new row of currentCellChanged is taken; -1, when no cell is current, or a row
    // without a code item empties the field.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QTableWidgetItem *code = row >= 0 ? DBGrid1->item(row, 0) : nullptr;
        DBEdit1->setText(code ? code->text() : QString());
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(codeLabel);
    bottom->addWidget(DBEdit1);
    bottom->addStretch();
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    layout->addLayout(bottom);

    // Loaded from the constructor, so each new Tjldwgl shows the table as it is when opened.
    load(context);
}

void Tjldwgl::load(AppContext &context)
{
    try {
        const QList<UnitRecord> units = UnitStore(context.data().businessDatabase()).units();
        DBGrid1->setRowCount(int(units.size()));
        for (int row = 0; row < units.size(); ++row) {
            DBGrid1->setItem(row, 0, new QTableWidgetItem(units.at(row).number));
            DBGrid1->setItem(row, 1, new QTableWidgetItem(units.at(row).name));
        }
        // Making the first row current fills DBEdit1 through the handler above; an empty table
        // leaves it blank.
        if (!units.isEmpty())
            DBGrid1->setCurrentCell(0, 0);
    } catch (const DatabaseError &error) {
        // A failed read is reported and the dialog still opens, showing the rows set before the
        // error.
        MessageService::error(this, error.message());
    }
}
