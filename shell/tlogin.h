#pragma once

#include <QDialog>
#include <memory>

class AppContext;
class LoginProcedure;
class QLineEdit;
class QPushButton;

// The login dialog. It lives from the main window's creation to the end of
// the run; the user code typed last goes back to myini.ini whenever it
// closes, accepted or not.
class Tlogin : public QDialog
{
    Q_OBJECT

public:
    explicit Tlogin(AppContext &context, QWidget *parent = nullptr);
    ~Tlogin() override;

    QLineEdit *usercode = nullptr;
    QLineEdit *password = nullptr;
    QPushButton *BitBtn1 = nullptr; // 确定
    QPushButton *BitBtn2 = nullptr; // 取消

    static QString pictureName();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void BitBtn1Click();

private:
    void FormShow();
    void saveUserCode();

    AppContext &m_context;
    std::unique_ptr<LoginProcedure> m_procedure;
    bool m_shownBefore = false;
};
