/*
 * Runs the material lookup screen: a search box, three mode buttons, paging buttons and a results
 * grid, all backed by one MaterialLookup. search() and go() call into the lookup under a wait
 * cursor, catch DatabaseError, redraw the grid from lookup.rows() and then show a message if
 * needed. setMode() keeps the mode label and the on/off pictures of the three mode buttons matched
 * with the lookup's mode. The grid has exactly PageSize rows, and rows that a result doesn't fill
 * are left empty.
 */
#include "kiosk/twlcx.h"

#include "data/databaseerror.h"
#include "kiosk/kioskgeometry.h"
#include "widgets/messageservice.h"
#include "widgets/picturefolder.h"
#include "widgets/timagebutton.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace kiosk {

namespace {

// Five data columns plus one empty column whose header stretches to fill the rest of the width.
constexpr int Columns = 6;


QPixmap modePicture(const char *on, const char *off, bool chosen)
{
    return PictureFolder::load(QString::fromUtf8(chosen ? on : off));
}

// Sets the wait cursor for one scope and restores it in the destructor, so an exception leaving
// the scope still restores it.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

Twlcx::Twlcx(QSqlDatabase db, QWidget *parent)
    : KioskScreen(QString::fromUtf8(KioskPictures::LookupBackground), parent)
    , m_lookup(db)
{
    namespace G = KioskGeometry::Lookup;
    setObjectName(QStringLiteral("Twlcx"));
    setWindowTitle(QStringLiteral("物料查询"));

    modeLabel = new QLabel(this);
    modeLabel->setGeometry(G::ModeLabel);
    // A fixed width keeps the label from resizing as the caption changes between modes.
    modeLabel->setFixedWidth(160);
    modeLabel->setAlignment(Qt::AlignCenter);
    modeLabel->setFont(screenFont(22, true));
    modeLabel->setStyleSheet(QStringLiteral("QLabel { color: white; }"));

    searchBox = new QLineEdit(this);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    searchBox->setGeometry(G::SearchBox);
    searchBox->setFont(screenFont(26));
    watchTextBox(searchBox);
    // The mode label names the box: a screen reader reads what is searched in.
    modeLabel->setBuddy(searchBox);
    connect(searchBox, &QLineEdit::returnPressed, this, &Twlcx::search);

    // The starting pictures match Code mode; setMode() at the end of the constructor sets all
    // three again anyway.
    byCodeButton = pictureButton(KioskPictures::ByCodeOn, G::ByCode, QStringLiteral("按代码查询"));
    byNameButton = pictureButton(KioskPictures::ByNameOff, G::ByName, QStringLiteral("按名称查询"));
    byModelButton =
        pictureButton(KioskPictures::ByModelOff, G::ByModel, QStringLiteral("按规格查询"));
    connect(byCodeButton, &Timagebutton::onclick, this, [this] { setMode(LookupMode::Code); });
    connect(byNameButton, &Timagebutton::onclick, this, [this] { setMode(LookupMode::Name); });
    connect(byModelButton, &Timagebutton::onclick, this, [this] { setMode(LookupMode::Model); });

    searchButton = pictureButton(KioskPictures::Search, G::Search, QStringLiteral("查询"));
    keyboardButton = pictureButton(KioskPictures::Keyboard, G::Keyboard, QStringLiteral("软键盘"));
    backButton = pictureButton(KioskPictures::Back, G::Back, QStringLiteral("返回"));
    connect(searchButton, &Timagebutton::onclick, this, &Twlcx::search);
    connect(keyboardButton, &Timagebutton::onclick, this, &Twlcx::keyboardRequested);
    connect(backButton, &Timagebutton::onclick, this, &Twlcx::backRequested);

    firstButton = pictureButton(KioskPictures::FirstPage, G::FirstPage, QStringLiteral("首页"));
    previousButton = pictureButton(KioskPictures::PreviousPage, G::PreviousPage, QStringLiteral("上一页"));
    nextButton = pictureButton(KioskPictures::NextPage, G::NextPage, QStringLiteral("下一页"));
    lastButton = pictureButton(KioskPictures::LastPage, G::LastPage, QStringLiteral("尾页"));
    using Move = PageNavigator::Move;
    connect(firstButton, &Timagebutton::onclick, this, [this] { go(Move::First); });
    connect(previousButton, &Timagebutton::onclick, this, [this] { go(Move::Previous); });
    connect(nextButton, &Timagebutton::onclick, this, [this] { go(Move::Next); });
    connect(lastButton, &Timagebutton::onclick, this, [this] { go(Move::Last); });

    // One table row per result on a page, with scroll bars off, so a page always fits without
    // scrolling.
    grid = new QTableWidget(PageNavigator::PageSize, Columns, this);
    grid->setGeometry(G::Grid);
    grid->setFont(screenFont(19));
    grid->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("代码"), QStringLiteral("名称"),
                                     QStringLiteral("规格型号"), QStringLiteral("销售价格"), QString()});
    grid->horizontalHeader()->setFont(screenFont(19, true));
    grid->horizontalHeader()->setFixedHeight(G::HeaderHeight);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(G::RowHeight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setAlternatingRowColors(true);
    grid->setAccessibleName(QStringLiteral("查询结果"));
    // Widths cover the first five columns only; the sixth takes what is left through the
    // stretching header.
    const int widths[Columns - 1] = {80, 200, 310, 240, 130};
    for (int column = 0; column < Columns - 1; ++column)
        grid->setColumnWidth(column, widths[column]);
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: white; alternate-background-color: #eef4fb;"
                                       " gridline-color: #b8c7d9; }"
                                       "QHeaderView::section { background: #dfe8f3; border: 1px solid #b8c7d9; }"));

    pageLabel = new QLabel(this);
    pageLabel->setGeometry(G::PageLabel);
    pageLabel->setFont(screenFont(26, true));
    pageLabel->setStyleSheet(QStringLiteral("QLabel { color: white; }"));

    // Runs after all three mode buttons exist, since setMode() sets pictures on each of them.
    setMode(LookupMode::Code);
    pageLabel->setText(m_lookup.pageLabel());
}

