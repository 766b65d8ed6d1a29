/*
 * Gives each grid message its number during static initialisation and keeps, per thread, the
 * addresses that are being sent at the moment. InFlight objects add and remove entries of that
 * list, and IsInFlight searches it before a receiver reads an address.
 */
#include "propgrid/core/Messages.h"

#include "propgrid/core/GridHost.h"

#include <algorithm>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {
UINT Register(const wchar_t* name)
{
#ifdef _WIN32
    return ::RegisterWindowMessageW(name);
#else
    // Without a window system the names only need distinct numbers in the registered range.
    static UINT next = 0xC000;
    (void)name;
    return next++;
#endif
}

// Per thread, so an address counts only on the thread whose InFlight holds it. Nested sends of the
// same address leave several entries.
thread_local std::vector<const void*> t_inFlight;
}

// These are set by dynamic initialisation: a static initialiser in another source file may run
// earlier and still read 0.
UINT WM_TGX_WANTFOCUS = Register(L"WM_TGX_WANTFOCUS");
UINT WM_TGX_NOTIFYPARENT_ARROWKEY = Register(L"WM_TGX_NOTIFYPARENT_ARROWKEY");
UINT WM_PROPERTY_CHANGED = Register(L"WM_PROPERTY_CHANGED");
UINT WM_PROPERTYBUTTON_CLICKED = Register(L"WM_PROPERTYBUTTON_CLICKED");
UINT WM_TGXPROPERTYBUTTONBKG_CLICKED = Register(L"WM_TGXPROPERTYBUTTONBKG_CLICKED");
UINT WM_TGXINPLACE_LOOSEFOCUS = Register(L"WM_TGXINPLACE_LOOSEFOCUS");
UINT WM_TGXINPLACE_GAINFOCUS = Register(L"WM_TGXINPLACE_GAINFOCUS");
UINT WM_TGXINPLACE_SHOW = Register(L"WM_TGXINPLACE_SHOW");
UINT WM_TGXREQUESTLISTBOX = Register(L"WM_TGXREQUESTLISTBOX");
UINT WM_TGXHOTLINK_CLICKED = Register(L"WM_TGXHOTLINK_CLICKED");
UINT WM_TGXSELECTEDITEMDELETED = Register(L"WM_TGXSELECTEDITEMDELETED");
UINT WM_TGXINPLACE_FORBIDCLICKTHROUGH = Register(L"WM_TGXINPLACE_FORBIDCLICKTHROUGH");
UINT WM_TGXINPLACE_UPDATEVALUE = Register(L"WM_TGXINPLACE_UPDATEVALUE");
UINT WM_TGXPROPERTY_UPDOWN = Register(L"WM_TGXPROPERTY_UPDOWN");
UINT WM_TGXPROPERTY_BEGINEDIT = Register(L"WM_TGXPROPERTY_BEGINEDIT");
UINT WM_TGXFEEL_LIST_SETHEIGHT = Register(L"WM_TGXFEEL_LIST_SETHEIGHT");

namespace gx {

int g_editboxLeftMargin = 0;

InFlight::InFlight(const void* address) : m_address(address) { t_inFlight.push_back(address); }

InFlight::~InFlight()
{
    // Searching from the back removes the newest entry only: with A, B, A listed, the first A
    // stays for the outer send. The step with next and base turns the reverse iterator into a
    // forward one on the same element.
    const auto found = std::find(t_inFlight.rbegin(), t_inFlight.rend(), m_address);
    if (found != t_inFlight.rend())
        t_inFlight.erase(std::next(found).base());
}

bool IsInFlight(const void* address)
{
    return address && std::find(t_inFlight.begin(), t_inFlight.end(), address) != t_inFlight.end();
}

}
