/*
 * Cell editor of the line grid that lets the model veto every edit. createEditor asks prepareEdit
 * first, which may also put "0" into a stock-take quantity, and returns no editor on refusal.
 * Editors for number-input columns are right-aligned and hint at formatted numbers.
 */
#include "documents/numbercelldelegate.h"

#include "documents/linegridmodel.h"

#include <QLineEdit>

NumberCellDelegate::NumberCellDelegate(LineGridModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

QWidget *NumberCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (!m_model || index.model() != m_model || !m_model->prepareEdit(index.row(), index.column()))
        return nullptr;
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && m_model->columns().numberInputs.contains(index.column())) {
        line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    return editor;
}
