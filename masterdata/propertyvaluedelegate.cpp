/*
 * Supplies the editors of the property grid's value column: a combo box for list rows and a line
 * edit for the others, each read back into ValueRole as text, a Decimal, or nothing. A guarded
 * pointer to the editor last opened lets finishEditing and the Enter filter commit and close it
 * outside the view's usual flow. destroyEditor clears that pointer again.
 */
#include "masterdata/propertyvaluedelegate.h"

#include "data/decimal.h"
#include "data/numbertext.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

PropertyValueDelegate::PropertyValueDelegate(ListValues listValues, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_listValues(std::move(listValues))
{
}

QWidget *PropertyValueDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    QWidget *editor = nullptr;
    if (index.data(KindRole).toInt() == List) {
        auto *combo = new QComboBox(parent);
        combo->setFrame(false);
        // The blank first entry lets a list value be set back to empty text.
        combo->addItem(QString());
        combo->addItems(m_listValues(index.data(ValueSourceRole).toString()));
        // A chosen value ends the edit at once, so that choosing is one click.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            // createEditor is const but signals are not, hence the cast; committing on activation
            // writes the choice without waiting for focus to leave the combo.
            emit const_cast<PropertyValueDelegate *>(this)->commitData(combo);
        });
        editor = combo;
    } else {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        connect(line, &QLineEdit::textEdited, this, &PropertyValueDelegate::valueEdited);
        if (index.data(KindRole).toInt() == Number)
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else if (const int length = index.data(MaxLengthRole).toInt(); length > 0)
            line->setMaxLength(length);
        editor = line;
    }
    editor->setAccessibleName(index.data(CaptionRole).toString());
    // The filter lets eventFilter see Enter in the editor itself.
    editor->installEventFilter(const_cast<PropertyValueDelegate *>(this));
    // Kept so finishEditing can reach the editor later; the member is mutable because this method
    // is const.
    m_openEditor = editor;
    return editor;
}

void PropertyValueDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(ValueRole);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const QString text = value.toString();
        int at = combo->findText(text);
        if (at < 0) {
            // A value no longer in its list (a unit since renamed) is kept as it is.
            combo->addItem(text);
            at = combo->count() - 1;
        }
        combo->setCurrentIndex(at);
        return;
    }
    auto *line = static_cast<QLineEdit *>(editor);
    // A Decimal is edited in its plain form, not the grid's display form.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        line->setText(NumberText::plain(value.value<Decimal>()));
    else
        line->setText(value.toString());
}

void PropertyValueDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto kind = Kind(index.data(KindRole).toInt());
    const QString text = qobject_cast<QComboBox *>(editor) ? static_cast<QComboBox *>(editor)->currentText()
                                                           : static_cast<QLineEdit *>(editor)->text();
    const QVariant value = valueFromText(text, kind);
    const QVariant before = index.data(ValueRole);
    // When the value and its type are both unchanged, nothing is written to the model.
    if (before == value && before.metaType() == value.metaType())
        return;
    model->setData(index, value, ValueRole);
    // The shown text is rebuilt from the stored value so the two never disagree.
    model->setData(index, displayText(value, kind), Qt::DisplayRole);
}

void PropertyValueDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Only the tracked editor is forgotten, so an older editor closing late leaves a newer one
    // tracked.
    if (m_openEditor == editor)
        m_openEditor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void PropertyValueDelegate::finishEditing()
{
    if (QWidget *editor = m_openEditor) {
        emit commitData(editor);
        // NoHint moves to no other cell; the owner decides that on enterPressed.
        emit closeEditor(editor, NoHint);
    }
}

QString PropertyValueDelegate::displayText(const QVariant &value, Kind kind)
{
    if (kind == Number && value.metaType() == QMetaType::fromType<Decimal>())
        return NumberText::grid(value.value<Decimal>());
    return value.toString();
}

QVariant PropertyValueDelegate::valueFromText(const QString &text, Kind kind)
{
    if (kind != Number)
        return text;
    // In a number row, input parseInput finds empty becomes no value (stored as NULL), a parsed
    // number becomes a Decimal, and any other input stays as its trimmed text so the save can
    // refuse it.
    const Decimal::Parsed parsed = Decimal::parseInput(text);
    if (parsed.empty)
        return QVariant();
    if (parsed.value)
        return QVariant::fromValue(*parsed.value);
    return text.trimmed();
}

bool PropertyValueDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true keeps the base filter from handling the same Enter, so the edit is
        // committed once.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && object == m_openEditor) {
            finishEditing();
            emit enterPressed();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
