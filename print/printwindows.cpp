/*
 * Registers the dialog factory under the name "Tprintsz"; each call creates a new Tprintsz for the
 * given context and parent.
 */
#include "print/printwindows.h"

#include "print/tprintsz.h"
#include "shell/windowregistry.h"

void registerPrintWindows(WindowRegistry &registry)
{
    registry.registerDialog(QStringLiteral("Tprintsz"),
                            [](AppContext &context, QWidget *parent) { return new Tprintsz(context, parent); });
}
