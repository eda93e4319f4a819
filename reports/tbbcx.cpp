/*
 * Criteria dialog for the statistics reports, with a date range, a supplier or a material row and
 * two display flags. applyPreset supplies the kind, grouping id, group title and report title, and
 * none of these come from anywhere else. Both drop-downs are refilled from leaf items each time
 * the dialog is shown. On 确定 the dialog reads the grouping, opens the report window, hands it the
 * request and the date text, and then closes.
 */
#include "reports/tbbcx.h"

#include "data/databaseerror.h"
#include "data/tdata.h"
#include "reports/criteriaperiod.h"
#include "reports/leafitemstore.h"
#include "reports/reportgrouping.h"
#include "reports/reportwindowopener.h"
#include "reports/tzxbb.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Class codes passed to LeafItemStore::read for the supplier list and the material list.
constexpr int SupplierClass = 4;
constexpr int MaterialClass = 6;
// The only report title whose request takes the supplier range.
const QString SupplierReport = QStringLiteral("供应商供货表");

QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The accessible name is the caption without its full-width colon, e.g. 物料： gives 物料.
QLabel *buddyLabel(const QString &caption, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(field);
    field->setAccessibleName(QString(caption).remove(QStringLiteral("：")));
    return label;
}

// One row: a caption and a drop-down of names whose value is the number;
// the first entry, empty, stands for every record.
QGroupBox *choiceRow(const QString &caption, QComboBox *&box, QWidget *parent)
{
    auto *group = new QGroupBox(parent);
    group->setFlat(true);
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins(8, 4, 8, 4);
    box = new QComboBox(group);
    box->setMinimumWidth(240);
    row->addWidget(buddyLabel(caption, box, group));
    row->addWidget(box, 1);
    return group;
}

// Keeps the chosen number when it is still there.
void refill(QComboBox *box, const QList<LeafItemStore::Item> &items)
{
    const QString chosen = box->currentData().toString();
    box->clear();
    box->addItem(QString(), QString());
    for (const LeafItemStore::Item &item : items)
        box->addItem(item.name, item.number);
    box->setCurrentIndex(std::max(0, box->findData(chosen)));
}

// The empty first entry gives an open range. Any other entry gives a range from its number to
// itself, which selects exactly that record.
CodeRange rangeOf(const QComboBox *box)
{
    const QString number = box->currentData().toString();
    return number.isEmpty() ? CodeRange() : CodeRange::of(number, number);
}

} // namespace

Tbbcx::Tbbcx(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("Tbbcx"));
    setWindowTitle(designedCaption());
    auto *layout = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(QStringLiteral("日期"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *dates = new QHBoxLayout(GroupBox1);
    const QDate today = QDate::currentDate();
    // The period starts at CriteriaPeriod's default start for today and ends today.
    DateTimePicker1 = new QDateEdit(CriteriaPeriod::defaultStart(today), GroupBox1);
    DateTimePicker2 = new QDateEdit(today, GroupBox1);
    for (QDateEdit *edit : {DateTimePicker1, DateTimePicker2}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    dates->addWidget(buddyLabel(QStringLiteral("开始日期："), DateTimePicker1, GroupBox1));
    dates->addWidget(DateTimePicker1);
    dates->addWidget(buddyLabel(QStringLiteral("至："), DateTimePicker2, GroupBox1));
    dates->addWidget(DateTimePicker2);
    layout->addWidget(GroupBox1);

    GroupBox5 = choiceRow(QStringLiteral("供应商："), supplierBox, this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    GroupBox2 = choiceRow(QStringLiteral("物料："), materialBox, this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    layout->addWidget(GroupBox5);
    layout->addWidget(GroupBox2);

    auto *flags = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("明细是否显示"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("小计是否显示"), this);
    // Both details and subtotals are shown unless unticked.
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    flags->addWidget(CheckBox1);
    flags->addWidget(CheckBox2);
    flags->addStretch(1);
    layout->addLayout(flags);

    auto *buttons = new QDialogButtonBox(this);
    Button1 = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    Button2 = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    Button1->setDefault(true);
    layout->addWidget(buttons);
    // 确定 does not accept the dialog directly. Button1Click accepts only after a grouping is found,
    // so a failed lookup leaves the dialog open.
    connect(Button1, &QPushButton::clicked, this, &Tbbcx::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

QString Tbbcx::designedCaption()
{
    return QStringLiteral("报表查询");
}

void Tbbcx::applyPreset(const CommandPreset &preset)
{
    m_kindCode = preset.kindCode.toInt();
    m_groupingId = preset.groupingId.toInt();
    m_groupTitle = preset.groupTitle;
    m_groupKey = preset.groupKey;
    m_title = preset.title;
    setWindowTitle(m_title);
    // partnerKind "gys" shows the supplier row and hides the material row; any other value does
    // the reverse.
    const bool bySupplier = preset.partnerKind == QLatin1String("gys");
    GroupBox5->setVisible(bySupplier);
    GroupBox2->setVisible(!bySupplier);
}

void Tbbcx::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The refill runs on every show, so the lists follow the current records.
    refillLists();
}

void Tbbcx::refillLists()
{
    try {
        const QSqlDatabase db = m_context.data().businessDatabase();
        refill(supplierBox, LeafItemStore::read(db, SupplierClass));
        refill(materialBox, LeafItemStore::read(db, MaterialClass));
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
}

StatisticsRequest Tbbcx::request() const
{
    StatisticsRequest request;
    request.title = m_title;
    request.groupTitle = m_groupTitle;
    request.kindCode = m_kindCode;
    request.startDate = DateTimePicker1->date();
    request.endDate = DateTimePicker2->date();
    // A hidden row has no say, whatever it still holds.
    if (!GroupBox2->isHidden())
        request.materials = rangeOf(materialBox);
    // The supplier range depends on the report title, not on whether the supplier row is visible.
    if (m_title == SupplierReport)
        request.partners = rangeOf(supplierBox);
    request.showDetails = CheckBox1->isChecked();
    request.showSubtotals = CheckBox2->isChecked();
    return request;
}

QString Tbbcx::rangeText() const
{
    return QStringLiteral(" 日期：") + shortDate(DateTimePicker1->date()) + QStringLiteral("至")
           + shortDate(DateTimePicker2->date()) + QStringLiteral("     ");
}

void Tbbcx::Button1Click()
{
    StatisticsRequest statistics = request();
    try {
        // The grouping is looked up by the preset's grouping id and kind. Finding none, or a
        // database error, leaves the dialog open.
        const std::optional<ReportGrouping> grouping =
            ReportGrouping::read(m_context.data().businessDatabase(), m_groupingId, m_kindCode);
        if (!grouping) {
            MessageService::warning(this, QStringLiteral("找不到该报表的汇总方式，无法生成报表。"));
            return;
        }
        statistics.grouping = *grouping;
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    // If no report window is returned, nothing is shown, but the dialog still closes.
    if (auto *window = openReportWindow<Tzxbb>(m_context, QStringLiteral("Tzxbb")))
        window->showStatistics(statistics, rangeText());
    accept();
}
