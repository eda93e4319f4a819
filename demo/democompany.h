#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class MasterRecordStore;

// The master file of a small furniture maker (启衡家具), written into a new
// company through the same stores the windows use: a material tree of
// boards, hardware, paints, edge banding and packaging, parts and finished
// furniture; warehouses, departments, staff, suppliers, customers, and two
// users besides the administrator. The same seed always gives the same
// company.
class DemoCompany
{
public:
    static constexpr quint32 DefaultSeed = 20240601;

    struct DemoUser
    {
        QString code;
        QString name;
        QString password;
        QString role;
    };

    struct Summary
    {
        int materials = 0;
        int materialGroups = 0;
        int warehouses = 0;
        int departments = 0;
        int staff = 0;
        int suppliers = 0;
        int customers = 0;
        int users = 0;
    };

    explicit DemoCompany(QSqlDatabase db, quint32 seed = DefaultSeed);

    // Writes everything in one transaction. Refuses (DatabaseError) a
    // company that already has master records.
    Summary create();

    static QList<DemoUser> users();

private:
    struct Material;

    void createMaterials();
    void createBoards(MasterRecordStore &store);
    void createHardware(MasterRecordStore &store);
    void createPaintsAndSundries(MasterRecordStore &store);
    void createParts(MasterRecordStore &store);
    void createProducts(MasterRecordStore &store);
    void addMaterial(MasterRecordStore &store, const QString &group, const Material &material);
    // One furniture model in each of its colours, all at one price.
    void addFinishedModel(MasterRecordStore &store, const QString &group, const QString &model, const QString &sizeAndModel,
                          const QString &unit, int priceFen, const QStringList &colours, int maximum,
                          const QString &note = QString());
    void createWarehouses();
    void createDepartments();
    void createStaff();
    void createSuppliers();
    void createCustomers();
    void createUsers();

    int addGroup(MasterRecordStore &store, const QString &code, const QString &name);
    int addRecord(MasterRecordStore &store, const QString &code, const QString &name, const QList<QPair<QString, QVariant>> &detail);
    QString nextCode(const QString &group);
    int spread(int fen);
    static QString priceText(int fen);
    QString phone(const QString &areaCode);
    QString mobile();
    QString bankAccount();
    QString taxNumber(const QString &regionCode);
    QString barcode();

    QSqlDatabase m_db;
    QRandomGenerator m_random;
    Summary m_summary;
    QHash<QString, int> m_lastChild;
    int m_barcodes = 0;
};
