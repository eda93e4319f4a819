/*
 * Supplies an editor for each column of the condition grid, and chooses the value editor by the
 * field caption in the same row. Lists are fetched through the optional callbacks in Lists each
 * time an editor is created, and a callback that is not set yields an empty list. setEditorData
 * and setModelData move text between the model and the three editor kinds (combo box, date edit,
 * line edit), writing back only when the text changed.
 */
#include "queries/criteriacelldelegate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

QString fieldOf(const QModelIndex &index)
{
    // The trimmed field cell of the same row decides which comparison list and which value editor
    // a row gets.
    return index.siblingAtColumn(CriteriaCellDelegate::FieldColumn).data().toString().trimmed();
}

} // namespace

CriteriaCellDelegate::CriteriaCellDelegate(Lists lists, QObject *parent)
    : QStyledItemDelegate(parent), m_lists(std::move(lists))
{
}

// Captions must match exactly after trimming, and any caption not listed here gets plain text.
CriteriaCellDelegate::ValueEditor CriteriaCellDelegate::valueEditorFor(const QString &field)
{
    const QString name = field.trimmed();
    if (name == QStringLiteral("日期") || name == QStringLiteral("业务日期"))
        return ValueEditor::Date;
    if (name == QStringLiteral("制单人") || name == QStringLiteral("审核人"))
        return ValueEditor::UserList;
    if (name == QStringLiteral("会计年度") || name == QStringLiteral("分录数量"))
        return ValueEditor::WholeNumber;
    if (name == QStringLiteral("金额") || name == QStringLiteral("分录本位币金额") || name == QStringLiteral("单价")
        || name == QStringLiteral("序号"))
        return ValueEditor::Number;
    if (name == QStringLiteral("供应商代码"))
        return ValueEditor::SupplierNumber;
    if (name == QStringLiteral("供应商名称"))
        return ValueEditor::SupplierName;
    return ValueEditor::Text;
}

QWidget *CriteriaCellDelegate::listEditor(QWidget *parent, const QStringList &items, bool typing,
                                          const QString &name) const
{
    auto *box = new QComboBox(parent);
    // Only the value lists are editable, so the field, comparison and logic boxes accept nothing
    // but their listed entries.
    box->setEditable(typing);
    box->addItems(items);
    box->setAccessibleName(name);
    box->setMaxVisibleItems(16);
    return box;
}

QWidget *CriteriaCellDelegate::valueEditor(QWidget *parent, const QString &field) const
{
    const ValueEditor kind = valueEditorFor(field);
    const QString name = QStringLiteral("比较值");
    switch (kind) {
    case ValueEditor::Date: {
        auto *edit = new QDateEdit(parent);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setAccessibleName(name);
        return edit;
    }
    case ValueEditor::UserList:
    case ValueEditor::SupplierNumber:
    case ValueEditor::SupplierName:
        return listEditor(parent, m_lists.values ? m_lists.values(kind) : QStringList(), true, name);
    case ValueEditor::WholeNumber:
    case ValueEditor::Number: {
        auto *edit = new QLineEdit(parent);
        // WholeNumber allows an optional minus and up to 18 digits. Number also allows a point
        // with up to 10 decimals, so "-12.5" passes Number and fails WholeNumber. The validator is
        // parented to the edit and goes with it.
        const QString pattern = kind == ValueEditor::WholeNumber ? QStringLiteral("-?\\d{0,18}")
                                                                 : QStringLiteral("-?\\d{0,18}(\\.\\d{0,10})?");
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
        edit->setAlignment(Qt::AlignRight);
        edit->setAccessibleName(name);
        return edit;
    }
    case ValueEditor::Text:
        break;
    }
    auto *edit = new QLineEdit(parent);
    edit->setAccessibleName(name);
    return edit;
}

QWidget *CriteriaCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const QString field = fieldOf(index);
    switch (index.column()) {
    case FieldColumn:
        return listEditor(parent, m_lists.fields ? m_lists.fields() : QStringList(), false, QStringLiteral("字段"));
    case ComparisonColumn:
        // The comparison list stays empty until the row has a field.
        return listEditor(parent, field.isEmpty() || !m_lists.comparisons ? QStringList() : m_lists.comparisons(field),
                          false, QStringLiteral("比较"));
    case ValueColumn:
        return valueEditor(parent, field);
    case LogicColumn:
        // A row without a field gets no logic editor, so its logic cell cannot be edited.
        if (field.isEmpty())
            return nullptr;
        return listEditor(parent, m_lists.logicWords ? m_lists.logicWords() : QStringList(), false, QStringLiteral("逻辑"));
    default:
        break;
    }
    return nullptr;
}

void CriteriaCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data().toString();
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // Text in the list is selected. An editable box shows text that is not in the list as
        // typed. A fixed box gets no selection, so its current text is empty.
        const int at = box->findText(text);
        if (at >= 0)
            box->setCurrentIndex(at);
        else if (box->isEditable())
            box->setEditText(text);
        else
            box->setCurrentIndex(-1);
        return;
    }
    if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        // Dates are stored as yyyy-MM-dd text. An empty or unreadable cell opens the picker on
        // today.
        const QDate shown = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
        date->setDate(shown.isValid() ? shown : QDate::currentDate());
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
}

void CriteriaCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    QString text;
    if (auto *box = qobject_cast<QComboBox *>(editor))
        text = box->currentText();
    else if (auto *date = qobject_cast<QDateEdit *>(editor))
        text = date->date().toString(QStringLiteral("yyyy-MM-dd"));
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        text = line->text();
    else
        return;
    // Only a real change counts: picking the same field again keeps the row.
    if (text != index.data().toString())
        model->setData(index, text);
}
