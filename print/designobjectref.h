#pragma once

// One object of the page being designed: its band and its place in the band.
struct DesignObjectRef
{
    int band = -1;
    int index = -1;

    bool isValid() const { return band >= 0 && index >= 0; }
    friend bool operator==(const DesignObjectRef &, const DesignObjectRef &) = default;
};
