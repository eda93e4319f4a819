/*
 * Declares the dialog that adds a product series, saving the code and name through
 * BomStore::addSeries.
 */
#pragma once

#include "bom/bomentrydialog.h"

class AppContext;

// "新增产品组": a new product series.
class Taddcpz : public BomEntryDialog
{
    Q_OBJECT

public:
    Taddcpz(AppContext &context, QWidget *parent = nullptr);

protected:
    BomSaveResult save(const QString &code, const QString &name) override;

private:
    AppContext &m_context;
};
