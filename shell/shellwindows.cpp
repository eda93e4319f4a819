#include "shell/shellwindows.h"

#include "shell/tboot.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"

void registerShellWindows(WindowRegistry &registry)
{
    // The board runs its commands through the main window's dispatcher.
    registry.registerChild(QStringLiteral("Tboot"), [](AppContext &context) -> TMIDbase * {
        Tmain *main = Tmain::instance();
        return main ? new Tboot(context, main->dispatcher()) : nullptr;
    });
}
