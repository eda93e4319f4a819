#pragma once

#include <QString>

// One row of the product tree: a series, a standard-configuration product
// made from a series, or a customer-requested product.
struct BomProduct
{
    enum Level { Series = 1, StandardProduct = 2, CustomerProduct = 3 };

    int id = 0;
    QString number;
    QString name;
    int level = Series;
    int parentId = 0;
};
