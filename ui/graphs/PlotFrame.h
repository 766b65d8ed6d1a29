#pragma once
// Where a graph's samples land: the plotting rectangle in device pixels and the two axes that map values
// into it. A render pass computes one; the cursors, the mouse and printing use the one they were drawn with.
#include "ui/graphs/Axis.h"

namespace graphs {

struct PlotFrame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    CAxis xAxis;
    CAxis yAxis;

    int X(double x) const { return left + xAxis.ValueToPixel(x); }
    int Y(double y) const { return top + yAxis.ValueToPixelReversed(y); }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// floor(mm x pixelsPerMm + 0.5), at least 1: graph geometry is given in millimetres, so that a printed graph
// keeps the screen's proportions.
int MmToPixels(double mm, double pixelsPerMm);
// The pixels per millimetre of a surface from its horizontal pixels per inch.
inline double PixelsPerMm(int pixelsPerInch) { return pixelsPerInch * 0.03937007874015748; }

}
