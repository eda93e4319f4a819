#pragma once

#include "shell/tmidbase.h"

class AppContext;
class QTableWidget;

// "录入BOM": the entry form of a bill of material. Only "关闭" works; the
// other commands are shown disabled, and so are the fields, since nothing
// typed here could be kept.
class Tbomadde : public TMIDbase
{
    Q_OBJECT

public:
    explicit Tbomadde(AppContext &context, QWidget *parent = nullptr);

private:
    QWidget *makeHeader();
    QTableWidget *makeLineGrid();
};
