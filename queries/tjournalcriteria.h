#pragma once

#include "queries/conditionbuilder.h"
#include "queries/conditionlists.h"
#include "queries/criteriacelldelegate.h"
#include "queries/journalfamily.h"
#include "queries/journalrequest.h"
#include "shell/commandpreset.h"

#include <QDialog>

class AppContext;
class QAction;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class TJournalWindow;

// The criteria dialog of a family's journal list, one design for receipts,
// issues and transfers: the kind, a free list of field conditions, the
// approval and colour filters and the display mode. 确定 opens the list
// and has it load what was asked. Made once and kept, so its entries
// survive between uses.
class TJournalCriteria : public QDialog
{
    Q_OBJECT

public:
    TJournalCriteria(AppContext &context, const JournalFamily &family, QWidget *parent = nullptr);

    const JournalFamily &family() const { return m_family; }

    // What a menu command writes in before showing the dialog: the kind box.
    static void applyPreset(QDialog *dialog, const CommandPreset &preset);
    void setKindName(const QString &kindName);
    QString kindName() const;

    // Where the drop-down lists are read from (the sysfile folder).
    void setConditionFolder(const QString &folder) { m_lists = ConditionLists(folder); }

    int conditionRowCount() const;
    QList<ConditionBuilder::Row> conditionRows() const;
    // Fills a grid row cell by cell as a clerk would: the field first, which
    // sets the comparison to "=", then the comparison, the value and the logic.
    void setConditionRow(int row, const ConditionBuilder::Row &values);

    // The context menu.
    void insertRow();
    void deleteRow();
    void clearAll();

    // 确定: opens the list, checks the rows, builds the condition and hands it over.
    void confirm();
    // The request 确定 would hand over, or the problem that stops it.
    ConditionBuilder::Result buildCondition() const;

    QComboBox *kindBox = nullptr;
    QCheckBox *allKindsBox = nullptr;
    QTableWidget *grid = nullptr;
    QTabWidget *pages = nullptr;
    QRadioButton *allLinesButton = nullptr;
    QRadioButton *matchingLinesButton = nullptr;
    QComboBox *auditBox = nullptr;
    QComboBox *colourBox = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QAction *insertRowAction = nullptr;
    QAction *deleteRowAction = nullptr;
    QAction *clearAction = nullptr;

private:
    QWidget *buildConditionPage();
    QWidget *buildModePage();
    void setTitles(const QStringList &titles);
    void addEmptyRow(int at);
    void cellChanged(int row, int column);
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString &text);
    QStringList valueChoices(CriteriaCellDelegate::ValueEditor editor) const;
    TJournalWindow *openList();

    AppContext &m_context;
    const JournalFamily &m_family;
    ConditionLists m_lists;
    bool m_changingCells = false;
};
