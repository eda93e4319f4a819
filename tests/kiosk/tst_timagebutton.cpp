/*
 * Tests Timagebutton in two ways. A data table checks the static destinationRect placement rule
 * directly. Widget tests build real buttons, send clicks and enter/leave events, and count the
 * onclick and onactivechange signals with QSignalSpy. The hover test then checks the same
 * placement rule again on the rendered pixels. Tests that click wait until the parent window is
 * exposed, so the mouse events reach a shown widget.
 */
#include "widgets/timagebutton.h"

#include <QSignalSpy>
#include <QTest>

class TestTimagebutton : public QObject
{
    Q_OBJECT

private slots:
    void destinationRect_data();
    void destinationRect();
    void newButtonDefaults();
    void emptyPictureStillClicks();
    void hoverShiftsPictureAndReportsChange();
    void autosizeFollowsPicture();
    void disabledButtonDoesNotClick();
};

// Each row gives the picture size, the client size, the stretch, proportional, center and hovered
// flags, and the rectangle destinationRect must return.
void TestTimagebutton::destinationRect_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("defaults, same size") << QSize(123, 38) << QSize(123, 38) << false << false << false << false
                                         << QRect(0, 0, 123, 38);
    // Hover moves the picture two pixels up and left without changing its size.
    QTest::newRow("defaults, hovered") << QSize(123, 38) << QSize(123, 38) << false << false << false << true
                                       << QRect(-2, -2, 123, 38);
    // Without stretch or proportional, an oversized picture keeps its size and is anchored at 0,0.
    QTest::newRow("larger picture is cut, not shrunk")
        << QSize(200, 100) << QSize(100, 100) << false << false << false << false << QRect(0, 0, 200, 100);
    QTest::newRow("proportional, too wide") << QSize(200, 100) << QSize(100, 100) << false << true << false << false
                                            << QRect(0, 0, 100, 50);
    // Centring a 100x50 fit inside a 100-pixel height gives a vertical offset of (100-50)/2 = 25.
    QTest::newRow("proportional, too wide, centred")
        << QSize(200, 100) << QSize(100, 100) << false << true << true << false << QRect(0, 25, 100, 50);
    // Here the height limits: scale 100/300 turns the width 100 into 33.3, which is truncated to
    // 33.
    QTest::newRow("proportional, too tall") << QSize(100, 300) << QSize(100, 100) << false << true << false << false
                                            << QRect(0, 0, 33, 100);
    // A width scale of 1/3 would give a height of 66, which is more than 50, so the height limits
    // at 1/4 and the width becomes 75.
    QTest::newRow("proportional, wide but height limits")
        << QSize(300, 200) << QSize(100, 50) << false << true << false << false << QRect(0, 0, 75, 50);
    // A width scale of 1/2 gives 50x60, which fits inside the 100-pixel height.
    QTest::newRow("proportional, tall but width limits")
        << QSize(100, 120) << QSize(50, 100) << false << true << false << false << QRect(0, 0, 50, 60);
    QTest::newRow("proportional, smaller picture kept") << QSize(50, 20) << QSize(100, 100) << false << true << false
                                                        << false << QRect(0, 0, 50, 20);
    // The offsets are (100-50)/2 = 25 and (100-20)/2 = 40.
    QTest::newRow("centred smaller picture") << QSize(50, 20) << QSize(100, 100) << false << false << true << false
                                             << QRect(25, 40, 50, 20);
    QTest::newRow("stretch fills") << QSize(50, 20) << QSize(100, 100) << true << false << false << false
                                   << QRect(0, 0, 100, 100);
    // Stretch with proportional scales 50x20 up by 2, to 100x40.
    QTest::newRow("stretch and proportional grow to fit")
        << QSize(50, 20) << QSize(100, 100) << true << true << false << false << QRect(0, 0, 100, 40);
    // An empty picture under stretch still yields the whole client area.
    QTest::newRow("stretch with empty picture fills") << QSize(0, 0) << QSize(80, 30) << true << true << false << false
                                                      << QRect(0, 0, 80, 30);
    // The offset (100-201)/2 = -101/2 is -50 under integer division, not -51.
    QTest::newRow("centre halves round towards zero")
        << QSize(201, 100) << QSize(100, 100) << false << false << true << false << QRect(-50, 0, 201, 100);
    // The centred offsets 25,40 minus the two-pixel hover shift give 23,38.
    QTest::newRow("centred and hovered") << QSize(50, 20) << QSize(100, 100) << false << false << true << true
                                         << QRect(23, 38, 50, 20);
}

