/*
 * Builds the shared criteria dialog for the document reports and turns its controls into a
 * DocumentReportRequest. The constructor lays out the widgets and registers the dialog with the
 * session's pickers under the caller key. The department and salesperson lists are filled from the
 * business database on the first successful show. A menu command calls applyPreset to choose the
 * kind, the partner kind and whether dates or months are shown. 确定 runs confirm, which builds the
 * request, resolves the month dates and header texts, and hands them to the subclass's openReport,
 * while look-up buttons open a master window and receivePick writes the picked code back into the
 * box of its slot.
 */
#include "reports/tdocumentreportcriteria.h"

#include "admin/calendarstore.h"
#include "admin/monthrangeedit.h"
#include "data/databaseerror.h"
#include "data/tdata.h"
#include "reports/criteriaperiod.h"
#include "reports/documentreportkind.h"
#include "reports/leafitemstore.h"
#include "reports/masterwindowpicker.h"
#include "shell/appcontext.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "widgets/messageservice.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString shortDate(const QDate &date)
{
    // An invalid date, such as one left unset when no calendar month was found, gives an empty
    // string, so the header shows nothing on that side.
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Ties the label to its field for keyboard focus and gives the field the label text as its
// accessible name; buildCodeRows overrides that name for its "to" boxes.
QLabel *buddyLabel(const QString &text, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(field);
    field->setAccessibleName(text);
    return label;
}

} // namespace

TDocumentReportCriteria::TDocumentReportCriteria(AppContext &context, const QString &callerKey, const QString &caption,
                                                 QWidget *parent)
    : QDialog(parent), m_context(context), m_callerKey(callerKey), m_picker(context, *this)
{
    // The caller key serves as the object name, and the same key registers the dialog as picker
    // receiver; lookUp later hands this key to the session as picker caller.
    setObjectName(callerKey);
    buildLayout(caption);
    m_context.session().pickers().add(m_callerKey, this, this);
}

TDocumentReportCriteria::~TDocumentReportCriteria() = default;

