/*
 * Builds the shared code-and-name dialog and runs its 确定 path. confirm() hands the typed text to
 * the subclass's save(). A database error or a refusal is reported without closing; only on
 * success does it record the new key, call saved() and accept. Subclasses supply save() and may
 * override saved(), and savedId() is readable inside saved() because it is set first.
 */
#include "bom/bomentrydialog.h"

#include "data/databaseerror.h"
#include "widgets/messageservice.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

BomEntryDialog::BomEntryDialog(const QString &title, const QString &closeCaption, bool closeWorks, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_code(new QLineEdit(this)),
      m_name(new QLineEdit(this)),
      m_confirm(new QPushButton(QStringLiteral("确定"), this)),
      m_close(new QPushButton(closeCaption, this))
{
    setWindowTitle(title);
    setModal(true);
    m_code->setObjectName(QStringLiteral("codeBox"));
    m_name->setObjectName(QStringLiteral("nameBox"));
    m_code->setMaxLength(80);
    m_name->setMaxLength(255);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    m_close->setObjectName(QStringLiteral("closeButton"));
    // 确定 is the default button, so Enter in either box confirms; with auto-default off, focus on
    // the other button does not take Enter over.
    m_confirm->setAutoDefault(false);
    m_confirm->setDefault(true);
    m_close->setAutoDefault(false);

    auto *form = new QFormLayout;
    auto *codeLabel = new QLabel(QStringLiteral("代码："), this);
    auto *nameLabel = new QLabel(QStringLiteral("名称："), this);
    codeLabel->setBuddy(m_code);
    nameLabel->setBuddy(m_name);
    m_code->setAccessibleName(QStringLiteral("代码"));
    m_name->setAccessibleName(QStringLiteral("名称"));
    form->addRow(codeLabel, m_code);
    form->addRow(nameLabel, m_name);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(10);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(16);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedWidth(340);

    connect(m_confirm, &QPushButton::clicked, this, &BomEntryDialog::confirm);
    if (closeWorks)
        connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    else
        m_close->setEnabled(false);
}

void BomEntryDialog::confirm()
{
    // BomSaveResult has no default constructor, so a placeholder is needed before the try block;
    // it is replaced unless save() throws.
    BomSaveResult result = BomSaveResult::refused(BomSaveResult::Refusal::None);
    try {
        result = save(m_code->text(), m_name->text());
    } catch (const DatabaseError &error) {
        // A database failure is shown as an error, and the dialog stays open with the typed text
        // intact.
        MessageService::error(this, error.message());
        return;
    }
    if (!result.isSaved()) {
        MessageService::information(this, result.message());
        // The box the refusal concerns gets focus with its text selected, so the clerk can retype
        // at once.
        QLineEdit *box = result.concernsName() ? m_name : m_code;
        box->setFocus();
        box->selectAll();
        return;
    }
    m_savedId = result.id();
    saved();
    accept();
}
