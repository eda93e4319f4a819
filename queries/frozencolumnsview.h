#pragma once

#include <QTableView>

// A table whose leading columns stay in place while the others scroll
// sideways beneath them: a second view over the same model and selection
// lies over the left edge and shows only those columns.
class FrozenColumnsView : public QTableView
{
    Q_OBJECT

public:
    explicit FrozenColumnsView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    // The leading `count` columns stay put (hidden ones among them take no room).
    void setFrozenColumns(int count);
    int frozenColumns() const { return m_count; }
    // Copies the width and hidden state of the frozen columns to the overlay;
    // call after changing them.
    void syncFrozenColumns();
    // The width the frozen columns take on the left of the viewport.
    int frozenWidth() const;
    QTableView *frozenView() const { return m_frozen; }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

private:
    void updateFrozenGeometry();
    void sectionResized(int logicalIndex, int oldSize, int newSize);

    QTableView *m_frozen = nullptr;
    int m_count = 0;
};
