/*
 * Builds the dialog that edits the nine template paths, with one grid row per kind from
 * TemplateRegistry::kindOrder, each holding a label, a path box and a browse button. Every time
 * the dialog is shown, loadPaths refills the boxes from the database, which drops edits left over
 * from a cancelled visit. Browsing replaces a box's text with an absolute file path. 确定 hands all
 * rows to TemplateRegistry::saveAll and closes the dialog only if that write succeeds.
 */
#include "print/tprintsz.h"

#include "data/databaseerror.h"
#include "print/templateregistry.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns the label text for a kind code; a code outside the nine gives an empty label.
QString labelOf(int kindCode)
{
    switch (kindCode) {
    case 1:
        return QStringLiteral("采购入库模板路径：");
    case 2:
        return QStringLiteral("产品入库模板路径：");
    case 11:
        return QStringLiteral("其它入库模板路径：");
    case 30:
        return QStringLiteral("销售出库模板路径：");
    case 31:
        return QStringLiteral("生产领料模板路径：");
    case 41:
        return QStringLiteral("其它出库模板路径：");
    case 21:
        return QStringLiteral("调拨单模板路径：");
    case 9:
        return QStringLiteral("盘盈入库模板路径：");
    case 39:
        return QStringLiteral("盘亏出库模板路径：");
    default:
        return QString();
    }
}

} // namespace

Tprintsz::Tprintsz(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("Tprintsz"));
    setWindowTitle(QStringLiteral("打印模板设置"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QGridLayout;
    form->setHorizontalSpacing(6);
    const QList<int> kinds = TemplateRegistry::kindOrder();
    for (int i = 0; i < kinds.size(); ++i) {
        Row row;
        // Rows keep the kindOrder order, so m_rows index i is grid row i, and i is also the index
        // the browse lambda captures.
        row.kindCode = kinds.at(i);
        auto *label = new QLabel(labelOf(row.kindCode), this);
        row.path = new QLineEdit(this);
        row.path->setObjectName(QStringLiteral("path%1").arg(row.kindCode));
        row.path->setPlaceholderText(QStringLiteral("请点击...选择文件"));
        row.path->setToolTip(QStringLiteral("请点击...选择文件"));
        row.path->setMinimumWidth(420);
        label->setBuddy(row.path);
        row.browse = new QToolButton(this);
        row.browse->setText(QStringLiteral("..."));
        row.browse->setToolTip(QStringLiteral("请点击...选择文件"));
        row.browse->setAccessibleName(labelOf(row.kindCode) + QStringLiteral("选择文件"));
        form->addWidget(label, i, 0);
        form->addWidget(row.path, i, 1);
        form->addWidget(row.browse, i, 2);
        // Captures only the index; browse looks the row up in m_rows when the button is clicked.
        connect(row.browse, &QToolButton::clicked, this, [this, i] { browse(i); });
        m_rows.append(row);
    }
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    okButton->setDefault(true);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &Tprintsz::savePaths);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Searches the nine rows linearly; a code that is not listed gives null.
QLineEdit *Tprintsz::pathOf(int kindCode) const
{
    for (const Row &row : m_rows) {
        if (row.kindCode == kindCode)
            return row.path;
    }
    return nullptr;
}

void Tprintsz::showEvent(QShowEvent *event)
{
    // Loading before the base handler means the boxes already hold the database values when the
    // dialog appears.
    loadPaths();
    QDialog::showEvent(event);
}

void Tprintsz::loadPaths()
{
    try {
        // A database error stops the loop, so the boxes after the failing row keep their old text.
        // The error is shown, and the dialog still opens.
        const TemplateRegistry registry(m_context.data().businessDatabase());
        for (const Row &row : m_rows)
            row.path->setText(registry.storedPath(row.kindCode));
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
}

void Tprintsz::browse(int index)
{
    const Row &row = m_rows.at(index);
    // The file dialog starts at the resolved path, so a relative stored path opens in the
    // program's folder.
    const QString start = TemplateRegistry::resolve(row.path->text());
    QString chosen;
    if (m_chooseFile)
        chosen = m_chooseFile(this, start);
    else
        chosen = QFileDialog::getOpenFileName(this, labelOf(row.kindCode), start, QStringLiteral("fr3 (*.fr3)"));
    // A cancelled choice arrives empty and leaves the box unchanged; a chosen file is stored as an
    // absolute path.
    if (!chosen.isEmpty())
        row.path->setText(QFileInfo(chosen).absoluteFilePath());
}

void Tprintsz::savePaths()
{
    QList<QPair<int, QString>> paths;
    for (const Row &row : m_rows)
        paths.append({row.kindCode, row.path->text()});
    try {
        TemplateRegistry(m_context.data().businessDatabase()).saveAll(paths);
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        // On failure the dialog stays open with the edits intact, so the user can press 确定 again.
        return;
    }
    MessageService::information(this, QStringLiteral("单据打印模板设置完成！"));
    accept();
}
