#pragma once
// The ranges and the visible sample window of a graph as the user interface sees them; a plain record,
// copied by value (the render thread works on its own copy, the axis-range dialog edits one).
#include <string>

struct CGraphViewState {
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
    // Index range of the samples of the first series inside the x range (inclusive).
    unsigned first = 0;
    unsigned last = 0;
    // 0: the next render redraws everything; otherwise it only adds the samples from this index on.
    unsigned incrementalFrom = 0;
    // The x range follows zoom and scroll; false: fixed by the user, and zooming is off.
    bool autoX = true;
    // The y range is computed from the visible samples at every update.
    bool autoY = true;
    // Units, filled only for the axis-range dialog.
    std::string unitX;
    std::string unitY;

    // An autoscale over an empty index range leaves no y range: such a state draws nothing.
    bool HasYRange() const { return !(yMin > 1e300); }
};
