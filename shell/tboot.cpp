/*
 * Builds the navigation board from the BoardLayout tables: a left column of page buttons, a
 * stacked widget with one page per table entry, a banner above and a strip below the pages. Each
 * picture button and report link stores its command name in a dynamic property; clicks run the
 * command through the dispatcher, and updateAvailability enables or disables every control again
 * whenever the WindowRegistry reports a change. Every picture goes through picture(), which
 * records unreadable files so that a single queued warning lists them after construction.
 */
#include "shell/tboot.h"

#include "shell/boardlink.h"
#include "shell/boardpicture.h"
#include "shell/boardsidepanel.h"
#include "shell/commanddispatcher.h"
#include "shell/menucommandtable.h"
#include "shell/windowregistry.h"
#include "widgets/messageservice.h"
#include "widgets/picturefolder.h"
#include "widgets/timagebutton.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QColor PageBackground(BoardLayout::PageBackground);
const QColor ColumnBackground(BoardLayout::ColumnBackground);
// Colour the banner paints when its picture cannot be read.
const QColor BannerFallback(0x1d, 0x4e, 0x89);
// Text colour of every heading label on the board.
const QColor Ink(0x1f, 0x3a, 0x5f);
// Name of the dynamic property that holds a control's command name; updateAvailability reads it
// back to look the command up.
const char *CommandProperty = "boardCommand";

// Gives the widget an opaque background of that colour; without autoFillBackground the palette's
// Window colour would not be painted. Returns the widget so it can be used inline.
QWidget *filled(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    return widget;
}

// Makes the disabled look of a button face: grayscale first, then back to RGB32 so the veil keeps
// its colour, then the page background laid over at alpha 150 of 255, which leaves roughly two
// fifths of the gray image showing through.
QPixmap paled(const QPixmap &face)
{
    QImage image = face.toImage().convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    QColor veil(PageBackground);
    veil.setAlpha(150);
    painter.fillRect(image.rect(), veil);
    return QPixmap::fromImage(image);
}

// Bold label at the given pixel size in the Ink colour, used for page, panel and section titles.
QLabel *heading(const QString &text, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Ink);
    label->setPalette(palette);
    return label;
}

} // namespace

// An empty pictureFolder falls back to the picture folder beside the program; every picture() call
// resolves against m_pictureFolder.
Tboot::Tboot(AppContext &, CommandDispatcher &dispatcher, const QString &pictureFolder, QWidget *parent)
    : TMIDbase(parent),
      m_dispatcher(dispatcher),
      m_pictureFolder(pictureFolder.isEmpty() ? PictureFolder::path(QString()) : pictureFolder)
{
    setObjectName(QStringLiteral("Tboot"));
    setWindowTitle(caption());
    setAccessibleName(caption());
    filled(this, PageBackground);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The banner is added before the body, so it spans the full width above both the column and
    // the pages.
    auto *banner = new BoardPicture(picture(QString::fromUtf8(BoardLayout::Banner)), BannerFallback, this);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setFixedHeight(BoardLayout::BannerHeight);
    layout->addWidget(banner);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // Stretch 1 gives the body all the height the banner leaves.
    layout->addLayout(body, 1);
    body->addWidget(buildColumn());

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    body->addLayout(right, 1);
    // The stack must exist before the loop, since buildPage parents each page to it. Pages are
    // added in table order, so stack index i is page tag i + 1.
    m_stack = new QStackedWidget(this);
    for (int i = 0; i < PageCount; ++i)
        m_stack->addWidget(buildPage(BoardLayout::Pages[i], m_pages[i]));
    right->addWidget(m_stack, 1);
    // The strip falls back to the column colour, so a missing strip picture blends with the left
    // column.
    auto *strip = new BoardPicture(picture(QString::fromUtf8(BoardLayout::Strip)), ColumnBackground, this);
    strip->setObjectName(QStringLiteral("Image2"));
    strip->setFixedHeight(BoardLayout::StripHeight);
    right->addWidget(strip);

    // Shows page 1 and gives every page button its face; until this call the page buttons have no
    // picture at all.
    pageButtonClick(1);
    // First pass before the board is shown; afterwards it runs again on every registry change.
    updateAvailability();
    connect(&WindowRegistry::instance(), &WindowRegistry::changed, this, &Tboot::updateAvailability);
    // Queued, so the warning is raised from the event loop after the constructor has returned
    // rather than while the board is still being built.
    if (!m_missing.isEmpty())
        QMetaObject::invokeMethod(this, &Tboot::reportMissingPictures, Qt::QueuedConnection);
}

