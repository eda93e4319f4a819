#pragma once

#include <QDialog>

class AppContext;
class QLineEdit;
class QPushButton;

// Adds an entry to a business type list or changes one; a refused entry
// keeps what was typed.
class Tlxadd : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Add, Change };

    explicit Tlxadd(AppContext &context, QWidget *parent = nullptr);

    // Empties both fields for a new entry of `list`.
    void prepareAdd(int list);
    // Fills the fields from the entry `id` of `list`.
    void prepareChange(int list, int id, const QString &number, const QString &name);

    Mode mode() const { return m_mode; }
    // The entry the last 确定 wrote.
    int savedId() const { return m_savedId; }

    QLineEdit *Edit1 = nullptr; // 代码
    QLineEdit *Edit2 = nullptr; // 名称
    QPushButton *Button1 = nullptr; // 确定
    QPushButton *Button2 = nullptr; // 关闭

private:
    void Button1Click();

    AppContext &m_context;
    Mode m_mode = Mode::Add;
    int m_list = 0;
    int m_id = 0;
    int m_savedId = 0;
};
