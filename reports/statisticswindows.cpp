/*
 * Registers the statistics criteria dialog Tbbcx with a preset handler, and the statistics report
 * window Tzxbb as a child.
 */
#include "reports/statisticswindows.h"

#include "reports/tbbcx.h"
#include "reports/tzxbb.h"
#include "shell/windowregistry.h"

void registerStatisticsWindows(WindowRegistry &registry)
{
    registry.registerDialog(
        QStringLiteral("Tbbcx"), [](AppContext &context, QWidget *parent) { return new Tbbcx(context, parent); },
        [](QDialog *dialog, const CommandPreset &preset) { static_cast<Tbbcx *>(dialog)->applyPreset(preset); });
    registry.registerChild(QStringLiteral("Tzxbb"), [](AppContext &context) { return new Tzxbb(context); });
}