QString Tboot::caption()
{
    return QStringLiteral("系统导航");
}

// A null pixmap is recorded once by its native path, so a picture used by several controls appears
// only once in the warning.
QPixmap Tboot::picture(const QString &name)
{
    const QString file = QDir(m_pictureFolder).filePath(name);
    QPixmap pixmap(file);
    if (pixmap.isNull() && !m_missing.contains(QDir::toNativeSeparators(file)))
        m_missing << QDir::toNativeSeparators(file);
    return pixmap;
}

// For each tag 1 to PageCount the normal and selected faces are loaded up front, so switching
// pages never reads files again.
QWidget *Tboot::buildColumn()
{
    auto *column = filled(new QWidget(this), ColumnBackground);
    column->setObjectName(QStringLiteral("Panel1"));
    column->setFixedWidth(BoardLayout::ColumnWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 10, 0, 16);
    layout->setSpacing(3);
    for (int i = 0; i < PageCount; ++i) {
        const int tag = i + 1;
        m_normalPictures[i] = picture(BoardLayout::pageButtonPicture(tag, false));
        m_selectedPictures[i] = picture(BoardLayout::pageButtonPicture(tag, true));
        auto *button = new Timagebutton(column);
        button->setObjectName(QStringLiteral("pageButton%1").arg(tag));
        button->setFixedSize(BoardLayout::ColumnWidth, BoardLayout::PageButtonHeight);
        button->setStretch(true);
        const QString name = QString::fromUtf8(BoardLayout::Pages[i].name);
        button->setAccessibleName(name);
        button->setToolTip(name);
        // The lambda passes the 1-based tag, matching pageButtonClick's range check.
        connect(button, &Timagebutton::onclick, this, [this, tag] { pageButtonClick(tag); });
        layout->addWidget(button);
        // pageButtonClick and the page-button accessors read these pointers, so this column must
        // be built before the constructor's first pageButtonClick call.
        m_pages[i].button = button;
    }
    // The stretch pushes the lone button to the foot of the column.
    layout->addStretch(1);
    m_loneButton = new Timagebutton(column);
    m_loneButton->setObjectName(QStringLiteral("Imagebutton1"));
    m_loneButton->setFixedSize(BoardLayout::LoneButtonSize, BoardLayout::LoneButtonSize);
    m_loneButton->setPicture(picture(QString::fromUtf8(BoardLayout::LoneButton)));
    m_loneButton->setAccessibleName(QString::fromUtf8(BoardLayout::LoneButtonName));
    m_loneButton->setCursor(Qt::ArrowCursor);
    layout->addWidget(m_loneButton, 0, Qt::AlignHCenter);
    return column;
}

// The page number is derived from the position of parts inside m_pages, so parts must be an
// element of that array: &m_pages[2] gives the object name "page3".
QWidget *Tboot::buildPage(const BoardLayout::Page &layout, PageParts &parts)
{
    auto *page = new QWidget(m_stack);
    page->setObjectName(QStringLiteral("page%1").arg(int(&parts - m_pages) + 1));
    page->setAccessibleName(QString::fromUtf8(layout.name));
    parts.page = page;
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(36, 28, 36, 24);
    row->setSpacing(48);
    row->addWidget(buildButtonField(layout, parts), 0, Qt::AlignTop);
    // A side panel is built only when the page has date or statistics links; a page with month
    // links alone gets none.
    if (!layout.dateLinks.empty() || !layout.statisticsLinks.empty())
        row->addWidget(buildSidePanel(layout, parts), 0, Qt::AlignTop);
    row->addStretch(1);
    return page;
}

