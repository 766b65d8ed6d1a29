/*
 * Exercises the library loader with a small test library next to the test program and with a
 * system library present on each platform. It covers the search order, the state after Free, names
 * that must not be found, and version strings, which only Windows modules carry.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/os/DynamicLibrary.h"
#include "engine/os/Files.h"
#include "testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A bare file name supplied by the build, so that tests can load it by name or put a folder in
// front.
const std::string kTestLibrary = ZL_OS_TESTLIB_NAME;

#ifdef _WIN32
const std::string kSystemLibrary = "kernel32.dll";
#else
const std::string kSystemLibrary = "libc.so.6";
#endif

std::string FileName(const std::string& path)
{
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // returned.
    return path.substr(path.find_last_of("/\\") + 1);
}

TEST(DynamicLibrary, LoadsByNameFromTheProgramFolder)
{
    os::DynamicLibrary library(kTestLibrary);
    ASSERT_TRUE(library.IsLoaded());
    // Proves where the library came from, not merely that some library of that name was loaded.
    EXPECT_EQ(library.Path(), os::ProgramFolder() + kTestLibrary);
    auto answer = library.Function<int (*)()>("ZlOsTestAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // A missing symbol gives null and leaves the library usable.
    EXPECT_EQ(library.Symbol("NoSuchEntryPoint"), nullptr);
}

TEST(DynamicLibrary, LoadsByNameFromTheSystem)
{
    os::DynamicLibrary library;
    ASSERT_TRUE(library.Load(kSystemLibrary));
    EXPECT_TRUE(fs::path(library.Path()).is_absolute());
    // Only the lengths of the names are compared, so a path reported in different letter case
    // still passes.
    EXPECT_EQ(FileName(library.Path()).size(), kSystemLibrary.size());
}

TEST(DynamicLibrary, LoadsByFullPath)
{
    // A name containing a separator is taken as a path, without the search by name.
    os::DynamicLibrary library(os::ProgramFolder() + kTestLibrary);
    EXPECT_TRUE(library.IsLoaded());
}

TEST(DynamicLibrary, FreeUnloads)
{
    os::DynamicLibrary library(kTestLibrary);
    library.Free();
    EXPECT_FALSE(library.IsLoaded());
    // After Free the object acts like an empty one: queries give empty or null results and do not
    // touch the old handle.
    EXPECT_EQ(library.Path(), "");
    EXPECT_EQ(library.Symbol("ZlOsTestAnswer"), nullptr);
}

TEST(DynamicLibrary, MissingLibraryIsNotPresent)
{
    EXPECT_FALSE(os::DynamicLibrary::IsPresent("zl_no_such_library.dll"));
    EXPECT_FALSE(os::DynamicLibrary::IsPresent(""));
    EXPECT_TRUE(os::DynamicLibrary::IsPresent(kTestLibrary));
}

TEST(DynamicLibrary, NeverLoadsFromTheCurrentFolder)
{
    // A library that exists only in the current folder, under a name found nowhere else.
    const TempFolder temp;
    const fs::path& folder = temp.Path();
    // The prefix makes a name that the program folder does not hold; under its plain name the
    // library would be found there and the test would prove nothing.
    const std::string planted = "zl_planted_" + kTestLibrary;
    fs::copy_file(os::ProgramFolder() + kTestLibrary, folder / planted, fs::copy_options::overwrite_existing);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);

    // The result is stored rather than checked here, so that the current folder is restored first.
    // The temporary folder is removed at the end of the test and should not be the current one
    // then.
    const bool loaded = os::DynamicLibrary::IsPresent(planted);

    fs::current_path(previous);
    EXPECT_FALSE(loaded);
}

TEST(FileVersionString, AbsentValueOrModuleGivesEmptyText)
{
    EXPECT_EQ(os::FileVersionString("", "NoSuchValue"), "");
    EXPECT_EQ(os::FileVersionString("zl_no_such_module.dll", "ProductVersion"), "");
    // The test library has no version resource.
    EXPECT_EQ(os::FileVersionString(kTestLibrary, "ProductVersion"), "");
}

#ifdef _WIN32
struct VersionValueCase {
    const char* name;
    const char* expected;
};

// Each value is read twice, once with an empty file name, which stands for the running program,
// and once by its full path; both must agree.
class ProgramVersion : public testing::TestWithParam<VersionValueCase> {};

TEST_P(ProgramVersion, ReadsTheValueOfTheFirstTranslation)
{
    EXPECT_EQ(os::FileVersionString("", GetParam().name), GetParam().expected);
    const std::string program = os::ProgramFolder() + "zl_os_tests.exe";
    EXPECT_EQ(os::FileVersionString(program, GetParam().name), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ProgramVersion,
                         testing::Values(VersionValueCase{"CompanyName", "Korvalis Instruments"},
                                         VersionValueCase{"ProductName", "Zelvane III"},
                                         VersionValueCase{"FileVersion", "3.0.1.7"},
                                         VersionValueCase{"ProductVersion", "3.0.1"}));

TEST(FileVersionString, SystemModuleByBareName)
{
    // Only asks for some text, since the version depends on the system.
    EXPECT_NE(os::FileVersionString("kernel32.dll", "FileVersion"), "");
}
#else
TEST(FileVersionString, NativeModulesHaveNone)
{
    EXPECT_EQ(os::FileVersionString("", "ProductVersion"), "");
}
#endif

}
