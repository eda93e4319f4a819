#include "masterdata/materialswindowopener.h"

#include "shell/appcontext.h"
#include "shell/pickerreceiver.h"
#include "shell/tmain.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

// Waits for the pick on behalf of the shelf dialogs, which are closed meanwhile.
class ShelfPickReceiver : public QObject, public PickerReceiver
{
public:
    explicit ShelfPickReceiver(QObject *parent) : QObject(parent) {}

    void receivePick(const Pick &) override
    {
        // The materials window closes itself after handing the pick over;
        // the dialogs come back once it has.
        if (std::function<void()> back = std::exchange(comeBack, nullptr))
            QTimer::singleShot(0, this, back);
    }
    QString callerCaption() const override { return QString(); }

    std::function<void()> comeBack;
};

ShelfPickReceiver *receiver()
{
    static QPointer<ShelfPickReceiver> kept;
    if (!kept)
        kept = new ShelfPickReceiver(qApp);
    return kept;
}

} // namespace

const char *const MaterialsWindowOpener::CallerKey = "ckhj";

void MaterialsWindowOpener::open(AppContext &context, QDialog *from, std::function<void()> comeBack)
{
    Tmain *main = Tmain::instance();
    if (!main)
        return;
    for (QWidget *widget = from; widget; widget = widget->parentWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
    ShelfPickReceiver *waiting = receiver();
    waiting->comeBack = std::move(comeBack);
    const QString key = QString::fromLatin1(CallerKey);
    context.session().pickers().add(key, waiting, waiting);
    context.session().setPickerCaller(key);
    main->openchild(QStringLiteral("Tjcwl"));
}
