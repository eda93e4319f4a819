#pragma once

#include "data/decimal.h"
#include "documents/documentdraft.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

struct DocumentKind;

// Three months of stock documents of the demo company (启衡家具), ending on
// the given day: boards, hardware, paint and packaging bought in; parts and
// furniture made and taken into stock; materials issued to the workshops;
// furniture sold; transfers between the warehouses, odd receipts and
// issues, a stock-take at each month's end, a few red documents. Every
// document is checked and saved as a document window saves it, its prices
// suggested by the price engine, so the balances are those of the
// documents. Issues never take more than the warehouse holds. The same
// seed and day always give the same documents.
class DemoDocuments
{
public:
    static constexpr quint32 DefaultSeed = 20240601;

    struct Summary
    {
        int documents = 0;
        int lines = 0;
        int red = 0;
        int audited = 0;
        QMap<int, int> byKind; // FTranType → documents
    };

    // Runs on a company that DemoCompany made; throws DatabaseError when its
    // master records are missing.
    DemoDocuments(QSqlDatabase db, quint32 seed = DefaultSeed, QDate lastDay = QDate::currentDate());

    // Writes everything in one transaction. Refuses (DatabaseError) a
    // company that already has documents.
    Summary create();

private:
    enum class Category { Board, Glass, Hardware, Paint, EdgeBanding, Glue, Packaging, Part, Product, Goods };

    struct Material
    {
        int id = 0;
        QString code;
        QString name;
        QString spec;
        QString unit;
        Decimal listPrice; // LSPrice
        Category category = Category::Board;
        QString home; // name of the warehouse it is kept in
    };

    struct Warehouse
    {
        int id = 0;
        QString code;
    };

    struct Line
    {
        const Material *material = nullptr;
        Decimal quantity;
        Decimal book;    // stock-take
        Decimal counted; // stock-take
    };

    // A document's header by names and codes; warehouses by name.
    struct Header
    {
        int kind = 0;
        QDate date;
        int rob = 1;
        QString partner;
        QString warehouse;
        QString issuingWarehouse;
        QString department;
        QString staff;
        QString type;
        QString way;
        QString note;
        int maker = 0;
    };

    struct Workshop;

    void readMasters();
    void runDay(const QDate &day, int index, bool monthEnd);
    void openingStock(const QDate &day);

    void purchase(const QDate &day, Category category, int lineCount);
    void purchaseReturn(const QDate &day);
    void productReceipt(const QDate &day);
    void otherReceipt(const QDate &day);
    void requisition(const QDate &day);
    void requisitionReturn(const QDate &day);
    void sale(const QDate &day);
    void salesReturn(const QDate &day);
    void otherIssue(const QDate &day);
    void transfer(const QDate &day);
    void stockTake(const QDate &day, int kind);
    void audit();

    Header newHeader(int kind, const QDate &day);
    void fillSalesHeader(Header &header);
    Category weightedPurchaseCategory();
    QString supplierFor(Category category);

    void save(const Header &header, const QList<Line> &lines);
    DocumentDraft::Line draftLine(const DocumentKind &kind, const Header &header, const Line &line);
    Decimal suggestedPrice(int kind, const Material &material, int warehouseId, int fallbackWarehouseId, bool cost);
    Decimal standardCost(const Material &material) const;

    QList<const Material *> inCategory(Category category) const;
    QList<const Material *> inCategories(const QList<Category> &categories) const;
    QList<const Material *> inStock(const QString &warehouse, const QList<Category> &categories) const;
    Decimal stock(const Material &material, const QString &warehouse) const;
    QList<const Material *> pick(QList<const Material *> from, int count);
    Decimal purchaseQuantity(const Material &material);
    Decimal portion(const Decimal &available, int lowPercent, int highPercent);

    int userId(const QString &code) const;
    QString codeOf(const QString &table, const QString &name);
    QString typeCode(int list, const QString &name);

    bool chance(int percent);
    QString oneOf(const QStringList &codes);
    int bounded(int low, int high);

    QSqlDatabase m_db;
    QRandomGenerator m_random;
    QDate m_lastDay;
    Summary m_summary;
    QList<Material> m_materials;
    QHash<QString, Warehouse> m_warehouses;             // by name
    QMap<QString, QStringList> m_suppliers;             // supplier group code → codes
    QStringList m_customers;
    QHash<int, QList<QPair<QString, QString>>> m_types; // business type list → (code, name)
    QHash<QString, QString> m_codes;                    // table and name → code
    QHash<QPair<int, QString>, Decimal> m_stock;        // (material, warehouse name) → balance
    QSet<QPair<int, QDate>> m_counted;                  // materials counted on a day
    QList<QPair<int, QDate>> m_saved;                   // id and date of every document
    int m_clerk = 1;
    int m_supervisor = 1;
};
