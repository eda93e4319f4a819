/*
 * Turns the picker values the caller left in the session into the meaning of a double click on a
 * row, by following the master class's pick route for the caller key. A caller with no route gets
 * the default plan, which opens the edit dialog.
 */
#include "masterdata/pickplan.h"

#include "masterdata/masterclass.h"

PickPlan PickPlan::make(const MasterClass &masterClass, const QString &callerKey, const QString &pickerMode,
                        const QString &rangeSlot, bool detailRow)
{
    PickPlan plan;
    const MasterClass::PickRoute *route = masterClass.routeFor(callerKey);
    if (!route)
        return plan;

    // From here on the window is a picker, so each early return below leaves the row ignored
    // rather than opening the edit dialog.
    plan.outcome = PickPlan::Outcome::Ignore;
    plan.dialogCaller = route->dialogCaller;
    if (route->detailOnly && !detailRow)
        return plan;

    std::optional<PickerReceiver::Target> target = route->otherwise;
    using Selector = MasterClass::PickRoute::Selector;
    if (route->selector != Selector::None) {
        const QString value = route->selector == Selector::PickerMode ? pickerMode : rangeSlot;
        // The first choice equal to the selected value wins; with no match the route's fallback
        // target stays.
        for (const auto &[choice, chosen] : route->choices) {
            if (choice == value) {
                target = chosen;
                break;
            }
        }
    }
    if (!target)
        return plan;

    plan.outcome = PickPlan::Outcome::Deliver;
    plan.target = *target;
    // A caller listed in writingCallers writes the code only in a picker mode listed in
    // writingModes; any other caller writes it.
    plan.writesCode = !route->writingCallers.contains(callerKey) || route->writingModes.contains(pickerMode);
    return plan;
}
