/*
 * Checks the process-wide hooks of the framework: the profile that stores settings, and the
 * handlers that answer message boxes and save dialogs. Each has a default that works without a
 * user interface, and a test that installs its own must put the default back, because later tests
 * in the process share it.
 */
#include <gtest/gtest.h>

#include "framework/core/Profile.h"
#include "framework/core/UiHooks.h"

TEST(MemoryProfile, KeepsTextsAndNumbersApartAndIgnoresCase) {
    fw::MemoryProfile profile;
    // Nothing is stored yet, so the caller's default comes back.
    EXPECT_EQ(profile.GetString(L"Folders", L"LastDataFolder", L"none"), CString(L"none"));
    EXPECT_EQ(profile.GetInt(L"Capture", L"Mode", 20), 20);

    EXPECT_TRUE(profile.WriteString(L"Folders", L"LastDataFolder", L"C:\\Data"));
    EXPECT_TRUE(profile.WriteInt(L"Capture", L"Mode", 5));
    EXPECT_EQ(profile.GetString(L"folders", L"LASTDATAFOLDER"), CString(L"C:\\Data"));
    EXPECT_EQ(profile.GetInt(L"CAPTURE", L"mode", 20), 5);

    // A value is read back only as the kind it was written with.
    EXPECT_EQ(profile.GetInt(L"Folders", L"LastDataFolder", -1), -1);
    EXPECT_EQ(profile.GetString(L"Capture", L"Mode", L"dflt"), CString(L"dflt"));

    // Writing a number under a name that held a text replaces the text, and the entry is now read
    // as a number.
    EXPECT_TRUE(profile.WriteInt(L"Folders", L"LastDataFolder", 7));
    EXPECT_EQ(profile.GetInt(L"Folders", L"LastDataFolder", -1), 7);
}

TEST(AppProfile, IsTheProcessMemoryProfileUntilOneIsInstalled) {
    fw::IProfile& processProfile = fw::AppProfile();
    processProfile.WriteInt(L"Window", L"Test", 1);
    fw::MemoryProfile installed;
    // Only the address is handed over, so the profile must be uninstalled before this local object
    // goes out of scope.
    fw::SetAppProfile(&installed);
    EXPECT_EQ(&fw::AppProfile(), &installed);
    // The installed profile stands alone: the 1 written to the process profile does not show
    // through.
    EXPECT_EQ(fw::AppProfile().GetInt(L"Window", L"Test", 0), 0);
    fw::SetAppProfile(nullptr);
    EXPECT_EQ(&fw::AppProfile(), &processProfile);
    // The process profile kept its value while the other one was installed.
    EXPECT_EQ(fw::AppProfile().GetInt(L"Window", L"Test", 0), 1);
}

TEST(UiHooks, DefaultsAnswerWithTheFirstButtonAndCancelTheSaveDialog) {
    // With no handler the first button answers, so code that asks a question goes on as if the
    // user had agreed.
    const std::pair<unsigned, int> answers[] = {
        {fw::kMbOk | fw::kMbIconExclamation, fw::kIdOk},
        {fw::kMbOkCancel, fw::kIdOk},
        {fw::kMbYesNo | fw::kMbIconQuestion, fw::kIdYes},
        {fw::kMbYesNoCancel, fw::kIdYes},
    };
    for (const auto& [type, answer] : answers) EXPECT_EQ(fw::ShowMessageBox(L"default box", type), answer);
    CString path = L"unchanged";
    EXPECT_FALSE(fw::AskSavePath(fw::SaveDialogRequest{}, path));
    // A cancelled dialog leaves the caller's path as it was.
    EXPECT_EQ(path, CString(L"unchanged"));
}

TEST(UiHooks, InstalledHandlersAnswerUntilRemoved) {
    CString shown;
    unsigned shownType = 0;
    // The handler captures locals by reference, so it has to be removed before the test returns.
    fw::SetMessageBoxHandler([&](const CString& text, unsigned type) {
        shown = text;
        shownType = type;
        return fw::kIdNo;
    });
    fw::SetSavePathHandler([](const fw::SaveDialogRequest& request, CString& path) {
        // Builds the path from the request alone, which shows that its fields arrive unchanged:
        // "data", "export" and "csv" give "data/export.csv".
        path = request.initialFolder + L"/" + request.fileName + L"." + request.defaultExtension;
        return true;
    });
    EXPECT_EQ(fw::ShowMessageBox(L"Question?", fw::kMbYesNo | fw::kMbIconQuestion), fw::kIdNo);
    EXPECT_EQ(shown, CString(L"Question?"));
    EXPECT_EQ(shownType, fw::kMbYesNo | fw::kMbIconQuestion);
    fw::SaveDialogRequest request;
    request.initialFolder = L"data";
    request.fileName = L"export";
    request.defaultExtension = L"csv";
    CString path;
    EXPECT_TRUE(fw::AskSavePath(request, path));
    EXPECT_EQ(path, CString(L"data/export.csv"));

    // An empty function removes the handler and brings the default answers back.
    fw::SetMessageBoxHandler({});
    fw::SetSavePathHandler({});
    EXPECT_EQ(fw::ShowMessageBox(L"default again", fw::kMbYesNo), fw::kIdYes);
    EXPECT_FALSE(fw::AskSavePath(request, path));
}
