#pragma once

#include "bom/bomcomponent.h"

#include <QTableWidget>

// The parts under the chosen component: row number, code and name, and at
// least one empty row.
class BomPartsGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit BomPartsGrid(QWidget *parent = nullptr);

    void showParts(const QList<BomComponent> &parts);
    int partCount() const { return m_partCount; }

private:
    int m_partCount = 0;
};
