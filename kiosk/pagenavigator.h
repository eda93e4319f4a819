#pragma once

#include <QString>

// The paging rules of the look-up: ten rows to a page, at least one page
// once a search has run. Moves that cannot change the page ("上一页" on the
// first, "下一页" on the last) need no new fetch.
class PageNavigator
{
public:
    static constexpr int PageSize = 10;
    enum class Move { First, Previous, Next, Last };

    bool hasSearch() const { return m_hasSearch; }
    int currentPage() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    int offset() const { return (m_page - 1) * PageSize; }

    // A search has found `rows` rows: page 1 of however many.
    void startSearch(int rows);
    // The row count has changed since (another station added or removed
    // materials); the current page stays inside the new count.
    void updateRowCount(int rows);
    // True when the page is to be fetched.
    bool move(Move move);

    // "第(2/3)页"; "第(0/0)页" before the first search.
    QString label() const;

    static int pagesFor(int rows);

private:
    bool m_hasSearch = false;
    int m_page = 0;
    int m_pageCount = 0;
};
