#include "kiosk/pagenavigator.h"

#include <QtGlobal>

int PageNavigator::pagesFor(int rows)
{
    return qMax(1, (rows + PageSize - 1) / PageSize);
}

void PageNavigator::startSearch(int rows)
{
    m_hasSearch = true;
    m_page = 1;
    m_pageCount = pagesFor(rows);
}

void PageNavigator::updateRowCount(int rows)
{
    m_pageCount = pagesFor(rows);
    m_page = qBound(1, m_page, m_pageCount);
}

bool PageNavigator::move(Move move)
{
    if (!m_hasSearch)
        return false;
    switch (move) {
    case Move::First:
        m_page = 1;
        return true;
    case Move::Previous:
        if (m_page <= 1)
            return false;
        --m_page;
        return true;
    case Move::Next:
        if (m_page >= m_pageCount)
            return false;
        ++m_page;
        return true;
    case Move::Last:
        m_page = m_pageCount;
        return true;
    }
    return false;
}

QString PageNavigator::label() const
{
    return QStringLiteral("第(%1/%2)页").arg(m_page).arg(m_pageCount);
}
