/*
 * Holds a fixed table of the six reportable document kinds with their report permission strings. A
 * second table maps nine kind codes to a document window class and the permission to open it.
 * Lookups scan the list in order. The pointers they return point into a function-local static
 * list, so they stay valid after the call.
 */
#include "reports/documentreportkind.h"

#include <QHash>

const QList<DocumentReportKind> &DocumentReportKind::all()
{
    // Built once, on the first call; all() hands the kinds back in this order.
    static const QList<DocumentReportKind> kinds{
        {1, QStringLiteral("采购入库"), QStringLiteral("33131"), QStringLiteral("33132"), QStringLiteral("33133"),
         QStringLiteral("33142"), QStringLiteral("33143")},
        {2, QStringLiteral("产品入库"), QStringLiteral("33221"), QStringLiteral("33222"), QStringLiteral("33223"),
         QStringLiteral("33232"), QStringLiteral("33233")},
        {11, QStringLiteral("其它入库"), QStringLiteral("33311"), QStringLiteral("33312"), QStringLiteral("33313"),
         QStringLiteral("33322"), QStringLiteral("33323")},
        {30, QStringLiteral("销售出库"), QStringLiteral("33421"), QStringLiteral("33422"), QStringLiteral("33423"),
         QStringLiteral("33432"), QStringLiteral("33433")},
        {31, QStringLiteral("生产领料"), QStringLiteral("33521"), QStringLiteral("33522"), QStringLiteral("33523"),
         QStringLiteral("33532"), QStringLiteral("33533")},
        {41, QStringLiteral("其它出库"), QStringLiteral("33611"), QStringLiteral("33612"), QStringLiteral("33613"),
         QStringLiteral("33622"), QStringLiteral("33623")},
    };
    return kinds;
}

const DocumentReportKind *DocumentReportKind::forName(const QString &name)
{
    for (const DocumentReportKind &kind : all()) {
        // The input is trimmed before an exact compare, so surrounding spaces still match. An
        // unknown name yields nullptr.
        if (kind.name == name.trimmed())
            return &kind;
    }
    return nullptr;
}

const DocumentReportKind *DocumentReportKind::forCode(int code)
{
    for (const DocumentReportKind &kind : all()) {
        if (kind.code == code)
            return &kind;
    }
    // Null for any code outside the six kinds; for example, 21 has a window below but no report
    // entry.
    return nullptr;
}

namespace {

struct DocumentWindow
{
    QString windowClass;
    QString permission;
};

const QHash<int, DocumentWindow> &documentWindows()
{
    // Also covers codes 21, 9 and 39, which the report kind list lacks.
    static const QHash<int, DocumentWindow> windows{
        {30, {QStringLiteral("Txsck"), QStringLiteral("3041")}}, {31, {QStringLiteral("Tscck"), QStringLiteral("3051")}},
        {41, {QStringLiteral("Tqtck"), QStringLiteral("3061")}}, {1, {QStringLiteral("Tcglk"), QStringLiteral("3011")}},
        {2, {QStringLiteral("Tcplk"), QStringLiteral("3021")}},  {11, {QStringLiteral("Tqtlk"), QStringLiteral("3031")}},
        {21, {QStringLiteral("Tdbk"), QStringLiteral("3071")}},  {9, {QStringLiteral("Tbylk"), QStringLiteral("3081")}},
        {39, {QStringLiteral("Tbkck"), QStringLiteral("3091")}},
    };
    return windows;
}

} // namespace

QString DocumentReportKind::documentWindow(int kindCode)
{
    // value() gives a default-constructed DocumentWindow for a missing code, hence the empty
    // strings.
    return documentWindows().value(kindCode).windowClass;
}

QString DocumentReportKind::documentPermission(int kindCode)
{
    return documentWindows().value(kindCode).permission;
}
