#pragma once

#include "queries/querycondition.h"

#include <QString>

// What a criteria dialog hands its journal list before each load.
struct JournalRequest
{
    enum class Mode {
        AllLines = 0,      // every line of each document that has a matching line
        MatchingLines = 1, // only the matching lines, each with its full header
    };

    int kindCode = 0;  // FTranType; 0: every kind of the family
    QString kindName;  // shown beside "序时簿"
    Mode mode = Mode::AllLines;
    QueryCondition condition;
};
