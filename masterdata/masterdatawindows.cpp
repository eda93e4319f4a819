#include "masterdata/masterdatawindows.h"

#include "masterdata/masterclass.h"
#include "masterdata/tckhj.h"
#include "masterdata/tjldw.h"
#include "masterdata/tmasterrecordwindow.h"
#include "shell/windowregistry.h"

// Registers one window factory per master class, plus Tjldw, and hands TMasterRecordWindow a
// callback that opens Tckhj for a warehouse. Each factory captures a pointer into
// MasterClass::all(), whose list lives for the whole program.
void registerMasterDataWindows(WindowRegistry &registry)
{
    for (const MasterClass &masterClass : MasterClass::all()) {
        const MasterClass *member = &masterClass;
        registry.registerChild(masterClass.windowClass,
                               [member](AppContext &context) { return new TMasterRecordWindow(context, *member); });
    }
    registry.registerChild(QStringLiteral("Tjldw"), [](AppContext &context) { return new Tjldw(context); });
    TMasterRecordWindow::setShelfOpener([](AppContext &context, int warehouseId, const QString &warehouseName, QWidget *parent) {
        Tckhj::showFor(context, warehouseId, warehouseName, parent);
    });
}
