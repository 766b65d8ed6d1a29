#pragma once
// The ids of the print preview's controls (ShowPrintPreview in Print.h opens it): a row of buttons above the
// pages, and the text that says which pages are shown. PgUp and PgDn turn the pages too, Esc closes it.
#include "framework/win32/Win32.h"

namespace fw {

enum PreviewControl : UINT {
    kPreviewPrint = 0x7F01,
    kPreviewNextPage,
    kPreviewPreviousPage,
    kPreviewPagesShown,  // "Two Pages" / "One Page"
    kPreviewZoomIn,
    kPreviewZoomOut,
    kPreviewClose,
    kPreviewPageText,    // "Page 2 of 3", "Pages 2-3 of 3"
    kPreviewPages,       // the window the pages are drawn in
};

}
