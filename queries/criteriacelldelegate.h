#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

// The editors of the condition grid of the criteria dialogs: drop-down
// lists of field captions, comparison words and logic words, and for the
// value whatever suits the row's field (a date picker, the user codes, a
// number editor, the supplier lists, plain text).
class CriteriaCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Column { FieldColumn = 0, ComparisonColumn = 1, ValueColumn = 2, LogicColumn = 3 };

    enum class ValueEditor {
        Date,           // 日期, 业务日期
        UserList,       // 制单人, 审核人
        WholeNumber,    // 会计年度, 分录数量
        Number,         // 金额, 分录本位币金额, 单价, 序号
        SupplierNumber, // 供应商代码
        SupplierName,   // 供应商名称
        Text,
    };

    // Where the lists come from; asked each time an editor opens.
    struct Lists
    {
        std::function<QStringList()> fields;
        std::function<QStringList(const QString &field)> comparisons;
        std::function<QStringList()> logicWords;
        std::function<QStringList(ValueEditor editor)> values;
    };

    explicit CriteriaCellDelegate(Lists lists, QObject *parent = nullptr);

    static ValueEditor valueEditorFor(const QString &field);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QWidget *listEditor(QWidget *parent, const QStringList &items, bool typing, const QString &name) const;
    QWidget *valueEditor(QWidget *parent, const QString &field) const;

    Lists m_lists;
};