void Twlcx::setMode(LookupMode mode)
{
    m_lookup.setMode(mode);
    modeLabel->setText(MaterialLookup::modeCaption(mode));
    // Exactly one of the three comparisons is true, so exactly one button shows its "on" picture.
    byCodeButton->setPicture(modePicture(KioskPictures::ByCodeOn, KioskPictures::ByCodeOff, mode == LookupMode::Code));
    byNameButton->setPicture(modePicture(KioskPictures::ByNameOn, KioskPictures::ByNameOff, mode == LookupMode::Name));
    byModelButton->setPicture(modePicture(KioskPictures::ByModelOn, KioskPictures::ByModelOff,
                                                  mode == LookupMode::Model));
}

void Twlcx::search()
{
    MaterialLookup::Outcome outcome = MaterialLookup::Outcome::Unchanged;
    QString failure;
    {
        // The braces end the busy cursor before any message box opens, so the dialog gets a normal
        // cursor.
        BusyCursor busy;
        // The grid is emptied before querying; showRows() then draws whatever the lookup now
        // holds, even if the search threw.
        clearRows();
        try {
            outcome = m_lookup.search(searchBox->text());
        } catch (const DatabaseError &error) {
            failure = error.message();
        }
        showRows();
    }
    if (!failure.isEmpty()) {
        MessageService::error(this, failure);
        return;
    }
    // Empty text only shows a note; the keyboard stays open so the user can type.
    if (outcome == MaterialLookup::Outcome::EmptyText) {
        MessageService::information(this, MaterialLookup::message(outcome));
        return;
    }
    // Reached only after a search that didn't fail and had text, so the keyboard steps aside for
    // the results.
    emit keyboardHideRequested();
}

void Twlcx::go(PageNavigator::Move move)
{
    MaterialLookup::Outcome outcome = MaterialLookup::Outcome::Unchanged;
    QString failure;
    {
        BusyCursor busy;
        try {
            outcome = m_lookup.go(move);
        } catch (const DatabaseError &error) {
            failure = error.message();
        }
        // The grid is redrawn only when the lookup reports a new page; on a failure or a move with
        // no effect, the current rows stay.
        if (outcome == MaterialLookup::Outcome::Shown)
            showRows();
    }
    if (!failure.isEmpty())
        MessageService::error(this, failure);
    else if (outcome == MaterialLookup::Outcome::NoSearch)
        MessageService::information(this, MaterialLookup::message(outcome));
}

void Twlcx::clearRows()
{
    // takeItem() detaches each cell from the grid before it is deleted; empty cells give null, and
    // deleting null does nothing.
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < Columns; ++column)
            delete grid->takeItem(row, column);
    }
}

void Twlcx::showRows()
{
    clearRows();
    const QList<MaterialRow> &rows = m_lookup.rows();
    // Stops at whichever is smaller, the result rows or the grid rows, so extra rows are never
    // written.
    for (int row = 0; row < rows.size() && row < grid->rowCount(); ++row) {
        const MaterialRow &material = rows.at(row);
        const QStringList texts = {QString::number(material.position), material.code, material.name,
                                   material.model, material.price};
        for (int column = 0; column < texts.size(); ++column) {
            auto *item = new QTableWidgetItem(texts.at(column));
            // Column 0 (the position) and column 4 (the price) are right-aligned; the text columns
            // are left-aligned. The sixth column is never filled.
            if (column == 0 || column == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grid->setItem(row, column, item);
        }
    }
    pageLabel->setText(m_lookup.pageLabel());
}

} // namespace kiosk
