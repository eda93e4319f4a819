#pragma once

#include "bom/bomentrydialog.h"

#include <QList>

class AppContext;

// "生成标准配置产品BOM": a standard product of a series holding the
// components ticked in the series' tree.
class Tbombzsc : public BomEntryDialog
{
    Q_OBJECT

public:
    Tbombzsc(AppContext &context, int seriesId, const QList<int> &componentIds, QWidget *parent = nullptr);

protected:
    BomSaveResult save(const QString &code, const QString &name) override;
    void saved() override;

private:
    AppContext &m_context;
    int m_seriesId;
    QList<int> m_componentIds;
};
