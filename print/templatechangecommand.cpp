/*
 * Undo and redo each hand a stored snapshot of the whole template and its selection to the
 * document's restore. QUndoStack::push calls redo, so pushing a command is what installs its after
 * state.
 */
#include "print/templatechangecommand.h"

#include "print/templatedesigndocument.h"

TemplateChangeCommand::TemplateChangeCommand(TemplateDesignDocument &document, const QString &text, State before,
                                             State after, int mergeId)
    : QUndoCommand(text)
    , m_document(document)
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_mergeId(mergeId)
{
}

void TemplateChangeCommand::undo()
{
    m_document.restore(m_before.report, m_before.selection);
}

void TemplateChangeCommand::redo()
{
    m_document.restore(m_after.report, m_after.selection);
}

// QUndoStack calls this only for commands with the same id. They merge when the newer one starts
// exactly where this one ended, so the merged step keeps this before state and the newer after
// state.
bool TemplateChangeCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const TemplateChangeCommand *>(other);
    if (next->m_before.selection != m_after.selection || next->m_before.report != m_after.report)
        return false;
    m_after = next->m_after;
    return true;
}
