/*
 * Registers this subsystem's windows with the shell under their class names. Two child windows are
 * created from the context. Two criteria dialogs share TDocumentReportCriteria's preset handler.
 * The stock report windows are then added through their own registration.
 */
#include "reports/reportswindows.h"

#include "reports/stockreportswindows.h"
#include "reports/tdjhzbb.h"
#include "reports/tdjhzcx.h"
#include "reports/tdjmxbb.h"
#include "reports/tdjmxbbcx.h"
#include "shell/windowregistry.h"

void registerReportsWindows(WindowRegistry &registry)
{
    registry.registerChild(QStringLiteral("Tdjmxbb"), [](AppContext &context) { return new Tdjmxbb(context); });
    registry.registerChild(QStringLiteral("Tdjhzbb"), [](AppContext &context) { return new Tdjhzbb(context); });
    registry.registerDialog(
        QStringLiteral("Tdjmxbbcx"), [](AppContext &context, QWidget *parent) { return new Tdjmxbbcx(context, parent); },
        qOverload<QDialog *, const CommandPreset &>(&TDocumentReportCriteria::applyPreset));
    registry.registerDialog(
        QStringLiteral("Tdjhzcx"), [](AppContext &context, QWidget *parent) { return new Tdjhzcx(context, parent); },
        qOverload<QDialog *, const CommandPreset &>(&TDocumentReportCriteria::applyPreset));
    registerStockReportWindows(registry);
}
