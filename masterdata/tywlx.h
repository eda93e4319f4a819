#pragma once

#include "masterdata/businesstypestore.h"

#include <QDialog>
#include <QPointer>

class AppContext;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Tlxadd;

// The business type lists ("业务类型"): a document window hands over the list
// and a caption, the clerk chooses an entry, and its code goes into the
// document's type or way field through the picker receiver registered under
// the session's picker caller. Entries are added, changed and deleted here
// too; an entry that a document of the list's own kind uses stays.
class Tywlx : public QDialog
{
    Q_OBJECT

public:
    explicit Tywlx(AppContext &context, QWidget *parent = nullptr);

    // The dialog of the run, made on first use and kept hidden between uses.
    static Tywlx *shared(AppContext &context, QWidget *parent = nullptr);
    // Shows `list` under `caption` modally.
    int openList(int list, const QString &caption);
    // Takes the list and caption and reads the entries, without showing.
    void setList(int list, const QString &caption);

    int list() const { return m_list; }
    const QList<BusinessType> &shownTypes() const { return m_types; }

    void refresh();
    void choose();
    void addType();
    void changeType();
    void deleteType();

    QTableWidget *AdvStringGrid1 = nullptr;
    QLineEdit *Edit1 = nullptr; // 代码
    QPushButton *Button1 = nullptr; // 确定
    QPushButton *Button2 = nullptr; // 取消
    QPushButton *Button3 = nullptr; // 新增
    QPushButton *Button4 = nullptr; // 修改
    QPushButton *Button5 = nullptr; // 删除
    QPushButton *Button6 = nullptr; // 刷新

private:
    // Reads the list again and makes the row of `id` current (the last row when absent).
    void load(int currentId = 0);
    int currentIndex() const;
    Tlxadd *editor();
    void showDatabaseError(const QString &message);

    AppContext &m_context;
    int m_list = 0;
    QList<BusinessType> m_types;
    QPointer<Tlxadd> m_editor;
};
