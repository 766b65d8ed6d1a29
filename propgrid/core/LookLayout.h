#pragma once
// The texts and rectangles of the looks, worked out without drawing: the data colour as it is shown and read
// back, where a colour swatch or an image stands in its cell and where the text beside it starts, and the
// area a word-wrapped text is laid out in.
#include <cstdint>
#include <string>

#include "framework/win32/GdiGeometry.h"
#include "propgrid/TgxApi.h"

namespace gx {

// "255, 128, 0", or "FF8000" in hex.
TGX_API std::wstring DataColourText(uint8_t red, uint8_t green, uint8_t blue, bool hex);
// Reads three decimal fields as "%d, %d, %d", then "%d; %d; %d", then "%d %d %d" until one gives all three;
// a field read by an earlier attempt stays when a later one does not reach it, fields never read are 0, and
// each is clamped to 0 .. 255. False when no field at all could be read.
TGX_API bool ReadDataColour(const std::wstring& text, uint8_t& red, uint8_t& green, uint8_t& blue);

// The colour swatch of a data-colour cell: 3 wide for every 2 high.
TGX_API CRect DataColourSwatch(const CRect& cell, int margin);
// Where the text beside the swatch starts.
TGX_API int DataColourTextLeft(const CRect& cell, int margin);

// The image of an icon-look cell: a bitmap keeps its proportions at the cell's height, an icon is square.
// A bitmap without height gets no width.
TGX_API CRect IconImageRect(const CRect& cell, int margin, bool bitmap, int bitmapWidth, int bitmapHeight);

// The area a multi-line text is wrapped in: from the margin to the right margin of the multi-line editor.
TGX_API CRect MultilineTextArea(const CRect& cell, int margin, int editorRightMargin);

}
