#pragma once

#include "masterdata/unitstore.h"
#include "shell/tmidbase.h"

#include <QPointer>

class AppContext;
class QAction;
class QLabel;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class Tjldwtj;
class Tjsdwsx;

// The units of measure ("计量单位"): the list in sequence order, adding,
// changing and deleting units. Every way in asks the same permission,
// whether it is the toolbar, the double click or the grid's pop-up menu.
class Tjldw : public TMIDbase
{
    Q_OBJECT

public:
    explicit Tjldw(AppContext &context, QWidget *parent = nullptr);

    // The unit of each grid row, in the grid's order.
    const QList<UnitRecord> &shownUnits() const { return m_units; }

    void refresh();
    void addUnit();
    void changeUnit();
    void manageUnits();
    void deleteUnit();

    QToolBar *ToolBar1 = nullptr;
    QAction *printAction = nullptr;
    QAction *previewAction = nullptr;
    QAction *refreshAction = nullptr;
    QAction *exportAction = nullptr;
    QAction *addAction = nullptr;
    QAction *propertiesAction = nullptr;
    QAction *deleteAction = nullptr;
    QAction *closeAction = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    // The grid's pop-up menu.
    QAction *popupAddAction = nullptr;
    QAction *popupPropertiesAction = nullptr;
    QAction *popupManageAction = nullptr;
    QAction *popupDeleteAction = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void applyPermissions();
    // Asks the permission and says `refusal` when it is not held.
    bool allowed(const QString &permission, const QString &refusal);
    bool holds(const QString &permission);
    void showUnits();
    void showUnitInRow(int row, const UnitRecord &unit);
    void showDatabaseError(const QString &message);

    AppContext &m_context;
    QList<UnitRecord> m_units;
    QPointer<Tjldwtj> m_addDialog;
    QPointer<Tjsdwsx> m_changeDialog;
    bool m_shownOnce = false;
};
