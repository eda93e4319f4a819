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
    const MaterialPage page = m_store.page(m_mode, text, 1);
    m_searchMode = m_mode;
    m_searchText = text;
    m_navigator.startSearch(page.total);
    m_rows = page.rows;
    return Outcome::Shown;
}

MaterialLookup::Outcome MaterialLookup::go(PageNavigator::Move move)
{
    if (!m_navigator.hasSearch())
        return Outcome::NoSearch;
    const int wanted = m_navigator.target(move);
    if (wanted == 0)
        return Outcome::Unchanged;
    fetch(wanted, move == PageNavigator::Move::Last);
    return Outcome::Shown;
}

void MaterialLookup::fetch(int wanted, bool lastPage)
{
    // The count comes with every page, so rows added or removed by another
    // station since the search move the page count and the last page.
    MaterialPage page = m_store.page(m_searchMode, m_searchText, wanted);
    const int shown = lastPage ? PageNavigator::pagesFor(page.total) : PageNavigator::bounded(wanted, page.total);
    if (shown != wanted)
        page = m_store.page(m_searchMode, m_searchText, shown);
    m_navigator.showPage(shown, page.total);
    m_rows = page.rows;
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
