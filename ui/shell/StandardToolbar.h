#pragma once
// The standard toolbar: file, clipboard, capture and zoom buttons, the drop-down list of the connected
// counter's capture modes, and one button that does "Auto set" on a click and "Set defaults" on a double
// click.
#include "framework/win32/ControlsBasic.h"
#include "framework/win32/ToolBar.h"
#include "ui/shell/HoverBitmapButton.h"

class CFrameWnd;

// A toolbar with controls of its own that follow the program's state.
class CBase : public CToolBar {
public:
    // Non-zero: give up the keyboard focus; zero: fill the controls anew.
    virtual void Refresh(int what);
    virtual void EnableControls(bool enable);
    virtual void SetStateFlag(bool state) { m_stateFlag = state; }
    virtual void ReleaseFocus();
    virtual void FillControls() {}
    virtual void AfterUpdate() {}

    bool AreControlsEnabled() const { return m_controlsEnabled; }

protected:
    bool m_stateFlag = false;
    bool m_controlsEnabled = false;
};

class CStandardToolbar : public CBase {
public:
    static constexpr UINT_PTR kAutoSetTimer = 123;

    CStandardToolbar();
    bool CreateToolbar(CFrameWnd* parent);

    void Refresh(int what) override;
    void EnableControls(bool enable) override;
    void FillControls() override { FillModeCombo(); }
    void FillModeCombo();

    CComboBox& ModeList() { return m_modeList; }
    CHoverBitmapButton& AutoSetButton() { return m_autoSet; }

protected:
    void OnModeSelected();
    void OnAutoSetClicked();
    void OnAutoSetDoubleClicked();
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    // Turns the button of id into a separator of that width; the rectangle a control on it takes.
    RECT MakeRoomFor(UINT id, int width);
    bool PlaceModeList();
    bool PlaceAutoSetButton();
    void SelectCurrentMode();

    CComboBox m_modeList;
    CHoverBitmapButton m_autoSet;
    // When the last double click came: a click the system sends right after it is part of it.
    DWORD m_lastDoubleClick = 0;
};
