#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class DatabaseError;

// A unit of measure (tjldw): its key, code, name and place in the list.
struct UnitRecord
{
    int key = 0;
    QString number;
    QString name;
    std::optional<int> sequence; // xs; none when left empty
};

// What a clerk typed into the add or change dialog.
struct UnitEntry
{
    QString number;
    QString name;
    QString sequence;
};

// The outcome of an add or change: saved, or refused with the sentence to
// show and the field that gets the focus back.
struct UnitSaveResult
{
    enum class Field { None, Code, Name, Sequence };

    Field field = Field::None;
    QString message;
    UnitRecord unit; // what was written, when saved

    bool saved() const { return field == Field::None; }
};

// The units of measure: the list, and adding, changing and deleting units
// with the checks the dialogs make. Throws DatabaseError when the database
// refuses.
class UnitStore
{
public:
    explicit UnitStore(QSqlDatabase db);

    // Every unit by sequence number; units without one come first.
    QList<UnitRecord> units() const;

    UnitSaveResult add(const UnitEntry &entry) const;
    // Keeping the unit's own code or name is allowed.
    UnitSaveResult change(int key, const UnitEntry &entry) const;
    // Materials that store the unit's name are left as they are.
    void remove(int key) const;

private:
    // The checks shared by add and change; `ownKey` is the unit being changed.
    UnitSaveResult check(const UnitEntry &entry, std::optional<int> ownKey) const;
    bool taken(const QString &column, const QString &value, std::optional<int> ownKey) const;
    // A refusal by the declared uniqueness (another station saved the same
    // code or name first) as the check would have said it.
    static std::optional<UnitSaveResult> refusalOf(const DatabaseError &error);

    QSqlDatabase m_db;
};
