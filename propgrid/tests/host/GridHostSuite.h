#pragma once
// One grid host for a whole suite of window tests: made with the built-in value factories when the suite starts,
// its waiting messages served by the suite's own pump, and gone when the suite ends.
#include <gtest/gtest.h>

#include "propgrid/core/ValueFactories.h"
#include "propgrid/tests/host/GridTestHost.h"

inline LPARAM At(const CPoint& p) { return MAKELPARAM(p.x, p.y); }

template <void (*PumpMessages)()>
class GridHostSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gx::FactoryRegistry::RegisterBuiltIns();
        host = new GridTestHost;
        ASSERT_TRUE(host->Create(460, 420));
        PumpMessages();
    }
    static void TearDownTestSuite()
    {
        delete host;
        host = nullptr;
        gx::FactoryRegistry::ReleaseBuiltIns();
    }
    static TGXGridWnd& grid() { return host->grid; }
    static CPoint LabelOf(const wchar_t* name)
    {
        const CRect rect = grid().GetItemRect(host->Row(name));
        return CPoint(grid().GetLeftBorder() + 30, (rect.top + rect.bottom) / 2);
    }

    static inline GridTestHost* host = nullptr;
};
