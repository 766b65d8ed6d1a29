/*
 * Shows the rows of the axis-range model as a property grid and passes edits back to it.
 * BuildItems creates the grid rows from the model's list; later changes arrive in
 * OnPropertyChanged. Check boxes write straight into the shared view state and then switch the
 * value rows on or off. Value rows hold text alone: a commit goes to the model, and the model's
 * texts are then copied back into the grid.
 */
#include "ui/dialogs/AxisRangeCtrl.h"

#include "engine/settings/LangStrings.h"
#include "propgrid/core/PropertyLook.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/DrawManagers.h"

using dialogs::AxisRangeRow;

namespace {
constexpr int kLabelColumnWidth = 50;

// Value rows not named here are treated as y rows, so a new x row must be added or it would follow
// the y check box.
bool IsXAxisRow(int id)
{
    return id == dialogs::AxisRowXMin || id == dialogs::AxisRowXMax || id == dialogs::AxisRowTimeBase;
}
}

CAxisRangeCtrl::CAxisRangeCtrl(CGraphViewState* state) : CAxisRangeCtrl(state, nullptr) {}

// The state is kept by reference here and in the model, so it must not be null and must outlive
// the control.
CAxisRangeCtrl::CAxisRangeCtrl(CGraphViewState* state, double* timeBase) : m_state(*state), m_model(*state, timeBase)
{
    TGXGridWnd& grid = *GetGridWindow();
    grid.SetRefColor(::GetSysColor(COLOR_BTNFACE), false);
    grid.SetCustomDrawManager(new TGXDotNetDrawManager);
    grid.AllowToolTips(true);
    grid.SetSecondColumnWidth(kLabelColumnWidth);
}

void CAxisRangeCtrl::BuildItems()
{
    TGXGridWnd& grid = *GetGridWindow();
    TGXDeepIterator category = grid.dend();
    // A row goes under the category met last, so the model has to list a category ahead of its
    // rows.
    for (const AxisRangeRow& row : m_model.Rows()) {
        switch (row.kind) {
        case AxisRangeRow::Kind::Category: category = grid.AddRootCategory(row.id, GetLangString(row.captionText), -1); break;
        case AxisRangeRow::Kind::Check: AddCheckRow(category, row); break;
        case AxisRangeRow::Kind::Edit: AddEditRow(category, row); break;
        }
    }
    // The enabling looks rows up by id, so it has to wait until they have been added.
    UpdateXEnable();
    UpdateYEnable();
    grid.AdjustLabelColumn();
}

void CAxisRangeCtrl::AddCheckRow(TGXDeepIterator& category, const AxisRangeRow& row)
{
    bool* flag = row.id == dialogs::AxisRowAutoX ? &m_state.autoX : &m_state.autoY;
    TGXDeepIterator added = GetGridWindow()->AddPropertyUnderCategory(
        category, row.id, GetLangString(row.captionText), TGXPropertyValue::BOOL, flag, nullptr);
    (*added)->SetFeel(GetRegisteredFeel(L"checkbox"));
    (*added)->GetValue()->SetLook(new TGXPropertyCheckboxLook);
}

void CAxisRangeCtrl::AddEditRow(TGXDeepIterator& category, const AxisRangeRow& row)
{
    // No variable is bound, unlike the check rows: an entry reaches the state only if the model
    // accepts it.
    TGXDeepIterator added = GetGridWindow()->AddPropertyUnderCategory(
        category, row.id, GetLangString(row.captionText), TGXPropertyValue::CSTRING, nullptr, nullptr);
    (*added)->SetFeel(GetRegisteredFeel(L"edit"));
    SetItemValue(added);
}

void CAxisRangeCtrl::OnPropertyChanged(TGXDeepIterator row)
{
    TGXPropertiesCtrl::OnPropertyChanged(row);
    const int id = (*row)->GetID();
    if (id == dialogs::AxisRowAutoX || id == dialogs::AxisRowAutoY) {
        // The check box has already written the flag through its bound value; the model hears it all the same.
        m_model.OnCheckChanged(id, id == dialogs::AxisRowAutoX ? m_state.autoX : m_state.autoY);
        UpdateXEnable();
        UpdateYEnable();
        return;
    }
    ReadItemValue(row);
}

void CAxisRangeCtrl::ReadItemValue(TGXDeepIterator row)
{
    m_model.OnTextCommitted((*row)->GetID(), (*row)->GetValue()->GetStringValue(nullptr));
    // After a refusal the model's text is the old value again, and this refresh puts it back on
    // screen.
    UpdateValueRows();
}

void CAxisRangeCtrl::SetItemValue(TGXDeepIterator row)
{
    TGXPropertyValue* value = (*row)->GetValue();
    const CString text = m_model.Text((*row)->GetID());
    if (value->GetStringValue(nullptr) != text)
        value->SetStringValue(text);
}

void CAxisRangeCtrl::SetItemValueById(int id)
{
    TGXDeepIterator row = GetGridWindow()->FindItem(id);
    // An id without a grid row is passed over, so callers need not know which rows this grid has.
    if (!row.IsEnd())
        SetItemValue(row);
}

void CAxisRangeCtrl::UpdateValueRows()
{
    for (const AxisRangeRow& row : m_model.Rows())
        if (row.kind == AxisRangeRow::Kind::Edit)
            SetItemValueById(row.id);
}

void CAxisRangeCtrl::UpdateXEnable() { UpdateEnable(true); }

void CAxisRangeCtrl::UpdateYEnable() { UpdateEnable(false); }

void CAxisRangeCtrl::UpdateEnable(bool xAxis)
{
    TGXGridWnd& grid = *GetGridWindow();
    for (const AxisRangeRow& row : m_model.Rows()) {
        if (row.kind != AxisRangeRow::Kind::Edit || IsXAxisRow(row.id) != xAxis)
            continue;
        TGXDeepIterator item = grid.FindItem(row.id);
        if (!item.IsEnd())
            grid.EnableItem(item, m_model.IsEnabled(row.id));
    }
}
