#pragma once

// The designer's millimetre grid: what objects snap to while they are
// placed, dragged and nudged, unless snapping is switched off.
class DesignGrid
{
public:
    double step() const { return m_step; }
    void setStep(double millimetres);
    bool snaps() const { return m_snaps; }
    void setSnaps(bool snaps) { m_snaps = snaps; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // The nearest grid line when snapping, otherwise the value itself.
    double snap(double millimetres) const;
    // A length rid of binary noise: hundredths of a millimetre, which is
    // finer than any printer places a dot.
    static double clean(double millimetres);

private:
    double m_step = 1;
    bool m_snaps = true;
    bool m_visible = true;
};
