/*
 * Runs the axis-range grid as a modal dialog: each static function creates the control for its
 * kind of graph, gives it to a dialog and reports whether OK ended it.
 */
#include "ui/dialogs/AxisRangeDlg.h"

#include "ui/ResourceIds.h"

CAxisRangeDlg::CAxisRangeDlg(CAxisRangeCtrl* control, CWnd* parent)
    : CDialog(IDD_AXIS_RANGE, parent), m_control(control)
{
}

bool CAxisRangeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_control->SubclassDlgItem(IDC_AXIS_RANGE_GRID, this);
    // Rows are built once the control is attached to its window.
    m_control->BuildItems();
    CenterWindow();
    return true;
}

bool CAxisRangeDlg::EditState(CWnd* parent, CGraphViewState& state)
{
    CAxisRangeDlg dialog(new CAxisRangeCtrl(&state), parent);
    return dialog.DoModal() == IDOK;
}

bool CAxisRangeDlg::EditMdaState(CWnd* parent, CGraphViewState& state, double& timeBase)
{
    CAxisRangeDlg dialog(new CAxisRangeCtrlMda(&state, &timeBase), parent);
    return dialog.DoModal() == IDOK;
}