void TestTimagebutton::destinationRect()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, client);
    QFETCH(bool, stretch);
    QFETCH(bool, proportional);
    QFETCH(bool, center);
    QFETCH(bool, hovered);
    QFETCH(QRect, expected);
    // Calling the static function directly needs no widget or pixmap.
    QCOMPARE(Timagebutton::destinationRect(picture, client, stretch, proportional, center, hovered), expected);
}

void TestTimagebutton::newButtonDefaults()
{
    Timagebutton button;
    QCOMPARE(button.size(), QSize(105, 105));
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    QVERIFY(!button.autosize() && !button.center() && !button.proportional() && !button.stretch());
    QVERIFY(button.isEnabled());
}

// A button with no picture still emits onclick once for a left click.
void TestTimagebutton::emptyPictureStillClicks()
{
    QWidget window;
    auto *button = new Timagebutton(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &Timagebutton::onclick);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 1);
}

void TestTimagebutton::hoverShiftsPictureAndReportsChange()
{
    QWidget window;
    auto *button = new Timagebutton(&window);
    button->setGeometry(0, 0, 123, 38);
    QPixmap picture(123, 38);
    picture.fill(Qt::red);
    button->setPicture(picture);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The pointer may start over the new window; begin from outside.
    QEvent away(QEvent::Leave);
    // Leave is sent before the spy is attached, so only the following enter and leave are counted,
    // giving 2.
    QApplication::sendEvent(button, &away);
    QSignalSpy changes(button, &Timagebutton::onactivechange);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
    QVERIFY(button->isHovered());
    QCOMPARE(button->pictureRect(), QRect(-2, -2, 123, 38));
    // The background shows through a two-pixel strip at the right and bottom.
    const QImage shown = button->grab().toImage();
    // Shifted to (-2,-2,123,38), the picture covers x up to 120 and y up to 35, so x=122 and y=37
    // fall in the uncovered strip.
    QCOMPARE(QColor(shown.pixel(120, 20)), QColor(Qt::red));
    QVERIFY(QColor(shown.pixel(122, 20)) != QColor(Qt::red));
    QVERIFY(QColor(shown.pixel(60, 37)) != QColor(Qt::red));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QVERIFY(!button->isHovered());
    QCOMPARE(button->pictureRect(), QRect(0, 0, 123, 38));
    QCOMPARE(changes.count(), 2);
    // The signal's argument is the button itself.
    QCOMPARE(changes.at(0).at(0).value<Timagebutton *>(), button);
}

void TestTimagebutton::autosizeFollowsPicture()
{
    Timagebutton button;
    QPixmap picture(140, 60);
    picture.fill(Qt::blue);
    button.setPicture(picture);
    // Setting a picture alone keeps the default 105x105 size. Turning autosize on resizes the
    // button, and later pictures keep driving its size.
    QCOMPARE(button.size(), QSize(105, 105));
    button.setAutosize(true);
    QCOMPARE(button.size(), QSize(140, 60));
    QPixmap other(30, 20);
    other.fill(Qt::green);
    button.setPicture(other);
    QCOMPARE(button.size(), QSize(30, 20));
}

// A disabled button emits no onclick.
void TestTimagebutton::disabledButtonDoesNotClick()
{
    QWidget window;
    auto *button = new Timagebutton(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setEnabled(false);
    QSignalSpy clicks(button, &Timagebutton::onclick);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 0);
}

QTEST_MAIN(TestTimagebutton)
#include "tst_timagebutton.moc"
