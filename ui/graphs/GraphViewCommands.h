#pragma once
// The command ids that the graph views handle (the Graph, View, File and Calculate menus). Plain definitions,
// spelled as in the program's resource ids, so that a resource script can include either.
#include "engine/documents/AnalysisCommandIds.h"

#define ID_FILE_PROPERTIES 32773
#define ID_GRAPH_OPTIONS 32791
#define ID_GRAPH_ZOOM_IN 32792
#define ID_GRAPH_ZOOM_OUT 32793
#define ID_GRAPH_ZOOM_CURSORS 32795
#define ID_GRAPH_ZOOM_FULL 32796
#define ID_CALC_FIRST 32810
#define ID_CALC_LAST 32830
#define ID_VIEW_PANORAMA 32841
#define ID_GRAPH_AXIS_RANGE 32845
#define ID_GRAPH_SAVE_PICTURE 32846
#define ID_CALC_RANGE_ALL 32847
#define ID_CALC_RANGE_CURSORS 32848
