#include "admin/tmdatecx.h"

#include "admin/tmdate.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

Tmdatecx::Tmdatecx(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("Tmdatecx"));
    setWindowTitle(QStringLiteral("报表月历查询"));

    const int thisYear = QDate::currentDate().year();
    fromYear = yearBox(QStringLiteral("fromYear"), QStringLiteral("起始年度"));
    fromYear->setValue(thisYear);
    fromMonth = monthBox(QStringLiteral("fromMonth"), QStringLiteral("起始月份"), 1);
    toYear = yearBox(QStringLiteral("toYear"), QStringLiteral("截止年度"));
    toYear->setValue(thisYear);
    toMonth = monthBox(QStringLiteral("toMonth"), QStringLiteral("截止月份"), 12);
    fromSteps = stepButtons(fromYear, fromMonth, QStringLiteral("起"));
    toSteps = stepButtons(toYear, toMonth, QStringLiteral("至"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(12);
    const auto addRow = [&](int row, const QString &caption, QSpinBox *year, QSpinBox *month,
                            const QList<QToolButton *> &steps) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(year);
        grid->addWidget(label, row, 0);
        grid->addWidget(year, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("年"), this), row, 2);
        grid->addWidget(month, row, 3);
        grid->addWidget(new QLabel(QStringLiteral("月"), this), row, 4);
        grid->setColumnMinimumWidth(5, 8);
        for (int i = 0; i < steps.size(); ++i)
            grid->addWidget(steps[i], row, 6 + i);
    };
    addRow(0, QStringLiteral("起："), fromYear, fromMonth, fromSteps);
    addRow(1, QStringLiteral("至："), toYear, toMonth, toSteps);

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
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton, &QPushButton::clicked, this, &Tmdatecx::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &Tmdatecx::reject);
}

QSpinBox *Tmdatecx::yearBox(const QString &name, const QString &accessibleName)
{
    auto *box = new QSpinBox(this);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setRange(CalendarStore::FirstYear, CalendarStore::LastYear);
    box->setMinimumWidth(72);
    return box;
}

QSpinBox *Tmdatecx::monthBox(const QString &name, const QString &accessibleName, int value)
{
    auto *box = new QSpinBox(this);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setRange(1, 12);
    box->setValue(value);
    box->setMinimumWidth(52);
    return box;
}

QList<QToolButton *> Tmdatecx::stepButtons(QSpinBox *year, QSpinBox *month, const QString &row)
{
    struct Step
    {
        QString hint;
        QString symbol;
        std::function<void()> act;
    };
    const QList<Step> steps{
        {QStringLiteral("上一年"), QStringLiteral("«"), [year] { stepYear(year, -1); }},
        {QStringLiteral("上一月"), QStringLiteral("‹"), [year, month] { stepMonth(year, month, -1); }},
        {QStringLiteral("下一月"), QStringLiteral("›"), [year, month] { stepMonth(year, month, 1); }},
        {QStringLiteral("下一年"), QStringLiteral("»"), [year] { stepYear(year, 1); }},
    };
    QList<QToolButton *> buttons;
    for (const Step &step : steps) {
        auto *button = new QToolButton(this);
        button->setText(step.symbol);
        button->setToolTip(step.hint);
        button->setAccessibleName(step.hint);
        button->setAccessibleDescription(row);
        button->setFixedSize(24, 24);
        connect(button, &QToolButton::clicked, this, step.act);
        buttons << button;
    }
    return buttons;
}

void Tmdatecx::stepYear(QSpinBox *year, int by)
{
    year->setValue(year->value() + by);
}

void Tmdatecx::stepMonth(QSpinBox *year, QSpinBox *month, int by)
{
    const int next = month->value() + by;
    if (next >= 1 && next <= 12) {
        month->setValue(next);
        return;
    }
    // Past either end of the year: into the neighbouring year, when the year box allows it.
    const int nextYear = year->value() + by;
    if (nextYear < year->minimum() || nextYear > year->maximum())
        return;
    year->setValue(nextYear);
    month->setValue(by < 0 ? 12 : 1);
}

MonthRange Tmdatecx::range() const
{
    return MonthRange{fromYear->value(), fromMonth->value(), toYear->value(), toMonth->value()};
}

Tmdate *Tmdatecx::calendar()
{
    if (!m_calendar)
        m_calendar = new Tmdate(m_context, this);
    return m_calendar;
}

void Tmdatecx::okClick()
{
    Tmdate *window = calendar();
    window->mdate(range());
    window->exec();
    accept();
}
