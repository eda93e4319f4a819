#pragma once

class QApplication;

// Simplified Chinese for Qt's own texts (standard buttons, context menus)
// and a CJK font for the program's.
namespace ChineseLocale {

void install(QApplication &app);

}
