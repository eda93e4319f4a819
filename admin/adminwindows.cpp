/*
 * Registers three administration windows with the shell's window registry, each under its class
 * name with a factory lambda that builds it from the application context.
 */
#include "admin/adminwindows.h"

#include "admin/tmdatecx.h"
#include "admin/tsjqk.h"
#include "admin/tuseqx.h"
#include "shell/windowregistry.h"

void registerAdminWindows(WindowRegistry &registry)
{
    // Tuseqx is registered as a child window and the other two as dialogs; each call of a lambda
    // builds a new window.
    registry.registerChild(QStringLiteral("Tuseqx"), [](AppContext &context) { return new Tuseqx(context); });
    registry.registerDialog(QStringLiteral("Tmdatecx"),
                            [](AppContext &context, QWidget *parent) { return new Tmdatecx(context, parent); });
    registry.registerDialog(QStringLiteral("Tsjqk"),
                            [](AppContext &context, QWidget *parent) { return new Tsjqk(context, parent); });
}
