#pragma once

#include "masterdata/shelfstore.h"

#include <QDialog>
#include <QPointer>

class AppContext;
class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolBar;
class Tckhjadd;
class Tckhjhw;

// "货架管理": the shelves of one warehouse as large icons, adding and
// deleting shelves, and the location grid of a shelf on a double click.
class Tckhj : public QDialog
{
    Q_OBJECT

public:
    explicit Tckhj(AppContext &context, QWidget *parent = nullptr);

    // Shows the shelves of the warehouse modally, in the dialog of the run;
    // with a shelf id, that shelf's locations as well.
    static void showFor(AppContext &context, int warehouseId, const QString &warehouseName, QWidget *parent,
                        int shelfId = 0);
    // The dialog of the run, made on first use and kept hidden between uses.
    static Tckhj *shared(AppContext &context, QWidget *parent = nullptr);

    // Takes the warehouse and reads its shelves.
    void setWarehouse(int warehouseId, const QString &warehouseName);
    int warehouseId() const { return m_warehouseId; }

    void refresh();
    void addShelf();
    void deleteShelf();
    void showLocations(QListWidgetItem *item);
    // The materials window of the work area; these dialogs (with the
    // locations of the shelf, when one is given) come back after a pick.
    void openMaterials(int shelfId = 0);

    // The shelf an entry of the list stands for.
    static int shelfIdOf(const QListWidgetItem *item);

    Tckhjadd *addDialog();
    Tckhjhw *locationDialog();

    QToolBar *ToolBar1 = nullptr;
    QAction *browseAction = nullptr;
    QAction *searchAction = nullptr;
    QAction *printAction = nullptr;
    QAction *previewAction = nullptr;
    QAction *refreshAction = nullptr;
    QAction *manageAction = nullptr;
    QAction *addAction = nullptr;
    QAction *propertiesAction = nullptr;
    QAction *shelfAction = nullptr;
    QAction *deleteAction = nullptr;
    QAction *closeAction = nullptr;
    QLineEdit *Edit1 = nullptr; // 货架名称
    QLineEdit *Edit2 = nullptr; // 货架状态
    QListWidget *ListView1 = nullptr;

private:
    void addEntry(const Shelf &shelf);
    void showSelected();
    void showDatabaseError(const QString &message);

    AppContext &m_context;
    int m_warehouseId = 0;
    QString m_warehouseName;
    QPointer<Tckhjadd> m_addDialog;
    QPointer<Tckhjhw> m_locationDialog;
};
