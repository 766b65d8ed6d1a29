/*
 * Shows one of two views, chosen once in OnInitDialog: the imported header text if the document
 * has any, otherwise a grid built from a copy of its capture settings. The comment is noted at
 * opening, so that OnOK can tell whether the user changed it.
 */
#include "ui/dialogs/DocPropertiesDlg.h"

#include "engine/capture/GridLayoutFactory.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/documents/CDocBase.h"
#include "ui/ResourceIds.h"
#include "ui/dialogs/OptionsSession.h"
#include "ui/panels/GridLayouts.h"

CDocPropertiesDlg::CDocPropertiesDlg(CDocBase& document, CWnd* parent)
    : CDialog(IDD_DOC_PROPERTIES, parent), m_document(document)
{
}

// Defined here, where CCaptureSettings is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
CDocPropertiesDlg::~CDocPropertiesDlg() = default;

bool CDocPropertiesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_grid.SubclassDlgItem(IDC_DOC_PROPERTIES_GRID, this);
    const std::string header = m_document.GetHeaderText();
    if (!header.empty())
        ShowHeaderText(header);
    else
        ShowCaptureSettings();
    m_openedComment = m_document.GetComment();
    return true;
}

void CDocPropertiesDlg::ShowHeaderText(const std::string& header)
{
    CRect place;
    // The rectangle comes in screen coordinates, but a child window is placed in its parent's
    // client coordinates.
    m_grid.GetWindowRect(&place);
    ScreenToClient(&place);
    m_grid.ShowWindow(SW_HIDE);
    m_headerText.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                              ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_READONLY,
                          place, this, IDC_DOC_PROPERTIES_GRID);
    m_headerText.SetFont(GetFont());
    m_headerText.SetWindowText(dialogs::HeaderTextForDisplay(header));
}

void CDocPropertiesDlg::ShowCaptureSettings()
{
    m_settings = m_document.CloneCaptureSettings();
    if (!m_settings)
        return;  // nothing to show: the grid stays empty
    IGridLayoutBase* layout = CreateGridLayout(m_document.GetMeasurementMode());
    if (!layout)
        return;
    m_grid.SetSettings(m_settings.get());
    layout->BuildInfo(m_grid.Model(), m_document);
    // The layout is needed only while the rows are built, and goes back to the factory that made
    // it.
    DeleteGridLayout(layout);
    m_grid.AdjustLabelColumn();  // the captions readable, as in every other settings grid
}

void CDocPropertiesDlg::OnOK()
{
    // The grid is hidden when the header text is shown, and then there is no comment to store.
    if (m_grid.IsWindowVisible()) {
        m_grid.CommitEdit();  // a comment still being typed counts
        dialogs::CommitComment(m_document, m_openedComment, m_grid);
    }
    CDialog::OnOK();
}
