/*
 * Each thread chains its holds through innermost and m_outer; the destructor restores the outer
 * hold before writing, so held entries pass to that hold when one is open.
 */
#include "data/errorloghold.h"

#include "data/errorlog.h"

namespace {

thread_local ErrorLogHold *innermost = nullptr;

} // namespace

ErrorLogHold::ErrorLogHold()
    : m_outer(innermost)
{
    innermost = this;
}

ErrorLogHold::~ErrorLogHold()
{
    innermost = m_outer;
    for (const QString &entry : std::as_const(m_entries))
        ErrorLog::write(entry);
}

void ErrorLogHold::discard()
{
    m_entries.clear();
}

bool ErrorLogHold::take(const QString &entry)
{
    if (!innermost)
        return false;
    innermost->m_entries << entry;
    return true;
}
