/*
 * Keeps the page number and page count for the look-up and decides which page a move leads to.
 * target only answers the question. The page actually changes in showPage, which the caller runs
 * once the rows have arrived; it recomputes the count from the latest row total and clamps the
 * page into it.
 */
#include "kiosk/pagenavigator.h"

#include <QtGlobal>

int PageNavigator::pagesFor(int rows)
{
    // Ceiling division with a floor of one page: 0 rows give 1 page, 10 rows give 1, and 11 give
    // 2.
    return qMax(1, (rows + PageSize - 1) / PageSize);
}

int PageNavigator::bounded(int page, int rows)
{
    return qBound(1, page, pagesFor(rows));
}

void PageNavigator::startSearch(int rows)
{
    m_hasSearch = true;
    m_page = 1;
    m_pageCount = pagesFor(rows);
}

int PageNavigator::target(Move move) const
{
    if (!m_hasSearch)
        return 0;
    switch (move) {
    case Move::First:
        return 1;
    case Move::Previous:
        return m_page > 1 ? m_page - 1 : 0;
    case Move::Next:
        return m_page < m_pageCount ? m_page + 1 : 0;
    case Move::Last:
        return m_pageCount;
    }
    return 0;
}

void PageNavigator::showPage(int page, int rows)
{
    m_pageCount = pagesFor(rows);
    m_page = bounded(page, rows);
}

QString PageNavigator::label() const
{
    return QStringLiteral("第(%1/%2)页").arg(m_page).arg(m_pageCount);
}
