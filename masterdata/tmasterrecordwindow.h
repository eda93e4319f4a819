#pragma once

#include "data/keysetquery.h"
#include "masterdata/editrequest.h"
#include "masterdata/masterclass.h"
#include "shell/tmidbase.h"

#include <functional>
#include <memory>

class AppContext;
class CategoryTree;
class ColumnCatalogue;
class LazyTableModel;
class MasterGridModel;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolBar;

// The master record window of every class (departments, staff, customers,
// suppliers, warehouses, materials): the category tree of the class's
// groups, the records of the selected group in a grid laid out by the
// column catalogue, searching, deleting, the edit dialog for adding and
// changing, and picking a record for a document or report window that
// opened it. What differs between the classes comes from MasterClass.
class TMasterRecordWindow : public TMIDbase
{
    Q_OBJECT

public:
    TMasterRecordWindow(AppContext &context, const MasterClass &masterClass, QWidget *parent = nullptr);
    ~TMasterRecordWindow() override;

    const MasterClass &masterClass() const { return m_class; }
    QSize sizeHint() const override;

    // Builds the window again from the database: the catalogue, the search
    // fields and the category tree, with its root selected (which loads the grid).
    void showxx();
    // Loads the grid with the records under a tree node (0: the whole class).
    void mxgetlbl(int itemId);
    // Writes the grid's column widths back to the catalogue.
    void mxupdatawdith();
    // Enables the toolbar by the current user's permissions.
    void applyPermissions();
    // The clerk came back to the window: everything is read again, and some
    // classes ask for their permissions again.
    void FormActivate();

    void search();
    // Deletes what the focused control shows: the class or a group in the
    // tree, a record in the grid.
    void deleteSelected();
    void openNew();
    void openProperties();
    // A double click on a grid row: a pick for the caller, or the edit dialog.
    void pickRow(int row);
    void refresh();
    void openShelves();

    // Makes a record the grid's current row; false when the grid does not list it.
    bool moveToItem(int itemId);
    int currentRow() const;
    int currentItemId() const;

    MasterGridModel *gridModel() const { return m_gridModel; }
    LazyTableModel *listModel() const { return m_list; }
    const KeysetQuery &currentList() const { return m_currentList; }
    // The caption of the caller whose tab comes back once this window is gone.
    QString callerCaption() const { return m_callerCaption; }

    // Opens the shelves of a warehouse; the shelves dialog registers itself here.
    using ShelfOpener = std::function<void(AppContext &context, int warehouseId, const QString &warehouseName,
                                           QWidget *parent)>;
    static void setShelfOpener(ShelfOpener opener);

    QToolBar *toolBar = nullptr;
    QAction *browseAction = nullptr;
    QAction *searchPanelAction = nullptr;
    QAction *printAction = nullptr;
    QAction *previewAction = nullptr;
    QAction *refreshAction = nullptr;
    QAction *exportAction = nullptr;
    QAction *addAction = nullptr;
    QAction *propertiesAction = nullptr;
    QAction *deleteAction = nullptr;
    QAction *shelvesAction = nullptr; // warehouses only
    QAction *closeAction = nullptr;

    QStackedWidget *leftPanel = nullptr;
    QWidget *treePanel = nullptr;
    QWidget *searchPanel = nullptr;
    CategoryTree *tree = nullptr;
    QComboBox *fieldBox = nullptr;
    QLineEdit *searchText = nullptr;
    QPushButton *clearButton = nullptr;
    QPushButton *searchButton = nullptr;
    QTableView *grid = nullptr;
    QAction *warehousePropertiesAction = nullptr; // grid pop-up, warehouses only
    QAction *shelfManagementAction = nullptr;

signals:
    // Raised before the edit dialog opens.
    void editRequested(const EditRequest &request);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class FocusArea { None, Tree, Grid };

    void buildToolBar();
    QWidget *buildTreePanel();
    QWidget *buildSearchPanel();
    QWidget *buildGridPanel();

    void FormShow();
    bool hasPermission(const QString &permission) const;

    void rebuildTree(int keepItemId);
    void showList(const KeysetQuery &list);
    void layoutColumns();
    void applyPendingRow();

    void deleteClass();
    void deleteGroup(int groupId);
    void deleteRecord(int row);

    EditRequest requestFor(EditRequest::Mode mode, int recordId) const;
    void openEditDialog(const EditRequest &request);
    void recordSaved(int itemId);
    void bringCallerBack();
    void focusChanged(QWidget *old, QWidget *now);
    void showDatabaseError(const QString &message);

    AppContext &m_context;
    const MasterClass &m_class;
    std::unique_ptr<ColumnCatalogue> m_catalogue;
    LazyTableModel *m_list = nullptr;
    MasterGridModel *m_gridModel = nullptr;
    KeysetQuery m_currentList;
    int m_pendingRow = -1;
    bool m_shownOnce = false;
    bool m_ready = false;
    FocusArea m_focusArea = FocusArea::None;
    QString m_callerCaption;
};
