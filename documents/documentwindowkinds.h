#pragma once

#include "documents/documentkind.h"
#include "documents/tdocumentwindow.h"

// The nine document windows by the names the menu, the lists and the reports
// know them by. Each is the one document window with its kind's row of the
// kind table; nothing else differs.
template <DocumentKind::Code Code>
class DocumentWindowOf : public TDocumentWindow
{
public:
    explicit DocumentWindowOf(AppContext &context, QWidget *parent = nullptr)
        : TDocumentWindow(context, *DocumentKind::forCode(Code), parent)
    {
        setWindowClass(kind().windowClass);
    }
};

using Tcglk = DocumentWindowOf<DocumentKind::PurchaseReceipt>;  // 采购入库单
using Tcplk = DocumentWindowOf<DocumentKind::ProductReceipt>;   // 产品入库
using Tqtlk = DocumentWindowOf<DocumentKind::OtherReceipt>;     // 其它入库单
using Tbylk = DocumentWindowOf<DocumentKind::StockTakeSurplus>; // 盘盈入库
using Txsck = DocumentWindowOf<DocumentKind::SalesIssue>;       // 销售出库
using Tscck = DocumentWindowOf<DocumentKind::ProductionIssue>;  // 生产领料
using Tqtck = DocumentWindowOf<DocumentKind::OtherIssue>;       // 其它出库
using Tbkck = DocumentWindowOf<DocumentKind::StockTakeLoss>;    // 盘亏毁损
using Tdbk = DocumentWindowOf<DocumentKind::Transfer>;          // 调拨单
