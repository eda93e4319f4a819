#pragma once

#include "reports/reportbuildrunner.h"
#include "reports/reportgrid.h"
#include "shell/tmidbase.h"

#include <functional>

class AppContext;
class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolBar;
class GridPrint;
class ReportGridModel;
class ReportHeaderView;
class TReportPreview;

// What every report window shares: the header (title, range text, actual
// dates), the command bar (打印, 预览, 导出, 刷新, the drill-down, 过滤,
// 关闭), the virtual grid over the built rows with its header of merged
// cells, and the build on a thread of its own with a progress strip and
// 取消. A build that is cancelled or fails leaves the grid as it was. A
// report window derives from it, fills the request and starts builds;
// afterBuild() is where it applies its permissions.
class TReportWindow : public TMIDbase
{
    Q_OBJECT

public:
    TReportWindow(AppContext &context, const QString &caption, const QString &drillCaption, QWidget *parent = nullptr);
    ~TReportWindow() override;

    // Builds on a thread of its own; the grid is replaced when it ends.
    void startBuild(ReportBuildRunner::Job job);
    // Builds on the calling thread (the grid is replaced at once); false
    // when the build failed, and the message was shown.
    bool buildNow(const ReportBuildRunner::Job &job);
    bool isBuilding() const;
    void cancelBuild();
    // Waits for the running build and lets its result arrive.
    void waitForBuild();

    // Writes the grid to that file; false when it could not (the message was shown).
    bool exportTo(const QString &path);
    // Replaces the save dialog of 导出 (tests).
    void setExportFileChooser(std::function<QString(QWidget *)> choose) { m_chooseExportFile = std::move(choose); }

    // 打印 (with the printer dialog) and 预览: the grid as shown, with the
    // report's title and range in the page header.
    void printGrid();
    TReportPreview *previewGrid();

    ReportGridModel *model() const { return m_model; }
    int currentRow() const;

    QLabel *titleLabel = nullptr;
    QLabel *rangeLabel = nullptr;
    QLabel *datesLabel = nullptr;
    QToolBar *toolBar = nullptr;
    QAction *printAction = nullptr;
    QAction *previewAction = nullptr;
    QAction *exportAction = nullptr;
    QAction *refreshAction = nullptr;
    QAction *drillAction = nullptr;
    QAction *filterAction = nullptr;
    QAction *closeAction = nullptr;
    QTableView *grid = nullptr;
    ReportHeaderView *header = nullptr;
    QProgressBar *progressBar = nullptr;
    QPushButton *cancelButton = nullptr;

signals:
    // A build ended: finished, failed or cancelled.
    void buildEnded();

protected:
    AppContext &context() const { return m_context; }
    // 单据 / 明细, or a double click, on a row.
    virtual void drillDown(int row) = 0;
    // 过滤: the criteria dialog again.
    virtual void showCriteria() = 0;
    // After every build that replaced the grid.
    virtual void afterBuild() {}
    // The file name 导出 suggests.
    virtual QString exportFileName() const;
    void showGrid(const ReportGrid &grid);

private:
    void buildLayout(const QString &drillCaption);
    void applyColumns();
    void exportGrid();
    GridPrint gridPrint() const;
    QString chooseExportFile();
    void buildFailed(const QString &message);
    void showBuilding(bool building);

    AppContext &m_context;
    ReportGridModel *m_model = nullptr;
    ReportBuildRunner *m_runner = nullptr;
    std::function<QString(QWidget *)> m_chooseExportFile;
};
