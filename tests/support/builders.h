#pragma once

#include "data/sqlexec.h"
#include "tests/support/documentbuilder.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// Makes the rows a test stands on in one line each: master records, users
// and stock documents, written through the data layer as the program writes
// them (keys by KeyAllocator, one transaction per record or document, stock
// through StockLedger). Tests depend on this interface only, so the insides
// can move to the real stores once they exist.
//
//     Builders make(db);
//     const auto screw = make.material("01.001", {.name = "螺丝", .unit = "个"});
//     const auto store = make.warehouse("01");
//     make.receipt(QDate(2026, 12, 1)).warehouse(store).line(screw, "2.5", "3.10").save();
//
// Builders throw DatabaseError when the database refuses a row, and
// std::invalid_argument when a test asks for something that cannot be stored.
class Builders
{
public:
    // Master record classes (FItemClassID).
    enum class MasterClass { Staff = 1, Department = 2, Warehouse = 3, Supplier = 4, Customer = 5, Material = 6 };

    // What was made: its key, code and name. Converts to the key, so it can be
    // handed wherever an FItemID or user id is expected.
    struct Record
    {
        int id = 0;
        QString number;
        QString name;

        operator int() const { return id; }
    };

    // Optional columns of a material's detail row (ta_lb_wl); empty ones stay NULL.
    // Numbers are exact decimal text. The empty braces let a test name only
    // the fields it needs ({.name = "螺丝"}) without a missing-initializer warning.
    struct MaterialDetails
    {
        QString name{};
        QString sizeAndModel{}; // fgg, 规格型号
        QString unit{};          // fdw
        QString sellingPrice{};  // LSPrice
        QString maximumStock{};  // fmax
        QString minimumStock{};  // fmin
        QString costingMethod{}; // fcbsf, such as "移动加权平均法"
        Sql::Fields more{};      // any further detail column
    };

    // The name and further detail columns of the other classes.
    struct Details
    {
        QString name{};
        Sql::Fields more{};
    };

    explicit Builders(QSqlDatabase db);

    // Detail records. Groups above a dotted code ("01" and "01.002" above
    // "01.002.003") are made when missing, named after their code; a detail
    // record that gets a child becomes a group and loses its detail row.
    // A record made without a name is named after its code.
    Record material(const QString &number, const MaterialDetails &details);
    Record warehouse(const QString &number, const Details &details);
    Record supplier(const QString &number, const Details &details);
    Record customer(const QString &number, const Details &details);
    Record department(const QString &number, const Details &details);
    Record staff(const QString &number, const Details &details);
    // (Overloads rather than default arguments: a nested aggregate with member
    // initializers cannot be a default argument inside its own class.)
    Record material(const QString &number) { return material(number, MaterialDetails()); }
    Record warehouse(const QString &number) { return warehouse(number, Details()); }
    Record supplier(const QString &number) { return supplier(number, Details()); }
    Record customer(const QString &number) { return customer(number, Details()); }
    Record department(const QString &number) { return department(number, Details()); }
    Record staff(const QString &number) { return staff(number, Details()); }
    // A group of its own name, and the groups above it when missing.
    Record group(MasterClass masterClass, const QString &number, const QString &name);

    // A user whose password is stored as the login expects it, holding the
    // given permission numbers of the catalogue qxlb.
    Record user(const QString &code, const QString &name, const QString &password, const QList<int> &grants = {});
    void grant(int userId, const QList<int> &permissions);

    // A business type or way of list `list` (CK_ywlx.Flx: 1 sales type, 2
    // sales way, 3 and 4 requisition, 11 and 12 other issue, 21 transfer).
    Record businessType(int list, const QString &number, const QString &name);

    // Stock documents of the kind codes of CK_StockBill.FTranType (see
    // DocumentBuilder); stockTake() makes 9 and 39 with counted lines.
    DocumentBuilder receipt(const QDate &date) { return receipt(DocumentBuilder::PurchaseReceipt, date); }
    DocumentBuilder receipt(int kind, const QDate &date);
    DocumentBuilder issue(int kind, const QDate &date);
    DocumentBuilder transfer(const QDate &date);
    DocumentBuilder stockTake(int kind, const QDate &date);

private:
    struct Parent
    {
        int id = 0;
        int level = 0;
        QString fullName;
    };

    static QString fullNameUnder(const Parent &parent, const QString &name);
    Record detailRecord(MasterClass masterClass, const QString &number, const QString &name, const Sql::Fields &details);
    Record makeRecord(MasterClass masterClass, const QString &number, const QString &name, bool detail,
                      const Sql::Fields &details);
    Parent parentFor(MasterClass masterClass, const QString &number);
    Parent existingOrNewGroup(MasterClass masterClass, const QString &number);
    Record insertItem(MasterClass masterClass, const QString &number, const QString &name, const Parent &parent,
                      bool detail, const Sql::Fields &details);

    QSqlDatabase m_db;
};
