/*
 * Builds the small form for a new shelf: a name and two spin boxes for tiers and positions per
 * tier, with 确定 accepting and 取消 rejecting. The caller calls prepare before each showing and,
 * after an accept, reads the values through the getters.
 */
#include "masterdata/tckhjadd.h"

#include "widgets/formrow.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

Tckhjadd::Tckhjadd(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tckhjadd"));
    setWindowTitle(QStringLiteral("增加仓库货架"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    Edit1 = new QLineEdit(this);
    Edit1->setMinimumWidth(180);
    SpinEdit1 = new QSpinBox(this);
    // A minimum of 1 means an accepted shelf never has zero tiers or positions.
    SpinEdit1->setRange(1, 9999);
    SpinEdit2 = new QSpinBox(this);
    // At 1000 the grid's caption for the last position is the bare name, because its three-digit
    // numbering covers only positions below 1000.
    SpinEdit2->setRange(1, 1000);
    auto *form = new QFormLayout;
    addFormRow(form, QStringLiteral("货架名称："), Edit1);
    addFormRow(form, QStringLiteral("货架层数："), SpinEdit1);
    addFormRow(form, QStringLiteral("货架列数："), SpinEdit2);

    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button1->setDefault(true);
    Button2->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tckhjadd::prepare()
{
    Edit1->clear();
    Edit1->setFocus();
}

QString Tckhjadd::shelfName() const
{
    // Trimmed, so a name of spaces comes back empty.
    return Edit1->text().trimmed();
}

int Tckhjadd::tiers() const
{
    return SpinEdit1->value();
}

int Tckhjadd::positions() const
{
    return SpinEdit2->value();
}