// Buttons are placed row by row in a grid of layout.columns columns: with 3 columns, the fifth
// button (index 4) lands at row 1, column 1.
QWidget *Tboot::buildButtonField(const BoardLayout::Page &layout, PageParts &parts)
{
    auto *field = new QWidget(parts.page);
    auto *column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(heading(QString::fromUtf8(layout.name), 22, field));
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(22);
    grid->setVerticalSpacing(18);
    column->addLayout(grid);
    int index = 0;
    for (const BoardLayout::Button &spec : layout.buttons) {
        auto *button = new Timagebutton(field);
        const QString command = QString::fromLatin1(spec.command);
        // The red variant shares its command but gets the "_red" suffix, so the plain and red
        // buttons keep distinct object names.
        button->setObjectName(spec.red ? command + QStringLiteral("_red") : command);
        button->setProperty(CommandProperty, command);
        button->setFixedSize(BoardLayout::ButtonWidth, BoardLayout::ButtonHeight);
        const QPixmap face = picture(BoardLayout::pictureOf(spec));
        button->setPicture(face);
        // The unpaled face is kept here so updateAvailability can restore it whenever the button
        // becomes enabled again.
        m_buttonPictures.insert(button, face);
        const QString caption = QString::fromUtf8(spec.caption);
        button->setAccessibleName(caption);
        button->setToolTip(caption);
        const bool red = spec.red;
        // red is captured by value, so only the red variant's click takes the red entry path.
        connect(button, &Timagebutton::onclick, this, [this, command, red] { runCommand(command, red); });
        grid->addWidget(button, index / layout.columns, index % layout.columns);
        parts.pictureButtons << button;
        ++index;
    }
    return field;
}

// Lays out a date column and a month column side by side, then an optional statistics list beneath
// them; clicking empty space on the panel runs the page's panelCommand, when there is one.
BoardSidePanel *Tboot::buildSidePanel(const BoardLayout::Page &layout, PageParts &parts)
{
    auto *panel = new BoardSidePanel(parts.page);
    panel->setObjectName(QStringLiteral("sidePanel%1").arg(int(&parts - m_pages) + 1));
    parts.sidePanel = panel;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(22, 18, 22, 20);
    column->setSpacing(6);
    column->addWidget(heading(QStringLiteral("报表分析"), 18, panel));
    column->addSpacing(6);

    auto *periods = new QHBoxLayout;
    periods->setSpacing(36);
    column->addLayout(periods);
    // Captures periods, panel and parts by reference; it is only called within this function,
    // while all three live.
    const auto periodColumn = [&](std::span<const BoardLayout::Link> links, const QString &section) {
        auto *list = new QVBoxLayout;
        list->setSpacing(4);
        list->addWidget(heading(section, 14, panel));
        addLinks(links, section, panel, list, parts);
        list->addStretch(1);
        periods->addLayout(list);
    };
    periodColumn(layout.dateLinks, QStringLiteral("日期报表"));
    // The month column is added even when monthLinks is empty; it then shows only its heading.
    periodColumn(layout.monthLinks, QStringLiteral("月份报表"));

    if (!layout.statisticsLinks.empty()) {
        column->addSpacing(14);
        auto *list = new QVBoxLayout;
        list->setSpacing(4);
        list->addWidget(heading(QStringLiteral("统计报表"), 14, panel));
        // Statistics links get an empty section, so their accessible name is the bare caption.
        addLinks(layout.statisticsLinks, QString(), panel, list, parts);
        column->addLayout(list);
    }
    column->addStretch(1);

    // A null panelCommand means free space on the panel does nothing.
    if (layout.panelCommand) {
        const QString command = QString::fromLatin1(layout.panelCommand);
        connect(panel, &BoardSidePanel::freeSpaceClicked, this, [this, command] { runCommand(command, false); });
    }
    return panel;
}

// Each link is recorded both in its page's list and in m_links, which linkPointedAt and
// updateAvailability walk across all pages.
void Tboot::addLinks(std::span<const BoardLayout::Link> links, const QString &section, QWidget *parent,
                     QVBoxLayout *column, PageParts &parts)
{
    for (const BoardLayout::Link &spec : links) {
        const QString caption = QString::fromUtf8(spec.caption);
        auto *link = new BoardLink(caption, spec.tag, picture(BoardLayout::pictureOf(spec)), parent);
        const QString command = QString::fromLatin1(spec.command);
        link->setObjectName(QStringLiteral("link_") + command);
        link->setProperty(CommandProperty, command);
        // The section is appended in full-width parentheses, so a link captioned X in the date
        // column reads "X（日期报表）".
        link->setAccessibleName(section.isEmpty() ? caption : caption + QStringLiteral("（") + section + QStringLiteral("）"));
        // pointedAt carries the link's own tag to linkPointedAt, which lights links by that tag.
        connect(link, &BoardLink::pointedAt, this, &Tboot::linkPointedAt);
        connect(link, &BoardLink::clicked, this, [this, command] { runCommand(command, false); });
        column->addWidget(link);
        parts.links << link;
        m_links << link;
    }
}

