/*
 * Checks that COleDateTime takes only dates and times that exist, and how a refused one changes
 * its state.
 */
#include "framework/core/COleDateTime.h"

#include <gtest/gtest.h>

TEST(COleDateTime, AcceptsRealDatesOnlyAndKeepsTheLastValidOne) {
    COleDateTime when(2024, 2, 29, 23, 59, 59);
    EXPECT_EQ(when.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(when.GetDay(), 29);
    struct Case { int y, mo, d, h, mi, s; };
    // 1900 was no leap year, being divisible by 100 but not by 400; 2000 was one.
    const Case bad[] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
                        {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, -1}, {1900, 2, 29, 0, 0, 0}};
    for (const Case& c : bad) {
        COleDateTime t = when;
        EXPECT_EQ(t.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), 1) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
        // A refused call changes the status but leaves the earlier date in place.
        EXPECT_EQ(t.GetYear(), 2024);
    }
    EXPECT_EQ(COleDateTime(2000, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::valid);
    EXPECT_EQ(COleDateTime::GetCurrentTime().GetStatus(), COleDateTime::valid);
}
