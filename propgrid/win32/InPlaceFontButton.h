#pragma once
// The button of a font row: it opens the font dialog on the row's font and colour and stores what is chosen.
#include "propgrid/win32/InPlaceButtons.h"

class TGX_API TGXInPlaceFontButtonCtrl : public TGXInPlaceButtonCtrl {
public:
    TGXInPlaceFontButtonCtrl() : TGXInPlaceButtonCtrl(false, false) {}
    void OnButtonClicked() override;
};
