#pragma once

#include "kiosk/kioskscreen.h"
#include "kiosk/materiallookup.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class Timagebutton;

namespace kiosk {

// "物料查询": finds detail materials by part of their code, name or
// model, ten to a page.
class Twlcx : public KioskScreen
{
    Q_OBJECT

public:
    explicit Twlcx(QSqlDatabase db, QWidget *parent = nullptr);

    void setMode(LookupMode mode);
    LookupMode mode() const { return m_lookup.mode(); }
    const MaterialLookup &lookup() const { return m_lookup; }

    QLabel *modeLabel = nullptr;
    QLineEdit *searchBox = nullptr;
    Timagebutton *byCodeButton = nullptr;
    Timagebutton *byNameButton = nullptr;
    Timagebutton *byModelButton = nullptr;
    Timagebutton *searchButton = nullptr;
    Timagebutton *firstButton = nullptr;
    Timagebutton *previousButton = nullptr;
    Timagebutton *nextButton = nullptr;
    Timagebutton *lastButton = nullptr;
    Timagebutton *keyboardButton = nullptr;
    Timagebutton *backButton = nullptr;
    QTableWidget *grid = nullptr;
    QLabel *pageLabel = nullptr;

public slots:
    void search();
    void go(PageNavigator::Move move);

signals:
    void backRequested();
    // After each search the keyboard gets out of the way of the results.
    void keyboardHideRequested();

private:
    void showRows();
    void clearRows();

    MaterialLookup m_lookup;
};

} // namespace kiosk
