// Each module loads its resources from its own handle: the framework its texts from zlframework.dll, the program
// its own from its instance, and neither finds the other's.
#include <gtest/gtest.h>

#include "framework/win32/FrameworkIds.h"
#include "framework/win32/WinApp.h"

namespace {

TEST(Resources, TheFrameworkLoadsItsTextsFromItsOwnModule)
{
    ASSERT_NE(fw::FrameworkModule(), nullptr);
    EXPECT_NE(fw::FrameworkModule(), ::GetModuleHandleW(nullptr));
    EXPECT_EQ(fw::LoadFrameworkString(IDS_FW_NO_PRINTER), L"No printer is installed.");
    EXPECT_EQ(fw::LoadFrameworkString(IDS_FW_ALL_FILES_FILTER), L"All files (*.*)|*.*|");
    EXPECT_TRUE(AfxLoadString(IDS_FW_NO_PRINTER).IsEmpty()) << "the program's resources do not hold it";
}

}
