#pragma once

#include <QDialog>
#include <QList>

#include <functional>

class AppContext;
class QLineEdit;
class QPushButton;
class QToolButton;

// 打印模板设置: the template file of each of the nine document kinds, one
// row each with a browse button. 确定 writes all nine paths, trimmed, in one
// transaction; 取消 writes nothing. Kept between uses.
class Tprintsz : public QDialog
{
    Q_OBJECT

public:
    struct Row
    {
        int kindCode = 0;
        QLineEdit *path = nullptr;
        QToolButton *browse = nullptr;
    };

    explicit Tprintsz(AppContext &context, QWidget *parent = nullptr);

    // The boxes filled from CK_print.
    void loadPaths();
    // 确定: writes the nine paths, says "单据打印模板设置完成！" and closes.
    void savePaths();
    // The file dialog of a row ("fr3|*.fr3", existing files only).
    void browse(int row);
    // Tests choose the file instead of the dialog.
    void setFileChooser(std::function<QString(QWidget *, const QString &start)> chooser)
    {
        m_chooseFile = std::move(chooser);
    }

    const QList<Row> &rows() const { return m_rows; }
    QLineEdit *pathOf(int kindCode) const;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppContext &m_context;
    QList<Row> m_rows;
    std::function<QString(QWidget *, const QString &)> m_chooseFile;
};
