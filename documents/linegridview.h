#pragma once

#include <QTableView>
#include <functional>

class LineGridModel;
class LineTotalsBar;

// The line grid of a document window: a table view over LineGridModel that
// moves like a clerk's entry sheet. Enter goes on to the next cell that
// takes input (after a known material code, to the entry column); leaving a
// row with an unknown code takes the cursor back to it; a click into an
// empty line lands in its code column; F7 or a double click in the code
// column asks for the material picker. The totals row stays in sight below.
class LineGridView : public QTableView
{
    Q_OBJECT

public:
    explicit LineGridView(QWidget *parent = nullptr);

    // Takes the model, its columns and its cell editor.
    void setLineModel(LineGridModel *model);
    LineGridModel *lineModel() const { return m_model; }
    // The totals row, kept under the lines rather than scrolled with them.
    LineTotalsBar *totalsBar() const { return m_totals; }

    // The column Enter and the material picker go to after a code: the
    // quantity, or the counted quantity of a stock-take.
    void setEntryColumn(int column) { m_entryColumn = column; }
    int entryColumn() const { return m_entryColumn; }

    // Asked before a click or (while the lines may be edited) a key reaches
    // the grid; false swallows it. The stock-take windows want a warehouse first.
    void setEntryGuard(std::function<bool()> guard) { m_entryGuard = std::move(guard); }

    // Makes a cell current; its editor opens when the cell takes input.
    void moveTo(int row, int column);
    // The row of the last cell move (-1 before the first).
    int lastMovedRow() const { return m_lastMovedRow; }
    // Enter's move from a cell.
    void moveToNextCell(int row, int column);
    // The open editor's text goes to the model (before a save), or is
    // dropped (before the lines change under it).
    void commitEdit();
    void abandonEdit();

signals:
    // F7 or a double click in the code column of `row`, while editing is allowed.
    void materialPickRequested(int row);
    // A code left behind names no material: the cursor is back on it.
    void codeRefused(const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;

private:
    void hideTotalsRow();
    bool guardPasses(bool byKey);
    bool handleKey(QKeyEvent *event, int row, int column);
    bool requestPick(int row, int column);
    bool isCodeCell(int row, int column) const;
    bool isOpenRow(int row) const;
    bool isShown(int column) const;
    int nextColumn(int row, int column) const;

    LineGridModel *m_model = nullptr;
    LineTotalsBar *m_totals = nullptr;
    std::function<bool()> m_entryGuard;
    int m_entryColumn = 5;
    int m_lastMovedRow = -1;
    bool m_movingBack = false;
    bool m_enterPending = false; // Enter in an editor: move on once it has closed
};
