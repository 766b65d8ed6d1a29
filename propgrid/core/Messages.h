#pragma once
// The window messages between the grid's own windows (the control, the grid window, the editors), registered
// by name when the library is loaded. Only the list-height message is for hosts.
#include "framework/core/WinTypes.h"
#include "propgrid/TgxApi.h"

extern UINT WM_TGX_WANTFOCUS;
extern UINT WM_TGX_NOTIFYPARENT_ARROWKEY;
extern UINT WM_PROPERTY_CHANGED;
extern UINT WM_PROPERTYBUTTON_CLICKED;
extern UINT WM_TGXPROPERTYBUTTONBKG_CLICKED;
extern UINT WM_TGXINPLACE_LOOSEFOCUS;
extern UINT WM_TGXINPLACE_GAINFOCUS;
extern UINT WM_TGXINPLACE_SHOW;
extern UINT WM_TGXREQUESTLISTBOX;
extern UINT WM_TGXHOTLINK_CLICKED;
extern UINT WM_TGXSELECTEDITEMDELETED;
extern UINT WM_TGXINPLACE_FORBIDCLICKTHROUGH;
extern UINT WM_TGXINPLACE_UPDATEVALUE;
extern UINT WM_TGXPROPERTY_UPDOWN;
extern UINT WM_TGXPROPERTY_BEGINEDIT;
extern TGX_API UINT WM_TGXFEEL_LIST_SETHEIGHT;

namespace gx {

// Messages that carry the address of a row iterator in wParam are only believed while the library itself is
// sending them: any thread or program can send a registered message with any wParam. A sender keeps an
// InFlight for the duration of its synchronous send; the receiver asks IsInFlight before reading the address.
class InFlight {
public:
    explicit InFlight(const void* address);
    ~InFlight();
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

private:
    const void* m_address;
};
bool IsInFlight(const void* address);
// The row iterator a message's wParam names, or null when the library is not sending that address now.
template <class Iterator> const Iterator* ReceivedRow(WPARAM wParam)
{
    const auto* row = reinterpret_cast<const Iterator*>(wParam);
    return IsInFlight(row) ? row : nullptr;
}

}
