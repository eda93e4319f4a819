/*
 * Criteria dialog of the summary report. It adds a grouping method box and two check boxes to the
 * base dialog's extra area. Each time the dialog is shown, the method list is reloaded from
 * ReportGrouping for the kind code, which a command preset may change. fillRequest copies the
 * check boxes and the method's name into the request. openReport reads the full grouping for the
 * chosen id and passes the completed request to a Tdjhzbb window.
 */
#include "reports/tdjhzcx.h"

#include "data/databaseerror.h"
#include "data/tdata.h"
#include "reports/reportgrouping.h"
#include "reports/reportwindowopener.h"
#include "reports/tdjhzbb.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

Tdjhzcx::Tdjhzcx(AppContext &context, QWidget *parent)
    : TDocumentReportCriteria(context, QStringLiteral("djhzcx"), QStringLiteral("单据汇总查询"), parent)
{
    auto *row = new QHBoxLayout;
    methodBox = new QComboBox(extraArea());
    auto *label = new QLabel(QStringLiteral("汇总方式："), extraArea());
    label->setBuddy(methodBox);
    methodBox->setAccessibleName(label->text());
    detailCheck = new QCheckBox(QStringLiteral("明细是否显示"), extraArea());
    subtotalCheck = new QCheckBox(QStringLiteral("小计是否显示"), extraArea());
    detailCheck->setChecked(true);
    subtotalCheck->setChecked(true);
    row->addWidget(label);
    row->addWidget(methodBox, 1);
    row->addWidget(detailCheck);
    row->addWidget(subtotalCheck);
    extraArea()->layout()->addItem(row);
}

void Tdjhzcx::applyPreset(const CommandPreset &preset)
{
    // An empty preset kind code keeps the previous one, which starts as "1".
    if (!preset.kindCode.isEmpty())
        m_kindCode = preset.kindCode;
    TDocumentReportCriteria::applyPreset(preset);
}

int Tdjhzcx::kindCode() const
{
    // A kind code that is not a number gives 0.
    return m_kindCode.toInt();
}

void Tdjhzcx::showEvent(QShowEvent *event)
{
    try {
        // If loading the choices throws, the box was already cleared and stays empty.
        refillMethods();
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
    // The base showEvent runs whether or not the refill succeeded.
    TDocumentReportCriteria::showEvent(event);
}

void Tdjhzcx::refillMethods()
{
    const QString chosenText = methodBox->currentText();
    const QVariant chosenId = methodBox->currentData();
    methodBox->clear();
    for (const ReportGrouping::Choice &choice : ReportGrouping::choices(context().data().businessDatabase(), kindCode()))
        methodBox->addItem(choice.name, choice.id);
    // The previous choice stays where this kind has it; a method of another
    // kind would group by nothing this kind knows.
    int at = chosenId.isValid() ? methodBox->findData(chosenId) : -1;
    if (at >= 0 && methodBox->itemText(at) != chosenText)
        at = -1;
    // With no methods at all, nothing is selected.
    methodBox->setCurrentIndex(at >= 0 ? at : (methodBox->count() > 0 ? 0 : -1));
}

void Tdjhzcx::fillRequest(DocumentReportRequest &request) const
{
    request.showDetails = detailCheck->isChecked();
    request.showSubtotals = subtotalCheck->isChecked();
    // Only the name is set here; openReport reads the full grouping by the box's id.
    request.grouping.displayName = methodBox->currentText();
}

bool Tdjhzcx::openReport(const DocumentReportRequest &request, const QString &rangeText, const QString &datesText)
{
    DocumentReportRequest withGrouping = request;
    const std::optional<ReportGrouping> grouping =
        ReportGrouping::read(context().data().businessDatabase(), methodBox->currentData().toInt(), kindCode());
    // When no grouping row is found, the request gets a grouping that carries only the shown name,
    // with its other fields empty.
    if (grouping)
        withGrouping.grouping = *grouping;
    else
        withGrouping.grouping = ReportGrouping{QString(), QString(), QString(), methodBox->currentText()};
    auto *window = openReportWindow<Tdjhzbb>(context(), QStringLiteral("Tdjhzbb"));
    // Without a window the report is not opened, and false is returned.
    if (!window)
        return false;
    window->showReport(withGrouping, rangeText, datesText);
    return true;
}
