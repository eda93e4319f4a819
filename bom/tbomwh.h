#pragma once

#include "shell/tmidbase.h"

#include <functional>
#include <optional>

class AppContext;
class BomComponentTree;
class BomPartsGrid;
class BomProductTree;
class BomStore;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// "BOM维护": the product tree on the left, the component tree of the chosen
// series (or the components chosen for a standard product) in the centre,
// the parts under the chosen component on the right. Every change is
// written when its dialog confirms; each command acts only on the level of
// the product tree it is meant for.
class TBomwh : public TMIDbase
{
    Q_OBJECT

public:
    explicit TBomwh(AppContext &context, QWidget *parent = nullptr);

    BomProductTree *productTree() const { return m_productTree; }
    BomComponentTree *componentTree() const { return m_componentTree; }
    BomPartsGrid *partsGrid() const { return m_partsGrid; }

    // The commands, as the menu and the button bar run them.
    void addSeries();
    void deleteSeries();
    void deleteStandardProduct();
    void addComponentGroup();
    void generateStandardProduct();

private:
    QMenuBar *makeMenuBar();
    QWidget *makeButtonBar();
    QWidget *makeProductPanel();
    QWidget *makeComponentPanel();
    QWidget *makePartsPanel();
    QAction *addCommand(QMenu *menu, const QString &caption, const QString &objectName, void (TBomwh::*run)());
    QPushButton *addButton(QWidget *bar, const QString &caption, const QString &objectName);

    void loadProducts();
    void productSelected(QTreeWidgetItem *item);
    void componentSelected(QTreeWidgetItem *item);
    void deleteProduct(int level);
    void updateCommands();
    // Runs `work` on the business database; a refusal of the database is shown, never thrown.
    bool withStore(const std::function<void(BomStore &)> &work);

    AppContext &m_context;
    BomProductTree *m_productTree = nullptr;
    BomComponentTree *m_componentTree = nullptr;
    QTreeWidget *m_emptyTree = nullptr;
    QStackedWidget *m_centre = nullptr;
    BomPartsGrid *m_partsGrid = nullptr;
    QWidget *m_productPanel = nullptr;
    QLabel *m_componentHeading = nullptr;
    QLabel *m_partsHeading = nullptr;
    QLineEdit *m_productIdBox = nullptr;
    QPushButton *m_generateStandardButton = nullptr;
    QAction *m_deleteSeriesAction = nullptr;
    QAction *m_deleteStandardAction = nullptr;
    QAction *m_addGroupAction = nullptr;
};