int Tboot::currentPage() const
{
    // The stack is zero-based and tags start at 1, so index 0 is page 1.
    return m_stack->currentIndex() + 1;
}

QWidget *Tboot::page(int tag) const
{
    // Like the accessors below, a tag outside 1 to PageCount gives null or an empty list instead
    // of indexing past m_pages.
    return tag >= 1 && tag <= PageCount ? m_pages[tag - 1].page : nullptr;
}

Timagebutton *Tboot::pageButton(int tag) const
{
    return tag >= 1 && tag <= PageCount ? m_pages[tag - 1].button : nullptr;
}

QList<Timagebutton *> Tboot::pictureButtons(int tag) const
{
    return tag >= 1 && tag <= PageCount ? m_pages[tag - 1].pictureButtons : QList<Timagebutton *>();
}

QList<BoardLink *> Tboot::links(int tag) const
{
    return tag >= 1 && tag <= PageCount ? m_pages[tag - 1].links : QList<BoardLink *>();
}

BoardSidePanel *Tboot::sidePanel(int tag) const
{
    return tag >= 1 && tag <= PageCount ? m_pages[tag - 1].sidePanel : nullptr;
}

void Tboot::pageButtonClick(int tag)
{
    // Out-of-range tags are ignored and leave the shown page as it was.
    if (tag < 1 || tag > PageCount)
        return;
    // Every page button is reset to its normal face first, so after the call exactly one shows the
    // selected face.
    for (int i = 0; i < PageCount; ++i)
        m_pages[i].button->setPicture(m_normalPictures[i]);
    m_pages[tag - 1].button->setPicture(m_selectedPictures[tag - 1]);
    m_stack->setCurrentIndex(tag - 1);
}

void Tboot::linkPointedAt(int tag)
{
    // All links are unlit in a first pass, so a link lit by an earlier tag goes dark even when
    // nothing shares the new tag.
    for (BoardLink *link : std::as_const(m_links))
        link->setLit(false);
    for (BoardLink *link : std::as_const(m_links)) {
        if (link->tag() == tag)
            link->setLit(true);
    }
}

void Tboot::runCommand(const QString &name, bool redEntry)
{
    // A name the table does not know does nothing.
    const MenuCommand *command = MenuCommandTable::find(name);
    if (!command)
        return;
    // Red entry is chosen only by the red variants of the picture buttons; links and panels always
    // pass false.
    if (redEntry)
        m_dispatcher.runRedEntry(*command);
    else
        m_dispatcher.run(*command);
}

void Tboot::updateAvailability()
{
    // A control is enabled only when its stored command is found in the table and the dispatcher
    // reports it available.
    const auto follow = [this](QWidget *control) {
        const MenuCommand *command = MenuCommandTable::find(control->property(CommandProperty).toString());
        control->setEnabled(command && m_dispatcher.isAvailable(*command));
    };
    for (const PageParts &parts : m_pages) {
        for (Timagebutton *button : parts.pictureButtons) {
            follow(button);
            // A button whose window is not there yet looks as it acts: pale.
            const QPixmap face = m_buttonPictures.value(button);
            // Enabled buttons and buttons without a face get the stored face back; disabled ones
            // get a paled copy, built again on each call from the stored original, so paling never
            // compounds.
            button->setPicture(button->isEnabled() || face.isNull() ? face : paled(face));
        }
    }
    for (BoardLink *link : std::as_const(m_links))
        follow(link);
}

void Tboot::reportMissingPictures()
{
    // The files are listed one per line beneath the heading text.
    MessageService::warning(this, QStringLiteral("以下图片文件缺失或无法读取，导航窗口将不显示这些图片：\n")
                                      + m_missing.join(QLatin1Char('\n')));
}

void Tboot::showEvent(QShowEvent *event)
{
    TMIDbase::showEvent(event);
    // Only the first show maximises the frame; later shows keep whatever size the user has given
    // it.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Outside a QMdiSubWindow the cast gives null and the size is left alone.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->showMaximized();
}
