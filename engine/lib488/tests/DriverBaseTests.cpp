/*
 * Tests DriverBase through a small subclass that loads the library named by LIB488_TEST_DRIVER and
 * binds its entry points to member pointers. The driver counts as loaded only if the library opens
 * and the required names are found. The remaining tests cover the version strings and the texts
 * built from status bits.
 */
#include "engine/lib488/DriverBase.h"

#include <gtest/gtest.h>

namespace {

// A driver of the test library: the entry points named here are required.
class CTestLibraryDriver final : public lib488::DriverBase {
public:
    // The Require calls belong in the constructor body: the nullptr initialisers of the members
    // run after the base constructor and before the body, so pointers bound any earlier would be
    // cleared again.
    explicit CTestLibraryDriver(const std::string& library, const char* extraEntry = nullptr) : DriverBase(library)
    {
        Require(open, "TestDriverOpen");
        Require(status, "test_driver_status");
        if (extraEntry) Require(close, extraEntry);
    }
    int GetError() override { return 0; }
    const char* GetStatusText(void*, int code) override
    {
        return JoinBitTexts(static_cast<unsigned>(code), {{0x8000, "ERR"}, {0x2000, "END"}, {0x0100, "CMPL"}});
    }
    const char* GetErrorText(void*, int) override { return KeepStatusText("no error"); }

    int (*open)(int) = nullptr;
    int (*close)(int) = nullptr;
    // A data symbol, not a function: the pointer leads to a variable inside the library.
    int* status = nullptr;
};

}

TEST(DriverBase, LoadsTheLibraryAndFindsFunctionsAndData)
{
    CTestLibraryDriver driver(LIB488_TEST_DRIVER);
    ASSERT_TRUE(driver.IsLoaded());
    EXPECT_EQ(driver.open(4), 5);
    EXPECT_EQ(*driver.status, 0x2100);
}

TEST(DriverBase, AMissingEntryPointLeavesTheDriverUnloaded)
{
    CTestLibraryDriver driver(LIB488_TEST_DRIVER, "NoSuchEntryPoint");
    EXPECT_FALSE(driver.IsLoaded());
    // The same extra requirement with a name that exists, which shows that the failure above came
    // from the name alone.
    CTestLibraryDriver complete(LIB488_TEST_DRIVER, "TestDriverClose");
    EXPECT_TRUE(complete.IsLoaded());
}

TEST(DriverBase, AnAbsentLibraryGivesAnUnloadedDriverWithEmptyVersionStrings)
{
    CTestLibraryDriver driver("no_such_driver_library_488");
    EXPECT_FALSE(driver.IsLoaded());
    // Require also runs when the library is absent and must then leave the pointers null.
    EXPECT_EQ(driver.open, nullptr);
    EXPECT_STREQ(driver.GetCompanyName(), "");
    EXPECT_STREQ(driver.GetProductName(), "");
    EXPECT_STREQ(driver.GetFileVersion(), "");
    EXPECT_EQ(driver.GetStatus(), 0);
}

TEST(DriverBase, ReadsTheVersionStringsOfTheLibrary)
{
    CTestLibraryDriver driver(LIB488_TEST_DRIVER);
#ifdef _WIN32
    EXPECT_STREQ(driver.GetCompanyName(), "Test Bus Drivers");
    EXPECT_STREQ(driver.GetProductName(), "Test 488 Driver");
    EXPECT_STREQ(driver.GetFileVersion(), "2.5.0.1");
#else
    EXPECT_STREQ(driver.GetProductName(), "");  // shared objects carry no version resource
#endif
}

TEST(DriverBase, StatusTextsJoinTheTextsOfTheSetBits)
{
    CTestLibraryDriver driver(LIB488_TEST_DRIVER);
    struct Case {
        int code;
        const char* text;
    };
    // 0xA100 is 0x8000 + 0x2000 + 0x0100, so all three texts appear in table order. Bits without a
    // text add nothing: 0x2001 gives just "END", and 0x4000 gives an empty string.
    const Case cases[] = {{0, ""}, {0x8000, "ERR"}, {0xA100, "ERR + END + CMPL"}, {0x2001, "END"}, {0x4000, ""}};
    for (const Case& c : cases) EXPECT_STREQ(driver.GetStatusText(nullptr, c.code), c.text) << c.code;
}
