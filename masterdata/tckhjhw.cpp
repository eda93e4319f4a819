/*
 * Shows one shelf read through ShelfStore as a read-only grid of tiers by positions on one tab,
 * and its name and use state on a second tab. showShelf must run before the dialog is shown. Each
 * call rereads the shelf, resizes the grid, rewrites every header and remembers the shelf id. A
 * click on any cell, or on the 商品物料 button, hands that id to the openMaterials of the parent
 * shelves dialog, so both do something only when the parent is a Tckhj.
 */
#include "masterdata/tckhjhw.h"

#include "data/databaseerror.h"
#include "masterdata/tckhj.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"
#include "widgets/formrow.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Every location cell is a fixed 80 by 26, and the vertical header takes the same width as a
// column.
constexpr int CellWidth = 80;
constexpr int CellHeight = 26;

} // namespace

Tckhjhw::Tckhjhw(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("Tckhjhw"));
    setWindowTitle(QStringLiteral("货位信息"));
    resize(820, 520);

    PageControl1 = new QTabWidget(this);

    StringGrid1 = new QTableWidget(PageControl1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("货位信息"));
    StringGrid1->horizontalHeader()->setDefaultSectionSize(CellWidth);
    StringGrid1->horizontalHeader()->setMinimumSectionSize(CellWidth);
    StringGrid1->horizontalHeader()->setFixedHeight(CellHeight);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    StringGrid1->verticalHeader()->setDefaultSectionSize(CellHeight);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    StringGrid1->verticalHeader()->setFixedWidth(CellWidth);
    // The grid only displays; no cell is edited.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The corner cell names the shelf; the table's corner button carries it.
    if (auto *cornerButton = StringGrid1->findChild<QAbstractButton *>()) {
        m_corner = new QLabel(cornerButton);
        m_corner->setAlignment(Qt::AlignCenter);
        // Clicks pass through the label to the button beneath it.
        m_corner->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *cornerLayout = new QHBoxLayout(cornerButton);
        cornerLayout->setContentsMargins(0, 0, 0, 0);
        cornerLayout->addWidget(m_corner);
        // The corner names the shelf; it selects nothing, and stays enabled so that it reads as a header.
        QObject::disconnect(cornerButton, nullptr, StringGrid1, nullptr);
    }
    PageControl1->addTab(StringGrid1, QStringLiteral("货位信息"));

    auto *properties = new QWidget(PageControl1);
    auto *form = new QFormLayout;
    // Every property row is read-only; the tab reports the stored shelf and changes nothing.
    const auto field = [properties, form](const QString &caption) {
        QLineEdit *edit = addFormLineEdit(form, properties, caption);
        edit->setReadOnly(true);
        return edit;
    };
    Edit1 = field(QStringLiteral("货架名称："));
    Edit2 = field(QStringLiteral("货架状态："));
    auto *shelfLabel = new QLabel(QStringLiteral("货架"), properties);
    QFont big = shelfLabel->font();
    // Doubles the point size, so a 9 pt font becomes 18 pt.
    big.setPointSize(big.pointSize() * 2);
    shelfLabel->setFont(big);
    Button1 = new QPushButton(QStringLiteral("商品物料"), properties);
    Button1->setAccessibleName(QStringLiteral("商品物料"));
    Button1->setAutoDefault(false);
    auto *propertiesLayout = new QVBoxLayout(properties);
    propertiesLayout->addWidget(shelfLabel);
    propertiesLayout->addLayout(form);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(Button1);
    buttonRow->addStretch();
    propertiesLayout->addLayout(buttonRow);
    propertiesLayout->addStretch();
    PageControl1->addTab(properties, QStringLiteral("货架属性"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // The clicked row and column are dropped, so every cell opens the materials for the whole
    // shelf.
    connect(StringGrid1, &QTableWidget::cellClicked, this, &Tckhjhw::openMaterials);
    connect(Button1, &QPushButton::clicked, this, &Tckhjhw::openMaterials);
}

QString Tckhjhw::cornerCaption(const QString &name)
{
    // A shelf named "A" gives "A货架".
    return name + QStringLiteral("货架");
}

QStringList Tckhjhw::tierCaptions(int tiers)
{
    QStringList captions;
    // Counts down so that row 0 is the top tier and row r stands for tier tiers − r.
    for (int tier = tiers; tier >= 1; --tier)
        captions << QStringLiteral("第%1层").arg(tier);
    return captions;
}

QStringList Tckhjhw::positionCaptions(const QString &name, int positions)
{
    QStringList captions;
    for (int position = 1; position <= positions; ++position)
        captions << (position < 1000 ? name + QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0')) : name);
    return captions;
}

QString Tckhjhw::cornerText() const
{
    return m_corner ? m_corner->text() : QString();
}

bool Tckhjhw::showShelf(int shelfId)
{
    std::optional<Shelf> shelf;
    try {
        // A new store is made on each call; on a DatabaseError the message is shown and the grid
        // keeps the shelf it drew before.
        shelf = ShelfStore(m_context.data().businessDatabase()).shelf(shelfId);
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return false;
    }
    // A shelf that is gone leaves the grid and m_shelfId as they were; the caller decides what to
    // do with false.
    if (!shelf)
        return false;
    // Set first, so that any later click refers to the shelf drawn now.
    m_shelfId = shelfId;
    // clear() drops the old items and headers before the counts change; the headers are then set
    // again below.
    StringGrid1->clear();
    StringGrid1->setRowCount(shelf->tiers);
    StringGrid1->setColumnCount(shelf->positions);
    StringGrid1->setVerticalHeaderLabels(tierCaptions(shelf->tiers));
    StringGrid1->setHorizontalHeaderLabels(positionCaptions(shelf->name, shelf->positions));
    if (m_corner)
        m_corner->setText(cornerCaption(shelf->name));
    setWindowTitle(shelf->caption() + QStringLiteral("--货位信息"));
    Edit1->setText(shelf->name);
    Edit2->setText(shelf->inUse() ? QStringLiteral("使用") : QStringLiteral("未使用"));
    // Always opens on the grid tab, whichever tab was open last time.
    PageControl1->setCurrentIndex(0);
    return true;
}

void Tckhjhw::openMaterials()
{
    // The shelves dialog that showed this shelf takes the clerk there and back.
    if (auto *shelves = qobject_cast<Tckhj *>(parentWidget()))
        shelves->openMaterials(m_shelfId);
}
