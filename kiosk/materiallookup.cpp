/*
 * Holds the state of one material look-up and drives the store. search counts the matches and
 * reads the first page. go asks the navigator for a target page, then reads rows keyed from the
 * rows on screen. The mode chosen on screen is copied into m_searchMode only when a search runs,
 * so page turns keep the criteria the count was made for. Every store call happens before any
 * field is assigned, so a DatabaseError leaves rows, total and page as they were.
 */
#include "kiosk/materiallookup.h"

MaterialLookup::MaterialLookup(QSqlDatabase db)
    : m_store(db)
{
}

QString MaterialLookup::modeCaption(LookupMode mode)
{
    switch (mode) {
    case LookupMode::Code:
        return QStringLiteral("按物料代码");
    case LookupMode::Name:
        return QStringLiteral("按物料名称");
    case LookupMode::Model:
        return QStringLiteral("按规格型号");
    }
    return QString();
}

MaterialLookup::Outcome MaterialLookup::search(const QString &text)
{
    // Blanks are text here: a search for " " finds names with a blank.
    if (text.isEmpty())
        return Outcome::EmptyText;
    // Nothing changes until the rows are in: a failed search leaves the last
    // one on the screen, page and all.
    const MaterialPage page = m_store.search(m_mode, text);
    m_searchMode = m_mode;
    m_searchText = text;
    m_total = page.total;
    m_navigator.startSearch(page.total);
    m_rows = page.rows;
    return Outcome::Shown;
}

MaterialLookup::Outcome MaterialLookup::go(PageNavigator::Move move)
{
    if (!m_navigator.hasSearch())
        return Outcome::NoSearch;
    const int wanted = m_navigator.target(move);
    // 0 means no fetch is needed: there is no search yet, Previous was pressed on page 1, or Next
    // on the last page.
    if (wanted == 0)
        return Outcome::Unchanged;
    fetch(move, wanted);
    return Outcome::Shown;
}

void MaterialLookup::fetch(PageNavigator::Move move, int wanted)
{
    // The count is the search's: a page turn reads ten rows and nothing more.
    using Direction = MaterialLookupStore::Direction;
    constexpr int Size = MaterialLookupStore::PageSize;
    QList<MaterialRow> rows;
    switch (move) {
    case PageNavigator::Move::First:
        rows = m_store.firstRows(m_searchMode, m_searchText);
        break;
    case PageNavigator::Move::Next:
        // With no rows on screen there is no key to step from, so the first rows are read instead.
        // Otherwise the positions follow the page: for page 3, the first row returned is position
        // (3 - 1) * 10 + 1 = 21.
        rows = m_rows.isEmpty() ? m_store.firstRows(m_searchMode, m_searchText)
                                : m_store.rowsBeside(m_searchMode, m_searchText, m_rows.last().key, Direction::After,
                                                     (wanted - 1) * Size + 1);
        break;
    case PageNavigator::Move::Previous:
        rows = m_rows.isEmpty() ? m_store.firstRows(m_searchMode, m_searchText)
                                : m_store.rowsBeside(m_searchMode, m_searchText, m_rows.first().key, Direction::Before,
                                                     (wanted - 1) * Size + 1);
        break;
    case PageNavigator::Move::Last:
        // Only what is left after the full pages is read: with 25 rows and page 3 wanted, that is
        // 25 - 20 = 5 rows.
        rows = m_store.lastRows(m_searchMode, m_searchText, m_total, m_total - (wanted - 1) * Size);
        break;
    }
    // The navigator moves only after the read has returned. m_total is not recounted here, so the
    // page count stays the search's.
    m_navigator.showPage(wanted, m_total);
    m_rows = rows;
}

QString MaterialLookup::message(Outcome outcome)
{
    switch (outcome) {
    case Outcome::EmptyText:
        return QStringLiteral("查询条件不能为空");
    case Outcome::NoSearch:
        return QStringLiteral("请输入查询条件");
    case Outcome::Shown:
    case Outcome::Unchanged:
        break;
    }
    return QString();
}
