/*
 * Registers the two stock report windows as child windows and their two criteria dialogs, each by
 * name and each created from the app context when asked for.
 */
#include "reports/stockreportswindows.h"

#include "reports/tclbbcx.h"
#include "reports/tclkbb.h"
#include "reports/tclkmszbb.h"
#include "reports/tclmxbbcx.h"
#include "shell/windowregistry.h"

void registerStockReportWindows(WindowRegistry &registry)
{
    registry.registerChild(QStringLiteral("Tclkbb"), [](AppContext &context) { return new Tclkbb(context); });
    registry.registerChild(QStringLiteral("Tclkmszbb"), [](AppContext &context) { return new Tclkmszbb(context); });
    // Both dialogs share this preset function, which casts to TMovementCriteria, so each dialog
    // registered with it has to be one.
    const auto preset = [](QDialog *dialog, const CommandPreset &preset) {
        static_cast<TMovementCriteria *>(dialog)->applyPreset(preset);
    };
    registry.registerDialog(
        QStringLiteral("Tclbbcx"), [](AppContext &context, QWidget *parent) { return new Tclbbcx(context, parent); },
        preset);
    registry.registerDialog(
        QStringLiteral("Tclmxbbcx"), [](AppContext &context, QWidget *parent) { return new Tclmxbbcx(context, parent); },
        preset);
}
