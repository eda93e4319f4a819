#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

// Edits the value column of the edit dialog's property grid. Each row says
// how its value is edited through item data: a drop-down list (the values
// come from `listValues` when the editor opens), an exact number, or text
// of a bounded length. The value itself lives in ValueRole; the display
// text is made from it, so a number is edited exactly and shown as "%8.2n".
class PropertyValueDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Role {
        ValueRole = Qt::UserRole + 1, // QString, Decimal, or nothing for an empty number
        KindRole,                     // Kind
        ValueSourceRole,              // the list key of a drop-down row
        MaxLengthRole,                // characters a text row may hold; 0 for any
        CaptionRole,                  // the row's caption, the editor's accessible name
    };
    enum Kind { Text, Number, List };

    using ListValues = std::function<QStringList(const QString &valueSource)>;

    PropertyValueDelegate(ListValues listValues, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    // Writes what the open editor holds into the grid and closes it.
    void finishEditing();

    // The display text of a value of a row of `kind`.
    static QString displayText(const QVariant &value, Kind kind);
    // The value a clerk's text stands for in a row of `kind`: a number that
    // is not one stays the text as typed, to be refused when saved.
    static QVariant valueFromText(const QString &text, Kind kind);

signals:
    // Enter was pressed in an editor: its value is written, move on.
    void enterPressed();
    // The clerk typed into an editor (its value is written when the edit ends).
    void valueEdited();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    ListValues m_listValues;
    mutable QPointer<QWidget> m_openEditor;
};
