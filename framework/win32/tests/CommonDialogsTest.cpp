// The common dialogs as the user answers them: a timer on the test's thread finds the open dialog, fills it in and
// presses a button, and the test checks what the wrapper hands back.
#include <gtest/gtest.h>

#include <functional>

#include "framework/win32/CommonDialogs.h"

#include <dlgs.h>
#include <winspool.h>
#include "framework/win32/tests/WindowTestSupport.h"

using namespace testing_support;

namespace {

// Types a name into the file dialog's name field (a combo box or an edit, as the dialog has it).
void TypeFileName(HWND dialog, const wchar_t* name) {
    for (int id : {cmb13, edt1}) {
        if (HWND field = ::GetDlgItem(dialog, id))
            ::SetWindowTextW(field, name);
    }
}

// A folder of the build machine, as Wine names it, for files that must not exist.
CString ScratchFolder() {
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    CString path(folder);
    if (path.Right(1) == L"\\")
        path = path.Left(path.GetLength() - 1);
    return path;
}

TEST(CommonDialogs, FileDialogSplitsThePath) {
    CFileDialog dialog(true, nullptr, L"C:\\Data\\2024\\run.1.zl3");
    EXPECT_EQ(dialog.GetPathName(), L"C:\\Data\\2024\\run.1.zl3");
    EXPECT_EQ(dialog.GetFileName(), L"run.1.zl3");
    EXPECT_EQ(dialog.GetFileExt(), L"zl3");
    EXPECT_EQ(dialog.GetFolderPath(), L"C:\\Data\\2024");
    CFileDialog bare(true, nullptr, L"notes");
    EXPECT_EQ(bare.GetFileExt(), L"");
    EXPECT_EQ(bare.GetFolderPath(), L"");
}

// The typed name gets the default extension; the path comes back whole.
TEST(CommonDialogs, PortableSaveRequestGoesThroughTheFileDialog) {
    fw::SaveDialogRequest request;
    request.fileName = L"run.csv";
    request.initialFolder = ScratchFolder();
    request.filter = L"CSV (*.csv)|*.csv|";
    request.defaultExtension = L"csv";
    const CString typed = ScratchFolder() + L"\\exported";
    ::DeleteFileW(typed + L".csv");
    DialogAnswer answer([&](HWND window) {
        TypeFileName(window, typed);
        Press(window, IDOK);
    });
    CString path;
    ASSERT_TRUE(RunSaveDialog(request, path));
    EXPECT_EQ(path.CompareNoCase(typed + L".csv"), 0) << path.GetString();
}

TEST(CommonDialogs, ColourDialogStartsWithTheGivenColour) {
    CColorDialog dialog(RGB(10, 20, 30), CC_FULLOPEN | CC_RGBINIT);
    DialogAnswer answer([](HWND window) { Press(window, IDOK); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(10, 20, 30));
}

bool AnyPrinterInstalled() {
    DWORD needed = 0;
    DWORD count = 0;
    ::EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    return needed > 0;
}

TEST(CommonDialogs, WithoutPrinterThereIsNoPrinterToUse) {
    if (AnyPrinterInstalled())
        GTEST_SKIP() << "this machine has a printer";
    ResetProgramPrinter();
    CPrintDialog dialog(false);
    EXPECT_FALSE(dialog.GetDefaults());
    EXPECT_EQ(dialog.CreatePrinterDC(), nullptr);
    EXPECT_EQ(dialog.GetDeviceName(), L"");
}

}
