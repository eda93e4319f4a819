/*
 * Builds the main screen from six picture buttons and a hidden lock corner, and turns their taps
 * into lookupRequested() and lockRequested() for the owner to act on.
 */
#include "kiosk/tform1.h"

#include "kiosk/kioskgeometry.h"
#include "widgets/picturefolder.h"
#include "kiosk/taparea.h"
#include "widgets/timagebutton.h"

namespace kiosk {

TForm1::TForm1(QWidget *parent)
    : KioskScreen(QString::fromUtf8(KioskPictures::MainBackground), parent)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("澄岚仓库查询系统"));
    // Index i picks the caption, the geometry and the picture from parallel tables, so those
    // tables must stay in the same order.
    for (int i = 0; i < 6; ++i) {
        auto *button = new Timagebutton(this);
        button->setObjectName(QString::fromUtf8(KioskPictures::MainCaptions[i]));
        button->setAccessibleName(button->objectName());
        button->setGeometry(KioskGeometry::Main::button(i));
        button->setPicture(PictureFolder::load(QString::fromUtf8(KioskPictures::MainButtons[i])));
        buttons.append(button);
    }
    // Only the first button is connected; the other five emit onclick with no receiver.
    connect(buttons.first(), &Timagebutton::onclick, this, &TForm1::lookupRequested);

    // Created after the buttons, so it stacks above any button it overlaps.
    lockArea = new TapArea(this);
    lockArea->setGeometry(KioskGeometry::HiddenArea);
    connect(lockArea, &TapArea::tapped, this, &TForm1::lockRequested);
}

} // namespace kiosk
