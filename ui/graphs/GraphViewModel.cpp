/*
 * Turns plain numbers and flags into menu entries, sample ranges, window rectangles and print
 * positions. The functions share no state and do not call one another, so they need no particular
 * order of calls. Results are returned by value, leaving it to the caller to apply them to windows
 * or a printer.
 */
#include "ui/graphs/GraphViewModel.h"

#include <algorithm>
#include <cwchar>

#include "ui/graphs/GraphViewCommands.h"

namespace graphs {

std::vector<MenuItem> GraphContextMenu(bool hasPanorama, bool panoramaShown)
{
    return {
        {ID_GRAPH_OPTIONS, L"Graph options..."},
        {ID_GRAPH_AXIS_RANGE, L"Axis range..."},
        {ID_GRAPH_SAVE_PICTURE, L"Save as a picture..."},
        {},
        {ID_GRAPH_ZOOM_IN, L"Zoom in"},
        {ID_GRAPH_ZOOM_OUT, L"Zoom out"},
        {ID_GRAPH_ZOOM_CURSORS, L"Zoom in to cursors"},
        {ID_GRAPH_ZOOM_FULL, L"Zoom out full graph"},
        {},
        {ID_VIEW_PANORAMA, L"Panorama", !hasPanorama, hasPanorama && panoramaShown},
        {},
        {ID_FILE_PROPERTIES, L"Properties..."},
    };
}

bool operator==(const MenuItem& a, const MenuItem& b)
{
    // Equal pointers cover two separators, whose texts are both null; wcscmp runs only when
    // neither is null.
    const bool sameText = a.text == b.text || (a.text && b.text && std::wcscmp(a.text, b.text) == 0);
    return a.id == b.id && sameText && a.grayed == b.grayed && a.checked == b.checked;
}

bool IsAnalysisCommandEnabled(const std::vector<UINT>& offered, UINT command, bool calculationRunning,
                              bool viewAllows)
{
    return !calculationRunning && viewAllows && std::find(offered.begin(), offered.end(), command) != offered.end();
}

std::optional<SampleRange> AnalysisRange(unsigned calculationRange, unsigned left, unsigned right,
                                         unsigned count)
{
    // Must come first: with no samples, the unsigned count - 1 below would wrap to a huge index.
    if (count == 0)
        return std::nullopt;
    // Cursors beyond the data are clamped: with 100 samples, 20 and 150 give 20 to 99.
    if (calculationRange == 1)
        return SampleRange{std::min(left, count - 1), std::min(right, count - 1)};
    return SampleRange{0, count - 1};
}

ViewLayout LayOutGraphView(int width, int height, bool panoramaVisible)
{
    const int panoramaHeight = panoramaVisible ? height / 7 : 0;
    ViewLayout layout;
    if (panoramaVisible)
        layout.panorama = {0, 0, width, panoramaHeight};
    // The graph takes the division's remainder, so no gap is left: height 705 gives 100 and 605.
    layout.graph = {0, panoramaHeight, width, height - panoramaHeight};
    return layout;
}

LiveStep NextLiveStep(double graphXMax, double xLast, unsigned drawnSoFar)
{
    if (drawnSoFar == 0)
        return {};
    if (graphXMax >= xLast)
        return {LiveStep::AddSamples};
    // With the axis ending at 2 and a latest time of 3, the new end is 6, so later blocks up to 6
    // are simply added.
    return {LiveStep::GrowAxis, 2 * xLast};
}

PrintRect PrintArea(int pageWidth, int pageHeight)
{
    const int height = std::min(static_cast<int>(pageWidth * 0.6180339882723972), pageHeight);
    return {0, 0, pageWidth, height};
}

int PrintMarginPixels(int pixelsPerInch)
{
    return static_cast<int>(pixelsPerInch / 25.4 * 5 + 0.5);
}

std::vector<PrintColumn> PrintTableColumns(const std::vector<int>& nameWidths, const std::vector<int>& valueWidths,
                                           int areaLeft, int areaWidth, int charWidth)
{
    const size_t columns = std::min(nameWidths.size(), valueWidths.size());
    if (columns == 0)
        return {};
    int total = 0;
    for (size_t c = 0; c < columns; ++c)
        total += nameWidths[c] + valueWidths[c];
    // The cast keeps the division signed; a table wider than the area then gives a negative
    // result, which becomes 0. Widths totalling 180 in an area of 300 with two columns give 60.
    const int spacing = std::max(0, (areaWidth - total) / static_cast<int>(columns));
    std::vector<PrintColumn> placed(columns);
    int x = areaLeft + charWidth;
    for (size_t c = 0; c < columns; ++c) {
        placed[c] = {x, x + nameWidths[c] + charWidth};
        x += nameWidths[c] + valueWidths[c] + spacing;
    }
    return placed;
}

}
