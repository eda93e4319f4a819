/*
 * Registers the stock query window with the shell, and registers each journal family's list window
 * and criteria dialog with applyPreset as the dialog's preset hook.
 */
#include "queries/querieswindows.h"

#include "queries/journalfamily.h"
#include "queries/tjournalcriteria.h"
#include "queries/tjournalwindow.h"
#include "queries/tkccx.h"
#include "shell/windowregistry.h"

void registerQueriesWindows(WindowRegistry &registry)
{
    registry.registerChild(QStringLiteral("Tkccx"), [](AppContext &context) { return new Tkccx(context); });
    for (const JournalFamily &family : JournalFamily::all()) {
        // The factories keep a pointer to the family object that all() yields, not a copy, so
        // every window built later gets that same object.
        const JournalFamily *member = &family;
        registry.registerChild(family.listClass,
                               [member](AppContext &context) { return new TJournalWindow(context, *member); });
        registry.registerDialog(
            family.criteriaClass,
            [member](AppContext &context, QWidget *parent) { return new TJournalCriteria(context, *member, parent); },
            &TJournalCriteria::applyPreset);
    }
}
