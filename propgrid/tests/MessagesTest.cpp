// The grid's window messages: one number per name, and row addresses believed only while the library sends them.
#include <gtest/gtest.h>

#include <set>

#include "propgrid/core/Messages.h"

TEST(Messages, EveryNameHasItsOwnNumber) {
    const std::set<UINT> numbers = {
        WM_TGX_WANTFOCUS, WM_TGX_NOTIFYPARENT_ARROWKEY, WM_PROPERTY_CHANGED, WM_PROPERTYBUTTON_CLICKED,
        WM_TGXPROPERTYBUTTONBKG_CLICKED, WM_TGXINPLACE_LOOSEFOCUS, WM_TGXINPLACE_GAINFOCUS, WM_TGXINPLACE_SHOW,
        WM_TGXREQUESTLISTBOX, WM_TGXHOTLINK_CLICKED, WM_TGXSELECTEDITEMDELETED, WM_TGXINPLACE_FORBIDCLICKTHROUGH,
        WM_TGXINPLACE_UPDATEVALUE, WM_TGXPROPERTY_UPDOWN, WM_TGXPROPERTY_BEGINEDIT, WM_TGXFEEL_LIST_SETHEIGHT};
    EXPECT_EQ(numbers.size(), 16u);
    EXPECT_GE(*numbers.begin(), 0xC000u);
}

TEST(Messages, RowAddressesAreBelievedOnlyWhileInFlight) {
    int row = 0, other = 0;
    EXPECT_FALSE(gx::IsInFlight(&row));
    {
        gx::InFlight outer(&row);
        EXPECT_TRUE(gx::IsInFlight(&row));
        EXPECT_FALSE(gx::IsInFlight(&other));
        {
            gx::InFlight nested(&row);  // a send made while handling a send of the same row
        }
        EXPECT_TRUE(gx::IsInFlight(&row));
    }
    EXPECT_FALSE(gx::IsInFlight(&row));
    EXPECT_FALSE(gx::IsInFlight(nullptr));
    // A number from anywhere else names nothing.
    EXPECT_EQ(gx::ReceivedRow<int>(reinterpret_cast<WPARAM>(&other)), nullptr);
    gx::InFlight sending(&other);
    EXPECT_EQ(gx::ReceivedRow<int>(reinterpret_cast<WPARAM>(&other)), &other);
}
