#pragma once
// The option dialogs: the global settings in a settings grid with a fixed layout. A changed value is active at
// once; Cancel puts back every value changed while the dialog was open, "Set defaults" included.
#include <optional>

#include "framework/core/CString.h"
#include "framework/win32/Dialog.h"
#include "ui/dialogs/OptionsSession.h"
#include "ui/panels/SettingsGrid.h"

class CSettingsBase;
class IGridLayout;

class COptionsDlg : public CDialog {
public:
    // The settings and the layout are not owned; help is the dialog's help id.
    COptionsDlg(UINT help, CSettingsBase& settings, const IGridLayout& layout, const CString& title,
                CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnSetDefaults();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CString m_title;
    CSettingsBase& m_settings;
    const IGridLayout& m_layout;
    CSettingsGrid m_grid;
    // From opening to the window's end: the values to go back to.
    std::optional<dialogs::OptionsSession> m_session;
};

class CCalcOptionsDlg : public COptionsDlg {
public:
    explicit CCalcOptionsDlg(CWnd* parent = nullptr);
};

class CGraphOptionsDlg : public COptionsDlg {
public:
    explicit CGraphOptionsDlg(CWnd* parent = nullptr);
};
