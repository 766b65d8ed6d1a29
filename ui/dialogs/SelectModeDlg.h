#pragma once
// The capture-mode selection behind File > New: one button per mode of the connected counter, made when the
// dialog opens. A button makes its mode current and ends the dialog.
#include <memory>
#include <vector>

#include "framework/win32/ControlsBasic.h"
#include "framework/win32/Dialog.h"
#include "framework/win32/GdiObjects.h"

class CSelectModeDlg : public CDialog {
public:
    static constexpr int kButtonPitch = 30;

    explicit CSelectModeDlg(CWnd* parent = nullptr);
    bool OnInitDialog() override;
    virtual void AddModeButtons();
    virtual void AddModeButton(int mode);

    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }

protected:
    void OnModeButton(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CButton>> m_buttons;
    CFont m_font;
};
