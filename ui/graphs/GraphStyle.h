#pragma once
// The drawing options of the graphs, as the global settings hold them: nine colours, the line style, the
// grid switch and the cursor marker style. Loaded on the user-interface thread before a render is asked
// for, and handed to the render thread with the request.
#include "framework/core/WinTypes.h"

enum GraphLineStyles : int { GraphLines = 0, GraphDots = 1, GraphLinesAndDots = 2 };
enum GraphMarkerStyles : int { MarkerCross = 0, MarkerCircle = 1, MarkerSquare = 2 };

struct GraphStyle {
    static constexpr COLORREF Rgb(unsigned r, unsigned g, unsigned b) { return r | g << 8 | b << 16; }

    // 0 first series, 1 further series, 2 background, 3 grid, 4 frame and zoom box, 5 fixed-axis mark,
    // 6 left cursor, 7 right cursor, 8 text.
    COLORREF colours[9] = {Rgb(0, 0, 0),     Rgb(0, 200, 0), Rgb(255, 255, 255), Rgb(180, 180, 180), Rgb(0, 0, 0),
                           Rgb(255, 0, 0),   Rgb(255, 0, 0), Rgb(0, 150, 0),     Rgb(0, 0, 0)};
    int lineStyle = GraphLines;
    bool showGrid = true;
    int markerStyle = MarkerCross;

    bool Lines() const { return lineStyle == GraphLines || lineStyle == GraphLinesAndDots; }
    bool Dots() const { return lineStyle == GraphDots || lineStyle == GraphLinesAndDots; }

    // The values of the global settings; a setting that is not defined keeps its default.
    static GraphStyle FromSettings();
};
