#pragma once

#include <QRect>

// Where the kiosk's controls sit on its 1024 × 768 screens. The picture
// generator draws the labels of the backgrounds at the same places.
namespace KioskGeometry {

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr QRect HiddenArea(0, 0, 100, 50);

namespace Login {
// Everything needed to log in stays above the on-screen keyboard (y 462).
constexpr QRect Panel(262, 160, 500, 290);
constexpr QRect CodeLabel(292, 196, 140, 56);
constexpr QRect CodeBox(432, 196, 300, 56);
constexpr QRect PasswordLabel(292, 270, 140, 56);
constexpr QRect PasswordBox(432, 270, 300, 56);
constexpr QRect Enter(292, 364, 140, 60);
constexpr QRect Keyboard(442, 364, 140, 60);
constexpr QRect Problem(112, 560, 800, 110);
constexpr QRect PowerOff(714, 690, 140, 60);
constexpr QRect Close(864, 690, 140, 60);
} // namespace Login

namespace Main {
constexpr int ButtonWidth = 240;
constexpr int ButtonHeight = 150;
// Two rows of three.
constexpr QRect button(int index)
{
    return QRect(112 + (index % 3) * (ButtonWidth + 40), 250 + (index / 3) * (ButtonHeight + 50), ButtonWidth,
                 ButtonHeight);
}
} // namespace Main

namespace Lookup {
constexpr QRect ModeLabel(20, 92, 160, 56);
constexpr QRect SearchBox(190, 92, 330, 56);
constexpr QRect Search(532, 90, 140, 60);
constexpr QRect Keyboard(684, 90, 140, 60);
constexpr QRect Back(864, 90, 140, 60);
constexpr QRect ByCode(20, 160, 160, 52);
constexpr QRect ByName(190, 160, 160, 52);
constexpr QRect ByModel(360, 160, 160, 52);
constexpr QRect Grid(20, 224, 984, 420);
constexpr int HeaderHeight = 38;
constexpr int RowHeight = 38;
constexpr QRect PageLabel(20, 662, 300, 60);
constexpr QRect FirstPage(400, 662, 140, 60);
constexpr QRect PreviousPage(552, 662, 140, 60);
constexpr QRect NextPage(704, 662, 140, 60);
constexpr QRect LastPage(856, 662, 140, 60);
} // namespace Lookup

namespace Keyboard {
constexpr QPoint Position(19, 462);
} // namespace Keyboard

} // namespace KioskGeometry

// The pictures of the screens, below the "picture" folder.
namespace KioskPictures {
constexpr const char *LoginBackground = "bg login.jpg";
constexpr const char *MainBackground = "bg main.jpg";
constexpr const char *LookupBackground = "bg wlcx.jpg";
constexpr const char *Enter = "jr.jpg";
constexpr const char *Keyboard = "rjp.jpg";
constexpr const char *LoginKeyboard = "rjp dl.jpg"; // on the white panel
constexpr const char *PowerOff = "gj.jpg";
constexpr const char *Close = "gb.jpg";
// The labels drawn beside the login's two boxes; they name the boxes too.
constexpr const char *CodeLabel = "用    名：";
constexpr const char *PasswordLabel = "密    码：";
// The main screen's six buttons, in their order on the screen.
constexpr const char *MainButtons[6] = {"wlcx.jpg", "cwcx.jpg", "djcx.jpg", "bbcx.jpg", "qtcx.jpg", "lxwm.jpg"};
constexpr const char *MainCaptions[6] = {"物料查询", "仓位查询", "单据查询", "报表查询", "其他查询", "联系我们"};
constexpr const char *Search = "cx.jpg";
constexpr const char *Back = "fh.jpg";
constexpr const char *FirstPage = "sy.jpg";
constexpr const char *PreviousPage = "syy.jpg";
constexpr const char *NextPage = "xyy.jpg";
constexpr const char *LastPage = "wy.jpg";
constexpr const char *ByCodeOn = "dmcx y.jpg";
constexpr const char *ByCodeOff = "dmcx b.jpg";
constexpr const char *ByNameOn = "mccx y.jpg";
constexpr const char *ByNameOff = "mccx b.jpg";
constexpr const char *ByModelOn = "ggxhy.jpg";
constexpr const char *ByModelOff = "ggxhb.jpg";
} // namespace KioskPictures
