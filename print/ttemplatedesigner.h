#pragma once

#include "print/printdataset.h"
#include "print/reportjob.h"
#include "print/templatedesigntarget.h"

#include <QDialog>

#include <functional>
#include <memory>

class AppContext;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class TemplateCanvas;
class TemplateDesignDocument;
class TemplateFieldTree;
class TemplatePropertyPanel;
class TReportPreview;

// The template designer, opened modally by "模板" on the kind's template:
// the field tree on the left, the page in the middle, the properties on the
// right. 保存 writes the registered file (asking where when none is
// registered), 另存为 another one; 预览 shows the calling window's document
// through the engine without leaving the designer.
class TTemplateDesigner : public QDialog
{
    Q_OBJECT

public:
    // Chooses where to save; "" when the clerk cancelled. Tests replace it.
    using PathChooser = std::function<QString(QWidget *parent, const QString &suggested)>;

    TTemplateDesigner(const TemplateDesignTarget &target, const ReportTemplate &report, const QString &file,
                      const QList<PrintDataSet> &data, QWidget *parent = nullptr);
    ~TTemplateDesigner() override;

    // Opens the designer of `kindCode` for the current user, modally.
    static void designFor(AppContext &context, int kindCode, const QList<PrintDataSet> &data, QWidget *parent);

    TemplateDesignDocument &document() { return *m_document; }
    void setPathChooser(PathChooser chooser) { m_chooser = std::move(chooser); }

    // 保存 and 另存为; false when nothing was written.
    bool save();
    bool saveAs();
    // 预览: the engine's preview over the designer (window-modal, not blocking).
    TReportPreview *preview();
    ReportJob previewJob() const;

    TemplateCanvas *canvas = nullptr;
    TemplateFieldTree *fieldTree = nullptr;
    TemplatePropertyPanel *panel = nullptr;
    QAction *saveAction = nullptr;
    QAction *saveAsAction = nullptr;
    QAction *undoAction = nullptr;
    QAction *redoAction = nullptr;
    QAction *previewAction = nullptr;
    QAction *copyAction = nullptr;
    QAction *pasteAction = nullptr;
    QAction *deleteAction = nullptr;
    QComboBox *pageBox = nullptr;
    QComboBox *zoomBox = nullptr;
    QCheckBox *gridBox = nullptr;
    QCheckBox *snapBox = nullptr;
    QComboBox *gridStepBox = nullptr;
    QCheckBox *backgroundBox = nullptr;
    QLabel *statusLabel = nullptr;

    QSize sizeHint() const override { return QSize(1360, 820); }

public slots:
    void reject() override;

protected:
    // Enter finishes a field of the panel; it never presses a button of the dialog.
    void keyPressEvent(QKeyEvent *event) override;
    // The page's desk fills the visible area however small the page is.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCommandBar(QWidget *bar);
    void buildToolBar(QWidget *bar);
    bool saveTo(const QString &path, bool askBeforeRegistering);
    void registerAfterSaving(const QString &path, bool askFirst);
    void chooseBackground();
    void updateTitle();
    void stepZoom(int steps);
    QString suggestedPath() const;

    TemplateDesignTarget m_target;
    std::unique_ptr<TemplateDesignDocument> m_document;
    QList<PrintDataSet> m_data;
    PathChooser m_chooser;
    QScrollArea *m_scroll = nullptr;
    bool m_startedFromCopy = false;
};
