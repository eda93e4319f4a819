#pragma once

#include "documents/documentdraft.h"

#include <QString>

// A stored document as a window shows it again: the draft with its codes
// and lines, the names its header fields show, and who made and audited it.
struct StoredDocument
{
    int id = 0; // FInterID
    DocumentDraft draft;
    QString partnerName;
    QString warehouseName;
    QString issuingWarehouseName;
    QString departmentName;
    QString staffName;
    QString typeName;
    QString wayName;
    QString makerCode;   // tuser.fcode of FBillerID
    int checkerId = 0;   // FCheckerID; 0 when not audited
    QString checkerCode;

    bool isAudited() const { return checkerId > 0; }
};
