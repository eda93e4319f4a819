#pragma once

#include <QIcon>

// The small pictures of the product and component trees, drawn here so that
// each kind of node reads at a glance without picture files.
namespace BomIcons {

QIcon series();
QIcon standardProduct();
QIcon customerProduct();
QIcon assembly();
QIcon part();

} // namespace BomIcons
