#pragma once

#include <QString>

// What a master record window hands the edit dialog when it opens it: the
// class, its detail table and caption, the record (for a change) and the mode.
struct EditRequest
{
    enum class Mode {
        AddRecord,   // madd
        AddGroup,    // zadd
        ChangeRecord, // mchange
        ChangeGroup,  // zchange
    };

    int classId = 0;        // FItemClassID, 1 to 6
    QString detailTable;    // "ta_lb_bm" and so on
    QString caption;        // "公司部门" and so on
    int recordId = 0;       // FItemID of the record or group to change; 0 when adding
    Mode mode = Mode::AddRecord;
};
