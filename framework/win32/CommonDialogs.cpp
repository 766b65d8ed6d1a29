/*
 * Wraps the system's file, colour, font and print dialogs. A constructor fills the system's
 * structure, DoModal adds the owner window and shows the dialog, and the getters read the result
 * from the structure or from the buffers it points to. The printer choice outlives the dialog
 * objects: two global memory handles hold its settings and names, the print dialog hands them to
 * the system and takes them back, and ResetProgramPrinter frees them.
 */
#include "framework/win32/CommonDialogs.h"

#include <algorithm>
#include <cderr.h>

#include "framework/win32/FrameworkIds.h"
#include "framework/win32/GdiDC.h"
#include "framework/win32/WinApp.h"
#include "framework/win32/Wnd.h"

namespace {
// In characters, with the terminating null. A longer choice makes the system call fail, which
// DoModal reports as IDCANCEL.
constexpr size_t kPathCapacity = 4096;

HWND OwnerFor(CWnd* parent) {
    return AfxGetSafeOwner(parent ? parent->m_hWnd : nullptr);
}

// "a|*.a|b|*.b|" becomes "a\0*.a\0b\0*.b\0\0", as the dialogs want their filters.
std::vector<wchar_t> FilterPairs(const wchar_t* filter) {
    std::vector<wchar_t> pairs;
    for (const wchar_t* c = filter; c && *c; ++c)
        pairs.push_back(*c == L'|' ? L'\0' : *c);
    // The list must end with an empty string. Two nulls ensure this even for a filter without a
    // closing bar: "a|*.a" becomes "a\0*.a\0\0".
    pairs.push_back(L'\0');
    pairs.push_back(L'\0');
    return pairs;
}

// The printer the program uses: what the last print or print-setup dialog chose.
HGLOBAL g_devMode = nullptr;
HGLOBAL g_devNames = nullptr;

// The offsets in DEVNAMES count characters, not bytes, from the start of the structure, hence the
// cast to wchar_t before adding. The member pointer selects which field to read, and the text is
// built while the block is locked, because the address holds only that long.
CString DevNamesField(HGLOBAL devNames, WORD DEVNAMES::*offset) {
    if (!devNames)
        return CString();
    const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(devNames));
    if (!names)
        return CString();
    CString text(reinterpret_cast<const wchar_t*>(names) + names->*offset);
    ::GlobalUnlock(devNames);
    return text;
}
}

// m_ofn points into m_file, m_filter and m_defaultExtension, so these must not be reallocated
// while the dialog can still use them. This is also why the class cannot be copied.
CFileDialog::CFileDialog(bool openFileDialog, const wchar_t* defaultExtension, const wchar_t* fileName, DWORD flags,
                         const wchar_t* filter, CWnd* parent)
    : m_open(openFileDialog), m_parent(parent), m_file(kPathCapacity, L'\0'), m_filter(FilterPairs(filter)),
      m_defaultExtension(defaultExtension) {
    // Copies at most 4095 characters and always terminates them; without a name the buffer stays
    // empty.
    if (fileName)
        lstrcpynW(m_file.data(), fileName, static_cast<int>(m_file.size()));
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_file.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
    m_ofn.lpstrFilter = filter ? m_filter.data() : nullptr;
    // Filter pairs count from 1, so this preselects the first.
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrDefExt = m_defaultExtension.IsEmpty() ? nullptr : m_defaultExtension.GetString();
    m_ofn.Flags = flags | OFN_EXPLORER;
}

int CFileDialog::DoModal() {
    m_ofn.hwndOwner = OwnerFor(m_parent);
    const BOOL chosen = m_open ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    // A failure of the system call also counts as IDCANCEL.
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    return CString(m_file.data());
}

CString CFileDialog::GetFileName() const {
    const CString path = GetPathName();
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and returns the whole text.
    return path.Mid(path.ReverseFind(L'\\') + 1);
}

// Searches the name, not the path, so a dot in a folder does not count: "C:\v1.2\notes" has no
// extension, and "a.tar.gz" gives "gz".
CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFolderPath() const {
    const CString path = GetPathName();
    const int slash = path.ReverseFind(L'\\');
    return slash < 0 ? CString() : path.Left(slash);
}

