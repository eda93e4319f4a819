#pragma once

#include "documents/documentsettingsstore.h"

#include <QDialog>
#include <QList>
#include <QString>

class AppContext;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTabWidget;

// 单据价格设置: the price rules of every document kind, one tab per kind,
// saved together. The shell keeps one instance for the whole run; the
// page it opens on is the one last set with setTabIndex(), so the menu
// opens it where a document window last left it.
class Tdjsz : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *ClassName = "Tdjsz";
    static constexpr const char *Permission = "820";

    // The controls of one price group box.
    struct PriceGroup
    {
        QGroupBox *box = nullptr;
        QButtonGroup *required = nullptr; // 是否必须输入: id 0 是, 1 否
        QButtonGroup *editable = nullptr; // 是否手工修改: id 0 是, 1 否
        QComboBox *source = nullptr;      // 价格来源: text fname, data id
    };

    explicit Tdjsz(AppContext &context, QWidget *parent = nullptr);

    // Asks permission 820 of the current user ("没有权限" without it), then
    // shows the kept dialog modally on page `tab`. Returns whether it was shown.
    static bool openOnTab(AppContext &context, QWidget *parent, int tab);

    void setTabIndex(int index) { m_tabIndex = index; }
    int tabIndex() const { return m_tabIndex; }

    // The line price group of the tab editing settings row `settingsId`, and
    // the sales issue's cost price group (row 4 only; null box elsewhere).
    PriceGroup priceGroup(int settingsId) const;
    PriceGroup costGroup(int settingsId) const;

    QTabWidget *PageControl1 = nullptr;
    QPushButton *okButton = nullptr;     // 确定
    QPushButton *cancelButton = nullptr; // 取消

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void okClick();

private:
    struct Page
    {
        int settingsId = 0;
        PriceGroup price;
        PriceGroup cost;
    };

    // The dialog the shell keeps, or one kept by the window that asks.
    static Tdjsz *kept(AppContext &context, QWidget *parent);

    PriceGroup makeGroup(QWidget *page, const QString &caption, const QString &objectName);
    void FormShow();
    void fillSources(const QList<DocumentSettingsStore::PriceSource> &sources);
    void showRow(const DocumentSettingsStore::KindSettings &row);
    static void showAnswers(const PriceGroup &group, const QString &required, const QString &editable, const QString &source);
    static void resetGroup(const PriceGroup &group);
    QList<DocumentSettingsStore::KindSettings> shownRows() const;

    AppContext &m_context;
    QList<Page> m_pages;
    int m_tabIndex = 0;
};
