/*
 * Builds a graph style by reading the global settings over the defaults of the struct, replacing
 * enum values that are out of range.
 */
#include "ui/graphs/GraphStyle.h"

#include "engine/settings/ZelvaneIIISettings.h"

GraphStyle GraphStyle::FromSettings()
{
    GraphStyle style;
    for (int i = 0; i < 9; ++i)
        g_settings.ExchangeColor(GraphStyleColor0 + i, &style.colours[i], false, false);
    unsigned lineStyle = static_cast<unsigned>(style.lineStyle);
    unsigned markerStyle = static_cast<unsigned>(style.markerStyle);
    g_settings.ExchangeEnum(GraphLineStyle, &lineStyle, false, false);
    g_settings.ExchangeEnum(GraphMarkerStyle, &markerStyle, false, false);
    g_settings.ExchangeBool(GraphShowGrid, &style.showGrid, false, false);
    // The unsigned copy turns a stored -1 into a huge number, so one comparison rejects negative
    // values too; 3 gives GraphLines.
    style.lineStyle = lineStyle <= GraphLinesAndDots ? static_cast<int>(lineStyle) : GraphLines;
    style.markerStyle = markerStyle <= MarkerSquare ? static_cast<int>(markerStyle) : MarkerCross;
    return style;
}
