#pragma once
// The axis-range dialog: the axis-range grid over a copy of a graph's view state. Every commit is in the state
// at once; the caller applies the state only when the dialog ends with OK.
#include <memory>

#include "framework/win32/Dialog.h"
#include "ui/dialogs/AxisRangeCtrl.h"

class CAxisRangeDlg : public CDialog {
public:
    // Takes ownership of the control.
    explicit CAxisRangeDlg(CAxisRangeCtrl* control, CWnd* parent = nullptr);

    bool OnInitDialog() override;

    // The dialog over state (the modulation-domain grid also edits the time base); true when ended with OK.
    static bool EditState(CWnd* parent, CGraphViewState& state);
    static bool EditMdaState(CWnd* parent, CGraphViewState& state, double& timeBase);

private:
    std::unique_ptr<CAxisRangeCtrl> m_control;
};