bool RunSaveDialog(const fw::SaveDialogRequest& request, CString& path) {
    DWORD flags = OFN_ENABLESIZING;
    if (request.overwritePrompt)
        flags |= OFN_OVERWRITEPROMPT;
    if (request.hideReadOnly)
        flags |= OFN_HIDEREADONLY;
    if (request.pathMustExist)
        flags |= OFN_PATHMUSTEXIST;
    CFileDialog dialog(false, request.defaultExtension.IsEmpty() ? nullptr : request.defaultExtension.GetString(),
                       request.fileName, flags, request.filter.IsEmpty() ? nullptr : request.filter.GetString());
    // The structure takes just a pointer here; the request outlives DoModal, so the text stays
    // valid.
    if (!request.initialFolder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = request.initialFolder;
    if (dialog.DoModal() != IDOK)
        return false;
    // Written only after OK; a cancelled dialog leaves the caller's path unchanged.
    path = dialog.GetPathName();
    return true;
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_parent(parent) {
    // The custom colours the user mixed stay for the next colour dialog of the run.
    static COLORREF customColours[16] = {};
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = initial;
    m_cc.lpCustColors = customColours;
    m_cc.Flags = flags;
}

int CColorDialog::DoModal() {
    m_cc.hwndOwner = OwnerFor(m_parent);
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}

CFontDialog::CFontDialog(const LOGFONTW* initial, DWORD flags, CDC* printer, CWnd* parent) : m_parent(parent) {
    m_cf.lStructSize = sizeof(m_cf);
    // The dialog reads and writes m_lf through this pointer, which is how GetCurrentFont sees the
    // choice.
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = flags;
    if (initial) {
        m_lf = *initial;
        // Without this flag the dialog would ignore the font copied into m_lf.
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (printer) {
        // The printer's fonts are enumerated from its device context, which must therefore stay
        // valid until DoModal returns.
        m_cf.hDC = printer->GetSafeHdc();
        m_cf.Flags = (m_cf.Flags & ~CF_SCREENFONTS) | CF_PRINTERFONTS;
    }
}

int CFontDialog::DoModal() {
    m_cf.hwndOwner = OwnerFor(m_parent);
    // The dialog writes into the font as the user picks; a cancelled dialog leaves what it was given.
    const LOGFONTW given = m_lf;
    const COLORREF givenColour = m_cf.rgbColors;
    if (::ChooseFontW(&m_cf))
        return IDOK;
    m_lf = given;
    m_cf.rgbColors = givenColour;
    return IDCANCEL;
}

CPrintDialog::CPrintDialog(bool printSetupOnly, DWORD flags, CWnd* parent) : m_parent(parent) {
    m_pd.lStructSize = sizeof(m_pd);
    // The caller makes device contexts with CreatePrinterDC, so the dialog returns none; a missing printer is
    // reported by DoModal in the program's own message box.
    m_pd.Flags = (flags & ~(PD_RETURNDC | PD_RETURNIC)) | PD_NOWARNING | (printSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.nCopies = 1;
}

int CPrintDialog::DoModal() {
    m_pd.hwndOwner = OwnerFor(m_parent);
    m_pd.hDevMode = g_devMode;
    m_pd.hDevNames = g_devNames;
    const BOOL chosen = ::PrintDlgW(&m_pd);
    // The dialog may have replaced the settings it was given (and freed those).
    g_devMode = m_pd.hDevMode;
    g_devNames = m_pd.hDevNames;
    // The handles are taken back before this test, so a cancelled dialog cannot leave the globals
    // naming freed memory.
    if (chosen)
        return IDOK;
    // After a plain cancel this is 0, so the message appears only when a printer is missing.
    const DWORD error = ::CommDlgExtendedError();
    if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES)
        fw::ShowMessageBox(fw::LoadFrameworkString(IDS_FW_NO_PRINTER), fw::kMbOk | fw::kMbIconExclamation);
    return IDCANCEL;
}

bool CPrintDialog::GetDefaults() {
    if (!g_devNames) {
        // PD_RETURNDEFAULT requires both handles to be null on entry, so a fresh structure is used
        // instead of m_pd. The system is asked only while no printer names are stored.
        PRINTDLGW defaults{};
        defaults.lStructSize = sizeof(defaults);
        defaults.Flags = PD_RETURNDEFAULT | PD_NOWARNING;
        if (!::PrintDlgW(&defaults))
            return false;
        g_devMode = defaults.hDevMode;
        g_devNames = defaults.hDevNames;
    }
    // The object borrows the program's handles; after ResetProgramPrinter it must fetch them again
    // before use.
    m_pd.hDevMode = g_devMode;
    m_pd.hDevNames = g_devNames;
    return true;
}

HDC CPrintDialog::CreatePrinterDC() const {
    if (!m_pd.hDevNames)
        return nullptr;
    const CString driver = DevNamesField(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
    const CString device = DevNamesField(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
    // The settings stay locked while CreateDCW reads them; a null mode gives the driver's
    // defaults.
    const auto* mode = m_pd.hDevMode ? static_cast<const DEVMODEW*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
    HDC dc = ::CreateDCW(driver, device, nullptr, mode);
    if (mode)
        ::GlobalUnlock(m_pd.hDevMode);
    return dc;
}

CString CPrintDialog::GetDeviceName() const {
    return DevNamesField(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}

void ResetProgramPrinter() {
    // Loops over the addresses so that the globals themselves become null. A second call then
    // frees nothing, and GetDefaults asks the system again.
    for (HGLOBAL* handle : {&g_devMode, &g_devNames}) {
        if (*handle)
            ::GlobalFree(*handle);
        *handle = nullptr;
    }
}
