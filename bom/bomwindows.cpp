/*
 * Registers the two windows of the bills-of-material subsystem with the shell, each built by a
 * factory that receives the AppContext.
 */
#include "bom/bomwindows.h"

#include "bom/tbomadde.h"
#include "bom/tbomwh.h"
#include "shell/windowregistry.h"

void registerBomWindows(WindowRegistry &registry)
{
    registry.registerChild(QStringLiteral("TBomwh"), [](AppContext &context) { return new TBomwh(context); });
    registry.registerChild(QStringLiteral("Tbomadde"), [](AppContext &context) { return new Tbomadde(context); });
}
