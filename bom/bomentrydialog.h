#pragma once

#include "bom/bomsaveresult.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// What the three adding dialogs share: the boxes "代码：" and "名称：", "确定"
// that stores the entry through save() and says why it was refused, and a
// second button. The dialog closes only when the entry was stored.
class BomEntryDialog : public QDialog
{
    Q_OBJECT

public:
    // `closeCaption` names the second button; it closes the dialog only when `closeWorks`.
    BomEntryDialog(const QString &title, const QString &closeCaption, bool closeWorks, QWidget *parent);

    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *closeButton() const { return m_close; }

    // The key of the row stored by the last "确定"; 0 before.
    int savedId() const { return m_savedId; }

protected:
    virtual BomSaveResult save(const QString &code, const QString &name) = 0;
    // After a successful save, before the dialog closes.
    virtual void saved() {}

private:
    void confirm();

    QLineEdit *m_code;
    QLineEdit *m_name;
    QPushButton *m_confirm;
    QPushButton *m_close;
    int m_savedId = 0;
};
