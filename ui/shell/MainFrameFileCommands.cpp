// The main frame's File commands: a new measurement, opening documents, the capture settings' files and
// closing every document.
#include "ui/shell/MainFrame.h"

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/documents/CDocBase.h"
#include "engine/settings/TextConversion.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "framework/win32/CommonDialogs.h"
#include "framework/win32/WinApp.h"
#include "ui/dialogs/SelectModeDlg.h"
#include "ui/dialogs/WizardDlg.h"
#include "ui/model/FrameTexts.h"
#include "ui/shell/DocumentTypes.h"

namespace {

constexpr const wchar_t* kFoldersSection = L"Folders";
constexpr const wchar_t* kDataFolder = L"LastDataFolder";
constexpr const wchar_t* kCaptureSettingsFolder = L"LastCaptSettingsFolder";
constexpr const wchar_t* kSettingsFilter = L"XML document (*.xml)|*.xml|";

// The path as the engine's narrow text. A character the code page cannot hold would name another file: the
// short name of an existing file stands in for it, otherwise there is no such path.
bool ToEnginePath(const CString& path, std::string& out)
{
    out = CStringToAnsi(path);
    if (AnsiToCString(out) == path)
        return true;
    wchar_t shortPath[MAX_PATH];
    const DWORD length = ::GetShortPathNameW(path, shortPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    out = CStringToAnsi(shortPath);
    return AnsiToCString(out) == CString(shortPath);
}

// Runs the dialog in the folder the entry remembers; the folder of a chosen path is remembered for the next time.
bool RunInRememberedFolder(CFileDialog& dialog, const wchar_t* entry)
{
    const CString folder = AfxGetApp()->GetProfileString(kFoldersSection, entry);
    dialog.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.GetString();
    const bool chosen = dialog.DoModal() == IDOK;
    dialog.m_ofn.lpstrInitialDir = nullptr;
    if (chosen)
        AfxGetApp()->WriteProfileString(kFoldersSection, entry, ui::model::FolderOf(dialog.GetPathName()));
    return chosen;
}

}

void CMainFrame::OnFileNew()
{
    CSelectModeDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    bool showWizard = true;  // on unless the settings say otherwise
    g_settings.ExchangeBool(ShowWizard, &showWizard, false, false);
    const int mode = GetCurrentCaptureMode();
    ICapture* capture = GetCurrentCapture();
    if (!showWizard || !capture || (mode != CaptureModeSingleShot && mode != CaptureModeMDA))
        return;
    CWizardDlg wizard(mode, *capture->GetSettings(), g_settings, this);
    wizard.DoModal();
    // Whatever the wizard ended with, the side panel shows the settings as they are now.
    RefreshSettingsValues();
}

void CMainFrame::OnFileOpen()
{
    CFileDialog dialog(true, nullptr, nullptr, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING,
                       L"Zelvane III Files (*.zl3)|*.zl3|Zelvane 2 Files (*.ssd; *.rsd; *.wad)|*.ssd;*.rsd;*.wad|"
                       L"All files (*.*)|*.*|",
                       this);
    if (RunInRememberedFolder(dialog, kDataFolder))
        AfxGetApp()->OpenDocumentFile(dialog.GetPathName());
}

void CMainFrame::OnExportCaptureSettings()
{
    ICapture* capture = GetCurrentCapture();
    if (!capture)
        return;
    CFileDialog dialog(false, nullptr, L"Capture settings.xml",
                       OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING, kSettingsFilter,
                       this);
    if (!RunInRememberedFolder(dialog, kCaptureSettingsFolder))
        return;
    const CString path = ui::model::WithXmlExtension(dialog.GetPathName());
    std::string enginePath;
    if (!ToEnginePath(path, enginePath) || !capture->ExportSettings(enginePath))
        AppMessageBox(L"Can't export settings to file " + path, kMbOk | kMbIconExclamation);
}

void CMainFrame::OnImportCaptureSettings()
{
    ICapture* capture = GetCurrentCapture();
    if (!capture)
        return;
    CFileDialog dialog(true, nullptr, nullptr, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING,
                       kSettingsFilter, this);
    if (!RunInRememberedFolder(dialog, kCaptureSettingsFolder))
        return;
    const CString path = dialog.GetPathName();
    std::string enginePath;
    if (ToEnginePath(path, enginePath) && capture->ImportSettings(enginePath))
        RefreshSettingsValues();
    else
        AppMessageBox(L"Can't import settings from file " + path, kMbOk | kMbIconExclamation);
}

void CMainFrame::OnFileCloseAllWithoutSaving()
{
    for (CDocument* document : GetOpenDocuments())
        document->OnCloseDocument();  // a busy document refuses by itself
}
