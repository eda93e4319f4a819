#pragma once

#include "kiosk/materiallookupstore.h"
#include "kiosk/pagenavigator.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// One look-up screen's state: the mode, the last search and its page.
// Paging reruns the last search, whatever mode has been chosen since.
class MaterialLookup
{
public:
    enum class Outcome { Shown, EmptyText, NoSearch, Unchanged };

    explicit MaterialLookup(QSqlDatabase db);

    LookupMode mode() const { return m_mode; }
    void setMode(LookupMode mode) { m_mode = mode; }
    static QString modeCaption(LookupMode mode);

    // Both throw DatabaseError and then leave everything as it was.
    Outcome search(const QString &text);
    Outcome go(PageNavigator::Move move);

    const QList<MaterialRow> &rows() const { return m_rows; }
    const PageNavigator &navigator() const { return m_navigator; }
    QString pageLabel() const { return m_navigator.label(); }

    // What to tell the user, or empty.
    static QString message(Outcome outcome);

private:
    // Shows page `wanted`, reached by `move` from the page shown; throws
    // before anything changes.
    void fetch(PageNavigator::Move move, int wanted);

    MaterialLookupStore m_store;
    PageNavigator m_navigator;
    LookupMode m_mode = LookupMode::Code;
    LookupMode m_searchMode = LookupMode::Code;
    QString m_searchText;
    int m_total = 0; // counted once per search
    QList<MaterialRow> m_rows;
};
