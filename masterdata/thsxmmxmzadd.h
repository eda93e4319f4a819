#pragma once

#include "masterdata/columncatalogue.h"
#include "masterdata/editrequest.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

class AppContext;
class MasterRecordStore;
class PropertyValueDelegate;
class QAction;
class QTableWidget;
class QToolBar;
struct MasterRecordEntry;
struct MasterSaveResult;

// The one dialog through which records and groups of the six master classes
// are added and changed: a property grid of the class's catalogue columns
// (code, name and full name first), made afresh for each opening. Saves go
// to MasterRecordStore; after each one `saved` tells the list window which
// record to show. Adding records keeps the dialog open for the next one.
class Thsxmmxmzadd : public QDialog
{
    Q_OBJECT

public:
    // Answers whether the current user holds a permission number ("104").
    using PermissionCheck = std::function<bool(const QString &permission)>;

    // Permissions are asked of the database for the session's user.
    Thsxmmxmzadd(AppContext &context, const EditRequest &request, QWidget *parent = nullptr);
    Thsxmmxmzadd(AppContext &context, const EditRequest &request, PermissionCheck permissions, QWidget *parent = nullptr);
    ~Thsxmmxmzadd() override;

    EditRequest::Mode mode() const { return m_mode; }

    // The grid row of a catalogue position (1 code, 2 name, 3 full name, …); -1 when not shown.
    int rowOfPosition(int position) const;
    int rowOfColumn(const QString &column) const;
    // What a row shows, and a value entered as the clerk would type or choose it.
    QString displayedText(int row) const;
    void enterValue(int row, const QString &text);
    bool isRowEditable(int row) const;

    QToolBar *toolBar = nullptr;
    QAction *copyAction = nullptr;  // 复制
    QAction *saveAction = nullptr;  // 保存
    QAction *addAction = nullptr;   // 新增
    QAction *groupAction = nullptr; // 上级组
    QAction *closeAction = nullptr; // 关闭
    QTableWidget *grid = nullptr;

signals:
    void saved(int itemId);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void copyClick();
    void saveClick();
    void addClick();
    void groupClick();
    void valueChanged(int row, int column);
    void currentCellChanged(int row, int column);
    void moveToNextRow();

private:
    struct Permissions
    {
        bool copy = false;
        bool add = false;
        bool change = false;
    };

    void buildControls();
    void readPermissions(const PermissionCheck &permissions);
    void showMode(EditRequest::Mode mode);
    void fillRows(bool groupRows);
    void setRowValue(int row, const QVariant &value);
    void loadRecord();
    void presetValues();
    void clearValues();
    void applyEditability();
    void highlightCurrentCaption();
    bool isAddMode() const;
    bool modeAllowsEditing() const;
    QString titleFor(EditRequest::Mode mode) const;
    MasterRecordEntry entry() const;
    MasterSaveResult runSave(const MasterRecordEntry &entry);
    void selectRow(int row);
    void editRow(int row);
    void fitToRows();

    AppContext &m_context;
    EditRequest m_request;
    EditRequest::Mode m_mode;
    std::unique_ptr<MasterRecordStore> m_store;
    QList<CatalogueColumn> m_rows;
    PropertyValueDelegate *m_delegate = nullptr;
    Permissions m_permissions;
    bool m_clearAfterSave = true;
    bool m_filling = false;
};
