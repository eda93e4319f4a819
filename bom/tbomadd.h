#pragma once

#include "bom/bomentrydialog.h"

class AppContext;

// "增加BOM组": a component group of a series, under the chosen component.
class TBomadd : public BomEntryDialog
{
    Q_OBJECT

public:
    // `parentComponentId` 0 puts the group at the top of the series.
    TBomadd(AppContext &context, int seriesId, int parentComponentId, QWidget *parent = nullptr);

protected:
    BomSaveResult save(const QString &code, const QString &name) override;

private:
    AppContext &m_context;
    int m_seriesId;
    int m_parentComponentId;
};
