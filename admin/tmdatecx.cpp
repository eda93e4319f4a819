/*
 * Asks for a range of accounting months, preset to January through December of the current year,
 * and on OK hands it to the calendar window. The spin boxes and step buttons belong to an embedded
 * MonthRangeEdit and are exposed as public members. okClick reads them and loads the range into a
 * Tmdate that is created on first use. It runs that window modally and then accepts this dialog.
 */
#include "admin/tmdatecx.h"

#include "admin/monthrangeedit.h"
#include "admin/tmdate.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

Tmdatecx::Tmdatecx(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("Tmdatecx"));
    setWindowTitle(QStringLiteral("报表月历查询"));

    const int thisYear = QDate::currentDate().year();
    auto *months = new MonthRangeEdit(this);
    months->grid()->setVerticalSpacing(12);
    months->setFrom(thisYear, 1);
    months->setTo(thisYear, 12);
    fromYear = months->fromYear();
    fromMonth = months->fromMonth();
    toYear = months->toYear();
    toMonth = months->toMonth();
    fromSteps = months->fromSteps();
    toSteps = months->toSteps();

    okButton = new QPushButton(QStringLiteral("确定"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addSpacing(10);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(18);
    layout->addWidget(months);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton, &QPushButton::clicked, this, &Tmdatecx::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &Tmdatecx::reject);
}

MonthRange Tmdatecx::range() const
{
    return MonthRange{fromYear->value(), fromMonth->value(), toYear->value(), toMonth->value()};
}

Tmdate *Tmdatecx::calendar()
{
    // Parented to this dialog, so the same calendar window is reused on every OK and deleted along
    // with the dialog.
    if (!m_calendar)
        m_calendar = new Tmdate(m_context, this);
    return m_calendar;
}

void Tmdatecx::okClick()
{
    Tmdate *window = calendar();
    window->mdate(range());
    // exec blocks until the calendar window closes, and only then is this dialog accepted.
    window->exec();
    accept();
}
