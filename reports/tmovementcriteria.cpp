/*
 * Builds the criteria dialog for the movement reports and turns its controls into a
 * MovementReportCriteria. The constructor lays out the widgets and registers the dialog as picker
 * receiver under its picker key, and every show refreshes the warehouse list. applyPreset selects
 * the report and whether the date or month group is shown. 确定 runs okClick, which reads
 * criteria(), hands them to the subclass's confirm and closes the dialog. The two material
 * look-ups open the materials window through the session and MasterWindowPicker, and receivePick
 * writes the picked number into the matching box.
 */
#include "reports/tmovementcriteria.h"

#include "data/databaseerror.h"
#include "reports/monthrangebox.h"
#include "reports/movementcriteriastore.h"
#include "reports/criteriaperiod.h"
#include "reports/masterwindowpicker.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Order matters: criteria() reports the selected index as reportType, so positions 0, 1 and 2 are
// the type values.
const QStringList ReportNames{QStringLiteral("商品物料收发报表"), QStringLiteral("商品物料收入报表"),
                              QStringLiteral("商品物料发出报表")};

// Each date box gets the calendar popup and the yyyy-MM-dd display, with the given object name and
// starting date.
QDateEdit *dateEdit(QWidget *parent, const QString &name, const QDate &date)
{
    auto *edit = new QDateEdit(date, parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}

} // namespace

TMovementCriteria::TMovementCriteria(AppContext &context, const QString &objectName, const QString &caption,
                                     const QString &pickerKey, LookupSlot lookupSlot, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context),
      m_pickerKey(pickerKey),
      m_picker(context, *this),
      m_lookupSlot(lookupSlot)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    build();
    // The picker key registered here is the one lookUp hands the session as picker caller.
    m_context.session().pickers().add(m_pickerKey, this, this);
}

