/*
 * Snaps and rounds the designer's millimetre lengths.
 */
#include "print/designgrid.h"

#include <cmath>

void DesignGrid::setStep(double millimetres)
{
    // A zero or negative step is ignored, so snap never divides by zero.
    if (millimetres > 0)
        m_step = millimetres;
}

double DesignGrid::snap(double millimetres) const
{
    if (!m_snaps)
        return clean(millimetres);
    // Step 2.5 snaps 6.3 to 7.5.
    return clean(std::round(millimetres / m_step) * m_step);
}

double DesignGrid::clean(double millimetres)
{
    const double value = std::round(millimetres * 100) / 100;
    return value == 0 ? 0 : value; // no "-0" in the file
}
