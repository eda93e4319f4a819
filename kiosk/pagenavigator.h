#pragma once

#include <QString>

// The paging rules of the look-up: ten rows to a page, at least one page
// once a search has run. Moves that cannot change the page ("上一页" on the
// first, "下一页" on the last) need no new fetch. The page shown changes only
// once its rows have arrived, so a fetch that fails leaves the page, the
// count and the label as they were.
class PageNavigator
{
public:
    static constexpr int PageSize = 10;
    enum class Move { First, Previous, Next, Last };

    bool hasSearch() const { return m_hasSearch; }
    int currentPage() const { return m_page; }
    int pageCount() const { return m_pageCount; }

    // A search has found `rows` rows: page 1 of however many.
    void startSearch(int rows);
    // The page a move leads to, or 0 when it needs no fetch (no search yet,
    // or a move that cannot change the page).
    int target(Move move) const;
    // The rows of `page` have arrived, and the whole result now holds `rows`
    // (another station may have added or removed materials since).
    void showPage(int page, int rows);

    // "第(2/3)页"; "第(0/0)页" before the first search.
    QString label() const;

    static int pagesFor(int rows);
    // `page` kept inside the pages of `rows` rows.
    static int bounded(int page, int rows);

private:
    bool m_hasSearch = false;
    int m_page = 0;
    int m_pageCount = 0;
};
