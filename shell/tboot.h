#pragma once

#include "shell/boardlayout.h"
#include "shell/tmidbase.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QStringList>

class AppContext;
class BoardLink;
class BoardSidePanel;
class CommandDispatcher;
class QStackedWidget;
class QVBoxLayout;
class Timagebutton;

// The navigation board "系统导航": five pages of picture buttons and report
// links chosen by the page buttons on the left. Every button and link runs
// a command of the command table through the dispatcher, exactly as its
// menu twin does; the board itself opens no window. Pictures come from the
// picture folder; missing ones are listed in one message and the board
// works without them.
class Tboot : public TMIDbase
{
    Q_OBJECT

public:
    static constexpr int PageCount = 5;

    // pictureFolder: where "login/…" and "program/…" are read; by default
    // the picture folder beside the program.
    Tboot(AppContext &context, CommandDispatcher &dispatcher, const QString &pictureFolder = QString(),
          QWidget *parent = nullptr);

    static QString caption();

    // The shown page, 1 to 5.
    int currentPage() const;
    QWidget *page(int tag) const;
    Timagebutton *pageButton(int tag) const;
    // The picture buttons of a page, in the order they are laid out.
    QList<Timagebutton *> pictureButtons(int tag) const;
    // The report links of a page.
    QList<BoardLink *> links(int tag) const;
    QList<BoardLink *> allLinks() const { return m_links; }
    BoardSidePanel *sidePanel(int tag) const;
    Timagebutton *loneButton() const { return m_loneButton; }
    // The picture files that could not be read, as full paths.
    QStringList missingPictures() const { return m_missing; }

public slots:
    // Shows page `tag` and gives its button the selected picture.
    void pageButtonClick(int tag);
    // Lights every link of that tag, on every page; all others go black.
    void linkPointedAt(int tag);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct PageParts
    {
        QWidget *page = nullptr;
        Timagebutton *button = nullptr;
        QList<Timagebutton *> pictureButtons;
        QList<BoardLink *> links;
        BoardSidePanel *sidePanel = nullptr;
    };

    QPixmap picture(const QString &name);
    QWidget *buildColumn();
    QWidget *buildPage(const BoardLayout::Page &layout, PageParts &parts);
    QWidget *buildButtonField(const BoardLayout::Page &layout, PageParts &parts);
    BoardSidePanel *buildSidePanel(const BoardLayout::Page &layout, PageParts &parts);
    void addLinks(std::span<const BoardLayout::Link> links, const QString &section, QWidget *parent,
                  QVBoxLayout *column, PageParts &parts);
    void runCommand(const QString &name, bool redEntry);
    void updateAvailability();
    void reportMissingPictures();

    CommandDispatcher &m_dispatcher;
    QString m_pictureFolder;
    QStringList m_missing;
    QPixmap m_normalPictures[PageCount];
    QPixmap m_selectedPictures[PageCount];
    PageParts m_pages[PageCount];
    QStackedWidget *m_stack = nullptr;
    Timagebutton *m_loneButton = nullptr;
    QList<BoardLink *> m_links;
    QHash<Timagebutton *, QPixmap> m_buttonPictures; // as drawn, before any paling
    bool m_shownOnce = false;
};
