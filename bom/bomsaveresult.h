#pragma once

#include <QString>

// The outcome of adding a series, product or component group: the new key,
// or why the code and name typed for it were not accepted.
class BomSaveResult
{
public:
    enum class Refusal { None, EmptyCode, EmptyName, DuplicateCode, DuplicateName };

    static BomSaveResult saved(int id) { return BomSaveResult(Refusal::None, id); }
    static BomSaveResult refused(Refusal refusal) { return BomSaveResult(refusal, 0); }

    bool isSaved() const { return m_refusal == Refusal::None; }
    int id() const { return m_id; }
    Refusal refusal() const { return m_refusal; }

    // The clerk's sentence for a refusal; empty when saved.
    QString message() const;
    // True when the name box, not the code box, should take the focus.
    bool concernsName() const { return m_refusal == Refusal::EmptyName || m_refusal == Refusal::DuplicateName; }

private:
    BomSaveResult(Refusal refusal, int id) : m_refusal(refusal), m_id(id) {}

    Refusal m_refusal;
    int m_id;
};
