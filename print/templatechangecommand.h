#pragma once

#include "print/designobjectref.h"
#include "print/reporttemplate.h"

#include <QList>
#include <QUndoCommand>

class TemplateDesignDocument;

// One change of a template in the designer, undone by putting the template
// as it was back. Templates are small, so keeping both states is cheaper
// than keeping every kind of change apart, and nothing can be undone wrongly.
// Steps of one kind on the same objects (arrow-key nudges) merge into one.
class TemplateChangeCommand : public QUndoCommand
{
public:
    struct State
    {
        ReportTemplate report;
        QList<DesignObjectRef> selection;
    };

    TemplateChangeCommand(TemplateDesignDocument &document, const QString &text, State before, State after,
                          int mergeId = -1);

    void undo() override;
    void redo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    TemplateDesignDocument &m_document;
    State m_before;
    State m_after;
    int m_mergeId;
};