void TMovementCriteria::build()
{
    const QDate today = QDate::currentDate();
    GroupBox1 = new QGroupBox(QStringLiteral("日期"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    startDate = dateEdit(GroupBox1, QStringLiteral("startDate"), CriteriaPeriod::defaultStart(today));
    endDate = dateEdit(GroupBox1, QStringLiteral("endDate"), today);
    auto *dates = new QFormLayout(GroupBox1);
    dates->addRow(QStringLiteral("开始日期："), startDate);
    dates->addRow(QStringLiteral("截止日期："), endDate);
    static_cast<QLabel *>(dates->labelForField(startDate))->setBuddy(startDate);
    startDate->setAccessibleName(QStringLiteral("开始日期"));
    endDate->setAccessibleName(QStringLiteral("截止日期"));

    GroupBox3 = new MonthRangeBox(QStringLiteral("年度"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    // Dates mode is the default; applyPreset toggles the groups, and criteria() picks the mode
    // from GroupBox1's hidden state.
    GroupBox3->hide();

    materialFrom = new QLineEdit(this);
    materialFrom->setObjectName(QStringLiteral("materialFrom"));
    materialFrom->setAccessibleName(QStringLiteral("物料代码"));
    materialTo = new QLineEdit(this);
    materialTo->setObjectName(QStringLiteral("materialTo"));
    materialTo->setAccessibleName(QStringLiteral("物料代码至"));
    materialFromButton = new QPushButton(QStringLiteral("…"), this);
    materialFromButton->setObjectName(QStringLiteral("materialFromButton"));
    materialFromButton->setAccessibleName(QStringLiteral("查找起始物料"));
    materialToButton = new QPushButton(QStringLiteral("…"), this);
    materialToButton->setObjectName(QStringLiteral("materialToButton"));
    materialToButton->setAccessibleName(QStringLiteral("查找截止物料"));
    for (QPushButton *button : {materialFromButton, materialToButton})
        button->setFixedWidth(28);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(ReportNames);
    ComboBox1->setAccessibleName(QStringLiteral("报表类型"));

    warehouseBox = new QComboBox(this);
    warehouseBox->setObjectName(QStringLiteral("warehouseBox"));
    warehouseBox->setAccessibleName(QStringLiteral("仓库"));
    // A placeholder until the first show, when fillWarehouses rebuilds the list, again ending with
    // 全部仓库 and id 0.
    warehouseBox->addItem(everyWarehouse(), 0);

    transfersBox = new QCheckBox(QStringLiteral("包括调拨单"), this);
    transfersBox->setObjectName(QStringLiteral("transfersBox"));
    // Transfers start included; as the dialog is kept between uses, a cleared box stays cleared.
    transfersBox->setChecked(true);

    auto *codes = new QGridLayout;
    auto *materialLabel = new QLabel(QStringLiteral("物料代码："), this);
    materialLabel->setBuddy(materialFrom);
    auto *toLabel = new QLabel(QStringLiteral("至："), this);
    toLabel->setBuddy(materialTo);
    codes->addWidget(materialLabel, 0, 0);
    codes->addWidget(materialFrom, 0, 1);
    codes->addWidget(materialFromButton, 0, 2);
    codes->addWidget(toLabel, 0, 3);
    codes->addWidget(materialTo, 0, 4);
    codes->addWidget(materialToButton, 0, 5);
    auto *typeLabel = new QLabel(QStringLiteral("报表类型："), this);
    typeLabel->setBuddy(ComboBox1);
    codes->addWidget(typeLabel, 1, 0);
    codes->addWidget(ComboBox1, 1, 1, 1, 2);
    auto *warehouseLabel = new QLabel(QStringLiteral("仓库："), this);
    warehouseLabel->setBuddy(warehouseBox);
    codes->addWidget(warehouseLabel, 2, 0);
    codes->addWidget(warehouseBox, 2, 1, 1, 2);
    codes->addWidget(transfersBox, 2, 4);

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
    layout->setContentsMargins(18, 14, 18, 12);
    layout->setSpacing(12);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox3);
    layout->addLayout(codes);
    layout->addLayout(buttons);
    // The dialog's size follows its contents, so it shrinks or grows when applyPreset swaps the
    // date and month groups.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Slot "1" is the from box and "2" the to box; lookUp passes the string to the session in the
    // form LookupSlot selects.
    connect(materialFromButton, &QPushButton::clicked, this, [this] { lookUp(QStringLiteral("1")); });
    connect(materialToButton, &QPushButton::clicked, this, [this] { lookUp(QStringLiteral("2")); });
    connect(okButton, &QPushButton::clicked, this, &TMovementCriteria::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &TMovementCriteria::reject);
}

void TMovementCriteria::showEvent(QShowEvent *event)
{
    // Warehouses added since the last use appear; the choice stays.
    fillWarehouses();
    QDialog::showEvent(event);
}

void TMovementCriteria::fillWarehouses()
{
    // The choice is remembered by name, not id, and looked up again after the reload.
    const QString chosen = warehouseBox->currentText();
    QList<MovementCriteriaStore::Warehouse> warehouses;
    try {
        warehouses = MovementCriteriaStore(m_context.data().businessDatabase()).warehouses();
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        // Returning before clear keeps the previous list and choice when the database read fails.
        return;
    }
    warehouseBox->clear();
    for (const MovementCriteriaStore::Warehouse &warehouse : warehouses)
        warehouseBox->addItem(warehouse.name, warehouse.id);
    // 全部仓库 always ends the list with id 0, which criteria() sends as warehouseId.
    warehouseBox->addItem(everyWarehouse(), 0);
    const int index = warehouseBox->findText(chosen);
    // A name no longer present falls back to the last item, so a warehouse that was renamed or
    // removed resets the choice to 全部仓库.
    warehouseBox->setCurrentIndex(index >= 0 ? index : warehouseBox->count() - 1);
}

void TMovementCriteria::applyPreset(const CommandPreset &preset)
{
    if (!preset.reportName.isEmpty())
        ComboBox1->setCurrentIndex(std::max(0, ComboBox1->findText(preset.reportName)));
    if (preset.period != CommandPreset::Period::Unchanged) {
        const bool dates = preset.period == CommandPreset::Period::Dates;
        GroupBox1->setVisible(dates);
        // The two groups are always opposite; Period::Unchanged leaves them as they were.
        GroupBox3->setVisible(!dates);
    }
}

MovementReportCriteria TMovementCriteria::criteria() const
{
    MovementReportCriteria criteria;
    StockMovementRequest &request = criteria.request;
    // The group's own hidden state stays valid while the whole dialog waits hidden, unlike
    // isVisible.
    if (!GroupBox1->isHidden()) {
        request.start = startDate->date();
        request.end = endDate->date();
        criteria.rangeText = CriteriaPeriod::dateRangeText(request.start, request.end);
    } else {
        // Month ends become dates through the database, which can throw DatabaseError, caught in
        // okClick. Only this path fills actualDates, the real dates behind the month range.
        const QSqlDatabase db = m_context.data().businessDatabase();
        request.start = CriteriaPeriod::monthStart(db, GroupBox3->fromYear(), GroupBox3->fromMonth());
        request.end = CriteriaPeriod::monthEnd(db, GroupBox3->toYear(), GroupBox3->toMonth());
        criteria.rangeText = CriteriaPeriod::monthRangeText(GroupBox3->fromYear(), GroupBox3->fromMonth(),
                                                          GroupBox3->toYear(), GroupBox3->toMonth());
        criteria.actualDates = CriteriaPeriod::dateRangeText(request.start, request.end);
    }
    const QString from = materialFrom->text().trimmed();
    const QString to = materialTo->text().trimmed();
    // Text is trimmed first, so a box of spaces counts as empty; empty boxes become the fixed
    // bounds "0" and "Zz", so the request always carries both ends.
    request.materialFrom = from.isEmpty() ? QStringLiteral("0") : from;
    request.materialTo = to.isEmpty() ? QStringLiteral("Zz") : to;
    request.warehouseId = warehouseBox->currentData().toInt();
    request.includeTransfers = transfersBox->isChecked();
    // An empty combo box gives -1, clamped to 0.
    criteria.reportType = std::max(0, ComboBox1->currentIndex());
    criteria.reportName = ComboBox1->currentText();
    criteria.warehouseText = warehouseBox->currentText();
    return criteria;
}

void TMovementCriteria::okClick()
{
    // A database error while reading the criteria shows a message and keeps the dialog open;
    // confirm and accept run only once criteria() has returned.
    MovementReportCriteria chosen;
    try {
        chosen = criteria();
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    confirm(chosen);
    accept();
}

void TMovementCriteria::lookUp(const QString &slot)
{
    Session &session = m_context.session();
    session.setPickerCaller(m_pickerKey);
    // LookupSlot decides which session setting carries the slot string; the materials window is
    // opened the same way in both cases.
    if (m_lookupSlot == LookupSlot::PickerMode)
        session.setPickerMode(slot);
    else
        session.setRangeSlot(slot);
    // The materials window of the work area is used while this dialog waits
    // hidden; a pick shows it again.
    m_picker.open(QStringLiteral("Tjcwl"));
}

void TMovementCriteria::receivePick(const Pick &pick)
{
    // The box is chosen before the check, but any target other than the material pair returns
    // there without calling comeBack.
    QLineEdit *box = pick.target == Target::MaterialTo ? materialTo : materialFrom;
    if (pick.target != Target::MaterialFrom && pick.target != Target::MaterialTo)
        return;
    // Without writesCode the box keeps its text; comeBack runs either way.
    if (pick.writesCode)
        box->setText(pick.number);
    m_picker.comeBack(box);
}