void TDocumentReportCriteria::buildLayout(const QString &caption)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    const QDate today = QDate::currentDate();

    dateBox = new QGroupBox(QStringLiteral("日期"), this);
    dateBox->setObjectName(QStringLiteral("GroupBox1"));
    auto *dateLayout = new QHBoxLayout(dateBox);
    startDate = new QDateEdit(CriteriaPeriod::defaultStart(today), dateBox);
    endDate = new QDateEdit(today, dateBox);
    for (QDateEdit *edit : {startDate, endDate}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    dateLayout->addWidget(buddyLabel(QStringLiteral("开始日期："), startDate, dateBox));
    dateLayout->addWidget(startDate);
    dateLayout->addWidget(buddyLabel(QStringLiteral("至："), endDate, dateBox));
    dateLayout->addWidget(endDate);
    dateLayout->addStretch(1);
    layout->addWidget(dateBox);

    monthBox = new QGroupBox(QStringLiteral("年度"), this);
    monthBox->setObjectName(QStringLiteral("GroupBox3"));
    // The spin boxes and step buttons live inside MonthRangeEdit; their pointers are copied into
    // the public fields so request() and outside callers read them directly. Both ends start at
    // the current month.
    auto *months = new MonthRangeEdit(monthBox);
    months->setFrom(today.year(), today.month());
    months->setTo(today.year(), today.month());
    startYear = months->fromYear();
    startMonth = months->fromMonth();
    endYear = months->toYear();
    endMonth = months->toMonth();
    startSteps = months->fromSteps();
    endSteps = months->toSteps();
    auto *monthLayout = new QVBoxLayout(monthBox);
    monthLayout->addWidget(months);
    // Dates mode is the default; applyPreset switches the visible group, and isMonthMode reads
    // this hidden state.
    monthBox->hide();
    layout->addWidget(monthBox);

    // Must run before the partner row is built: it appends the material and warehouse look-ups as
    // buttons 0 to 3, and the partner pair is then inserted at positions 2 and 3.
    layout->addWidget(buildCodeRows());

    partnerBox = new QGroupBox(this);
    partnerBox->setObjectName(QStringLiteral("GroupBox5"));
    auto *partnerLayout = new QHBoxLayout(partnerBox);
    partnerFrom = new QLineEdit(partnerBox);
    partnerTo = new QLineEdit(partnerBox);
    partnerLabel = buddyLabel(QStringLiteral("供应商代码："), partnerFrom, partnerBox);
    partnerLabel->setObjectName(QStringLiteral("StaticText13"));
    partnerLayout->addWidget(partnerLabel);
    partnerLayout->addWidget(partnerFrom);
    auto *partnerFromLookUp = new QToolButton(partnerBox);
    partnerLayout->addWidget(partnerFromLookUp);
    partnerLayout->addWidget(buddyLabel(QStringLiteral("至："), partnerTo, partnerBox));
    partnerLayout->addWidget(partnerTo);
    auto *partnerToLookUp = new QToolButton(partnerBox);
    partnerLayout->addWidget(partnerToLookUp);
    layout->addWidget(partnerBox);
    // After these inserts the button order is material from/to, partner from/to, warehouse
    // from/to, the same order slotBox uses for slots 1 to 6.
    lookUpButtons.insert(2, partnerFromLookUp);
    lookUpButtons.insert(3, partnerToLookUp);

    auto *kindRow = new QHBoxLayout;
    kindBox = new QComboBox(this);
    kindBox->setObjectName(QStringLiteral("ComboBox1"));
    for (const DocumentReportKind &kind : DocumentReportKind::all())
        kindBox->addItem(kind.name, kind.code);
    // The kind is set only through applyPreset, not by the user; each item carries its code as
    // data.
    kindBox->setEnabled(false);
    kindRow->addWidget(buddyLabel(QStringLiteral("报表类型："), kindBox, this));
    kindRow->addWidget(kindBox, 1);
    layout->addLayout(kindRow);

    // Left empty here; subclasses add their controls through extraArea().
    m_extraArea = new QWidget(this);
    auto *extraLayout = new QVBoxLayout(m_extraArea);
    extraLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_extraArea);

    auto *buttons = new QHBoxLayout;
    okButton = new QPushButton(QStringLiteral("确定"), this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    // Buttons map to slots by position: button i gets slot name i+1, and its accessible name is
    // built from that slot's box, e.g. button 2 belongs to partnerFrom and reads that box's name
    // followed by 查找.
    const QStringList slotNames{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    for (int i = 0; i < lookUpButtons.size(); ++i) {
        QToolButton *button = lookUpButtons.at(i);
        button->setText(QStringLiteral("…"));
        button->setToolTip(QStringLiteral("查找"));
        button->setAccessibleName(slotBox(slotNames.at(i))->accessibleName() + QStringLiteral("查找"));
        const QString slot = slotNames.at(i);
        // The slot string is captured by value, so each button keeps its own slot.
        connect(button, &QToolButton::clicked, this, [this, slot] { lookUp(slot); });
    }
    connect(okButton, &QPushButton::clicked, this, &TDocumentReportCriteria::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *TDocumentReportCriteria::buildCodeRows()
{
    auto *area = new QWidget(this);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    // Takes the line-edit pointers by reference so the member fields are assigned inside the
    // lambda; each call adds one grid row and appends its two look-ups to lookUpButtons.
    const auto codeRow = [&](int row, const QString &caption, QLineEdit *&from, QLineEdit *&to) {
        from = new QLineEdit(area);
        to = new QLineEdit(area);
        auto *fromLookUp = new QToolButton(area);
        auto *toLookUp = new QToolButton(area);
        grid->addWidget(buddyLabel(caption, from, area), row, 0);
        grid->addWidget(from, row, 1);
        grid->addWidget(fromLookUp, row, 2);
        grid->addWidget(buddyLabel(QStringLiteral("至："), to, area), row, 3);
        // Replaces the name buddyLabel gave, so the two boxes of a row are told apart, e.g. 物料代码：
        // and 物料代码：至.
        to->setAccessibleName(caption + QStringLiteral("至"));
        grid->addWidget(to, row, 4);
        grid->addWidget(toLookUp, row, 5);
        lookUpButtons << fromLookUp << toLookUp;
    };
    codeRow(0, QStringLiteral("物料代码："), materialFrom, materialTo);
    codeRow(1, QStringLiteral("仓库代码："), warehouseFrom, warehouseTo);
    departmentBox = new QComboBox(area);
    staffBox = new QComboBox(area);
    grid->addWidget(buddyLabel(QStringLiteral("部门："), departmentBox, area), 2, 0);
    grid->addWidget(departmentBox, 2, 1);
    grid->addWidget(buddyLabel(QStringLiteral("业务员："), staffBox, area), 2, 3);
    grid->addWidget(staffBox, 2, 4);
    return area;
}

void TDocumentReportCriteria::fillLists()
{
    const QSqlDatabase db = m_context.data().businessDatabase();
    // Rebuilds a list while keeping the chosen entry: the current id is saved, the list is
    // refilled with a blank first item of id 0 followed by the leaf items of the given class, and
    // the saved id is looked up again. An id no longer present falls back to the blank item, which
    // request() reports as 0.
    const auto fill = [&db](QComboBox *box, int classId) {
        const QVariant chosen = box->currentData();
        box->clear();
        box->addItem(QString(), 0);
        for (const LeafItemStore::Item &item : LeafItemStore::read(db, classId))
            box->addItem(item.name, item.id);
        const int at = box->findData(chosen);
        box->setCurrentIndex(at >= 0 ? at : 0);
    };
    fill(departmentBox, 2);
    fill(staffBox, 1);
}

void TDocumentReportCriteria::showEvent(QShowEvent *event)
{
    // Lists are read only once; on a DatabaseError the flag stays false, so the error is shown and
    // the next show tries again.
    if (!m_listsFilled) {
        try {
            fillLists();
            m_listsFilled = true;
        } catch (const DatabaseError &error) {
            MessageService::error(this, error.message());
        }
    }
    QDialog::showEvent(event);
}

void TDocumentReportCriteria::applyPreset(QDialog *dialog, const CommandPreset &preset)
{
    // Entry for callers holding a plain QDialog; dialogs of any other class are left untouched.
    if (auto *criteria = qobject_cast<TDocumentReportCriteria *>(dialog))
        criteria->applyPreset(preset);
}

void TDocumentReportCriteria::applyPreset(const CommandPreset &preset)
{
    // An empty partner kind leaves both the stored kind and the partner label as they were.
    if (!preset.partnerKind.isEmpty()) {
        m_partnerKind = preset.partnerKind;
        partnerLabel->setText(preset.partnerCaption() + QStringLiteral("："));
    }
    if (!preset.kindName.isEmpty())
        kindBox->setCurrentIndex(std::max(0, kindBox->findText(preset.kindName)));
    if (preset.period != CommandPreset::Period::Unchanged) {
        dateBox->setVisible(preset.period == CommandPreset::Period::Dates);
        monthBox->setVisible(preset.period == CommandPreset::Period::Months);
        // Partner visibility changes only together with the period: a preset with
        // Period::Unchanged keeps the partner row as it was, and one with a period but no partner
        // kind hides it.
        partnerBox->setVisible(!preset.partnerKind.isEmpty());
    }
}

bool TDocumentReportCriteria::isMonthMode() const
{
    // isHidden reflects the group's own explicit hide or show, so the answer holds even while the
    // whole dialog waits hidden between uses, when isVisible would be false.
    return !monthBox->isHidden();
}

int TDocumentReportCriteria::kindCode() const
{
    const DocumentReportKind *kind = DocumentReportKind::forName(kindBox->currentText());
    // A kind name not found gives code 0.
    return kind ? kind->code : 0;
}

DocumentReportRequest TDocumentReportCriteria::request() const
{
    // Both the date and the month fields are filled whatever the mode; mode tells which pair
    // counts, and in month mode headerTexts later overwrites the dates.
    DocumentReportRequest request;
    request.kindCode = kindCode();
    request.kindName = kindBox->currentText();
    request.mode = isMonthMode() ? DocumentReportRequest::Mode::Months : DocumentReportRequest::Mode::Dates;
    request.startDate = startDate->date();
    request.endDate = endDate->date();
    request.startYear = startYear->value();
    request.startMonth = startMonth->value();
    request.endYear = endYear->value();
    request.endMonth = endMonth->value();
    request.materials = CodeRange::of(materialFrom->text(), materialTo->text());
    request.warehouses = CodeRange::of(warehouseFrom->text(), warehouseTo->text());
    // A hidden partner row asks for nothing, whatever its boxes still hold.
    if (!partnerBox->isHidden())
        request.partners = CodeRange::of(partnerFrom->text(), partnerTo->text());
    // The blank first item carries id 0, so no department or salesperson chosen gives 0.
    request.departmentId = departmentBox->currentData().toInt();
    request.salespersonId = staffBox->currentData().toInt();
    // The subclass adds its own fields last, after every base field is set.
    fillRequest(request);
    return request;
}

void TDocumentReportCriteria::headerTexts(DocumentReportRequest &request, QString &rangeText, QString &datesText) const
{
    // In date mode one text carries the whole period, so datesText is cleared for the caller.
    if (request.mode == DocumentReportRequest::Mode::Dates) {
        rangeText = QStringLiteral(" 日期：") + shortDate(request.startDate) + QStringLiteral("至") + shortDate(request.endDate)
                    + QStringLiteral("     ");
        datesText.clear();
        return;
    }
    // Each end month is looked up on its own: the start date is the start of the start month, the
    // end date the end of the end month. A month missing from the calendar leaves an invalid date,
    // shown as an empty side. These reads can throw DatabaseError, caught in confirm.
    const CalendarStore calendar(m_context.data().businessDatabase());
    const QList<CalendarMonth> first = calendar.months({request.startYear, request.startMonth, request.startYear, request.startMonth});
    const QList<CalendarMonth> last = calendar.months({request.endYear, request.endMonth, request.endYear, request.endMonth});
    request.startDate = first.isEmpty() ? QDate() : first.first().start;
    request.endDate = last.isEmpty() ? QDate() : last.first().end;
    datesText = QStringLiteral(" 日期：") + shortDate(request.startDate) + QStringLiteral("至") + shortDate(request.endDate)
                + QStringLiteral("     ");
    // The same year and month on both ends gives a single-month text, e.g. both ends in month 3 of
    // one year give " 年月：…年3月"; otherwise both ends are written.
    if (request.startYear == request.endYear && request.startMonth == request.endMonth)
        rangeText = QStringLiteral(" 年月：%1年%2月        ").arg(request.startYear).arg(request.startMonth);
    else
        rangeText = QStringLiteral(" 年月：%1年%2月至%3年%4月        ")
                        .arg(request.startYear)
                        .arg(request.startMonth)
                        .arg(request.endYear)
                        .arg(request.endMonth);
}

void TDocumentReportCriteria::confirm()
{
    DocumentReportRequest built = request();
    QString rangeText;
    QString datesText;
    // Only headerTexts and openReport are guarded here; a DatabaseError from them shows a message
    // and keeps the dialog open.
    try {
        headerTexts(built, rangeText, datesText);
        // openReport returning false also leaves the dialog open without accepting it.
        if (!openReport(built, rangeText, datesText))
            return;
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    accept();
}

// --- look-ups ------------------------------------------------------------------------

QLineEdit *TDocumentReportCriteria::slotBox(const QString &slot) const
{
    // Slot order matches lookUpButtons and the Target list in receivePick. Slot "1" gives index 0;
    // text that is not a number converts to 0 and gives -1, so it returns nullptr like any slot
    // outside 1 to 6.
    const QList<QLineEdit *> boxes{materialFrom, materialTo, partnerFrom, partnerTo, warehouseFrom, warehouseTo};
    const int at = slot.toInt() - 1;
    return at >= 0 && at < boxes.size() ? boxes.at(at) : nullptr;
}

void TDocumentReportCriteria::lookUp(const QString &slot)
{
    QString windowClass;
    // Slots 1-2 open the materials window and 5-6 the warehouse window; slots 3-4 open a partner
    // window chosen by the partner kind, "kh" picking one and anything else the other.
    if (slot == QLatin1String("1") || slot == QLatin1String("2"))
        windowClass = QStringLiteral("Tjcwl");
    else if (slot == QLatin1String("5") || slot == QLatin1String("6"))
        windowClass = QStringLiteral("Tgsck");
    else
        windowClass = m_partnerKind == QLatin1String("kh") ? QStringLiteral("Tgskh") : QStringLiteral("Tgys");
    Session &session = m_context.session();
    // Both values go into the session before the window opens; the key is the one this dialog
    // registered under in the constructor.
    session.setPickerCaller(m_callerKey);
    session.setRangeSlot(slot);
    // The master window is used while this dialog waits hidden; a pick shows it again.
    m_picker.open(windowClass);
}

void TDocumentReportCriteria::receivePick(const Pick &pick)
{
    // Same order as slotBox, so a target's position plus one is its slot; a target not in the list
    // gives indexOf -1, slot "0" and a null box, and the pick is dropped.
    const QList<Target> targets{Target::MaterialFrom, Target::MaterialTo, Target::PartnerFrom,
                                Target::PartnerTo,    Target::WarehouseFrom, Target::WarehouseTo};
    QLineEdit *box = slotBox(QString::number(targets.indexOf(pick.target) + 1));
    if (!box)
        return;
    // Without writesCode the box keeps its text, but comeBack still runs with that box.
    if (pick.writesCode)
        box->setText(pick.number);
    m_picker.comeBack(box);
}
