#pragma once
// The system's common dialogs: file open and save, colour, font and print. Each keeps the system's structure
// (m_ofn, m_cc, m_cf, m_pd) for the caller to adjust before DoModal, which answers IDOK or IDCANCEL. A dialog
// without a parent belongs to the program's active window (AfxGetSafeOwner), which it disables while it is open.
#include <vector>

#include <windows.h>
#include <commdlg.h>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/core/UiHooks.h"

class CDC;
class CWnd;

class ZLFW_API CFileDialog {
public:
    // filter: pairs "description|pattern|", for example "XML document (*.xml)|*.xml|"; defaultExtension without
    // its dot, added to a name typed without one.
    CFileDialog(bool openFileDialog, const wchar_t* defaultExtension = nullptr, const wchar_t* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const wchar_t* filter = nullptr,
                CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    virtual ~CFileDialog() = default;

    virtual int DoModal();
    CString GetPathName() const;
    CString GetFileName() const;     // the name with its extension, without the folder
    CString GetFileExt() const;      // without the dot
    CString GetFolderPath() const;   // up to, without, the last backslash

    OPENFILENAMEW m_ofn{};

private:
    bool m_open;
    CWnd* m_parent;
    std::vector<wchar_t> m_file;
    std::vector<wchar_t> m_filter;
    CString m_defaultExtension;
};

// The portable save-file request (fw::SaveDialogRequest) through CFileDialog; the program installs it with
// fw::SetSavePathHandler, handed over to the user-interface thread.
ZLFW_API bool RunSaveDialog(const fw::SaveDialogRequest& request, CString& path);

class ZLFW_API CColorDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    virtual ~CColorDialog() = default;
    virtual int DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORW m_cc{};

private:
    CWnd* m_parent;
};

class ZLFW_API CFontDialog {
public:
    // initial: the font shown at first (null: the dialog's choice); printer: list the printer's fonts instead.
    explicit CFontDialog(const LOGFONTW* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* printer = nullptr, CWnd* parent = nullptr);
    virtual ~CFontDialog() = default;
    virtual int DoModal();
    void GetCurrentFont(LOGFONTW* out) const { *out = m_lf; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    // In tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }

    CHOOSEFONTW m_cf{};
    LOGFONTW m_lf{};

private:
    CWnd* m_parent;
};

// The print and print-setup dialogs. The printer and its settings chosen in either stay the program's printer
// for later dialogs and print jobs. Without any printer installed, DoModal says so and answers IDCANCEL.
class ZLFW_API CPrintDialog {
public:
    explicit CPrintDialog(bool printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                          CWnd* parent = nullptr);
    virtual ~CPrintDialog() = default;
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    virtual int DoModal();
    // The program's printer without a dialog; false when there is none.
    bool GetDefaults();
    // A device context of the chosen printer, owned by the caller (DeleteDC); null without one.
    HDC CreatePrinterDC() const;
    CString GetDeviceName() const;

    PRINTDLGW m_pd{};

private:
    CWnd* m_parent;
};

// Forgets the program's printer choice (at exit, and between tests).
ZLFW_API void ResetProgramPrinter();
