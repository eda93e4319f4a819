/*
 * Offers two destructive clears in a fixed order: all stock documents first, then master data.
 * Each click builds a DataClearStore on the business database, states the current count in a
 * yes/no question and clears only after a Yes. The master-data button starts disabled and is
 * enabled only after a document clear succeeds in this dialog. DataClearStore still refuses the
 * master clear if documents exist again. Database errors from counting or clearing are shown and
 * stop the action.
 */
#include "admin/tsjqk.h"

#include "admin/dataclearstore.h"
#include "data/databaseerror.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("启衡仓库");

} // namespace

Tsjqk::Tsjqk(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("Tsjqk"));
    setWindowTitle(QStringLiteral("数据清空"));

    auto *note = new QLabel(QStringLiteral("清空后数据不能恢复。请先清空所有单据，再清空基础资料；\n"
                                           "用户、权限、月历、计量单位和各项设置不受影响。"),
                            this);
    note->setObjectName(QStringLiteral("noteLabel"));

    documentsButton = new QPushButton(QStringLiteral("所有单据清空"), this);
    documentsButton->setObjectName(QStringLiteral("documentsButton"));
    masterDataButton = new QPushButton(QStringLiteral("基础资料清空"), this);
    masterDataButton->setObjectName(QStringLiteral("masterDataButton"));
    // documentsClick enables this button after a successful clear, so within this dialog documents
    // must be cleared first.
    masterDataButton->setEnabled(false);
    closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    for (QPushButton *button : {documentsButton, masterDataButton, closeButton}) {
        // With auto-default off, pressing Enter does not trigger a clear button.
        button->setAutoDefault(false);
        button->setMinimumSize(110, 32);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(documentsButton);
    buttons->addWidget(masterDataButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(18);
    layout->addWidget(note);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(documentsButton, &QPushButton::clicked, this, &Tsjqk::documentsClick);
    connect(masterDataButton, &QPushButton::clicked, this, &Tsjqk::masterDataClick);
    connect(closeButton, &QPushButton::clicked, this, &Tsjqk::reject);
}

bool Tsjqk::confirm(const QString &loss)
{
    // Any answer other than Yes returns false.
    return MessageService::question(this, loss + QStringLiteral("\n删除后不能恢复，确定要清空吗？"), Caption,
                                    MessageService::Choices::YesNoSafeDefault)
           == MessageService::Answer::Yes;
}

void Tsjqk::documentsClick()
{
    try {
        const DataClearStore store(m_context.data().businessDatabase());
        // The count is read before asking, so the message states how many bills will go, for
        // example "共 12 张".
        const QString loss = QStringLiteral("将删除全部单据（共 %1 张，含入库、出库、调拨和盘点单据及其明细）"
                                            "和全部库存数量。")
                                 .arg(store.documentCount());
        // Declining returns before any delete and leaves the master-data button as it was.
        if (!confirm(loss))
            return;
        store.clearDocuments();
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        // On error the master-data button is not enabled.
        return;
    }
    masterDataButton->setEnabled(true);
    MessageService::information(this, QStringLiteral("所有单据已清空。"), Caption);
}

void Tsjqk::masterDataClick()
{
    try {
        const DataClearStore store(m_context.data().businessDatabase());
        const QString loss = QStringLiteral("将删除全部基础资料（共 %1 条，含商品物料、供应商、公司客户、"
                                            "公司仓库、公司部门和公司职员）。")
                                 .arg(store.masterRecordCount());
        if (!confirm(loss))
            return;
        // The master-data button stays enabled afterwards, and clearing again only deletes from
        // tables that are already empty.
        store.clearMasterData();
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    MessageService::information(this, QStringLiteral("基础资料已清空。"), Caption);
}
