#pragma once
// The properties of a document: its origin, its comment (the one thing the user can change here) and the
// capture settings it was measured with, read-only in a settings grid; or, for a file imported from the old
// text format, the header lines it came with, in a read-only text field in place of the grid.
#include <memory>
#include <string>

#include "framework/win32/ControlsBasic.h"
#include "framework/win32/Dialog.h"
#include "ui/panels/SettingsGrid.h"

class CCaptureSettings;
class CDocBase;

class CDocPropertiesDlg : public CDialog {
public:
    // The document is not owned.
    explicit CDocPropertiesDlg(CDocBase& document, CWnd* parent = nullptr);
    ~CDocPropertiesDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowHeaderText(const std::string& header);
    void ShowCaptureSettings();

    CDocBase& m_document;
    // The copy of the document's capture settings that the grid shows; it outlives the grid.
    std::unique_ptr<CCaptureSettings> m_settings;
    CSettingsGridLight m_grid;
    CEdit m_headerText;
    std::string m_openedComment;
};
