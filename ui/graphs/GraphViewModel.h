#pragma once
// The decisions of a graph view that need no window: its context menu, which analysis commands it offers,
// the sample range an analysis takes, the arrow keys' growing step, where its two graph windows go, how a
// running capture's samples reach the graph, and the layout of a printed page with the data-details table.
#include <optional>
#include <vector>

#include "framework/core/WinTypes.h"

namespace graphs {

struct MenuItem {
    UINT id = 0;  // 0: a separator
    const wchar_t* text = nullptr;
    bool grayed = false;
    bool checked = false;
};
bool operator==(const MenuItem& a, const MenuItem& b);

// The view's context menu; "Panorama" is greyed without a panorama and checked while it is shown.
std::vector<MenuItem> GraphContextMenu(bool hasPanorama, bool panoramaShown);

// Whether an analysis command can run on the document: no calculation running, the document offers it and
// the view allows it.
bool IsAnalysisCommandEnabled(const std::vector<UINT>& offered, UINT command, bool calculationRunning,
                              bool viewAllows);

struct SampleRange {
    unsigned first = 0;
    unsigned last = 0;
};
// The samples an analysis takes: between the cursors with calculation range 1, otherwise all of them;
// nothing without samples.
std::optional<SampleRange> AnalysisRange(unsigned calculationRange, unsigned left, unsigned right,
                                         unsigned count);

// Each auto-repeated arrow key moves a cursor one sample further than the one before; a key release starts
// over at one.
class KeyStep {
public:
    unsigned Take() { return m_step++; }
    void Reset() { m_step = 1; }

private:
    unsigned m_step = 1;
};

struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlace&) const = default;
};
struct ViewLayout {
    WindowPlace panorama;  // empty when it is not shown
    WindowPlace graph;
};
// The panorama takes the top seventh of the client area while it is shown, the graph the rest.
ViewLayout LayOutGraphView(int width, int height, bool panoramaVisible);

// What a new block of a running capture asks of the graph.
struct LiveStep {
    enum Kind { Redraw, AddSamples, GrowAxis } kind = Redraw;
    double xMax = 0;  // GrowAxis: the fixed x range's new end (the range starts at the first sample)
};
// The new samples still fit the axis: only they are drawn (once some were drawn); the latest one lies
// beyond it: the axis grows to twice the latest time and stays fixed, so that it grows in steps.
LiveStep NextLiveStep(double graphXMax, double xLast, unsigned drawnSoFar);

// The printed page: the graph keeps the golden-ratio aspect unless the page is too short, inside a margin
// of 5 mm.
struct PrintRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PrintRect&) const = default;
};
PrintRect PrintArea(int pageWidth, int pageHeight);
int PrintMarginPixels(int pixelsPerInch);

// Where the columns of the printed data-details table go: names and values side by side, the free width
// spread between the columns.
struct PrintColumn {
    int nameX = 0;
    int valueX = 0;
};
// nameWidths and valueWidths: the widest name and value text of each column; charWidth: the width of "T".
// Empty when there is no column.
std::vector<PrintColumn> PrintTableColumns(const std::vector<int>& nameWidths, const std::vector<int>& valueWidths,
                                           int areaLeft, int areaWidth, int charWidth);

}
