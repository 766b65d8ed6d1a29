/*
 * Translates between parameters and grid rows, with one shared stateless view per kind of value.
 * Showing goes one way: Describe collects what a row displays and RefreshItem hands that to the
 * grid's builder. An edit goes the other way: ApplyValue reads the row back through the builder
 * and gives the value to the parameter. The type code picks the view, so a new kind of parameter
 * needs an entry in the table at the end.
 */
#include "ui/panels/ParameterViews.h"

#include <map>
#include <vector>

#include "engine/settings/EnumParameters.h"
#include "engine/settings/PlainParameters.h"
#include "engine/settings/TextConversion.h"
#include "ui/panels/SettingsGridModel.h"

namespace panels {

GridRow CParameterView::AddItem(SettingsGridModel& grid, GridRow parent, const CParameter& parameter) const
{
    IGridBuilder& builder = grid.Builder();
    const GridRow row = builder.AddProperty(parent, static_cast<int>(parameter.GetId()), parameter.GetName(), m_value);
    RefreshItem(grid, row, parameter);
    // A read-only grid skips this step, so its rows show values but get no editor, list or button.
    if (row.IsValid() && !grid.IsReadOnly())
        builder.SetFeel(row, m_feel);
    return row;
}

void CParameterView::RefreshItem(SettingsGridModel& grid, GridRow row, const CParameter& parameter) const
{
    if (row.IsValid())
        grid.Builder().ShowState(row, Describe(parameter));
}

RowState CParameterView::Describe(const CParameter& parameter) const
{
    RowState state;
    // The model takes a row for a parameter's only when this number equals the row's own id, so
    // both must come from the same parameter.
    state.userData = static_cast<int>(parameter.GetId());
    state.comment = AnsiToCString(parameter.GetComment());
    // Goes through the virtual test, so a derived view can tighten the rule without repeating the
    // rest of the description.
    state.enabled = IsRowEnabled(parameter);
    return state;
}

bool CParameterView::IsRowEnabled(const CParameter& parameter) const
{
    return parameter.IsEnabled();
}

bool CParameterView::OnButtonClicked(SettingsGridModel&, GridRow, CParameter&) const
{
    return false;
}

RowState CStringView::Describe(const CParameter& parameter) const
{
    RowState state = CParameterView::Describe(parameter);
    state.text = AnsiToCString(parameter.GetDisplayText());
    return state;
}

void CStringView::ApplyValue(SettingsGridModel& grid, GridRow row, CParameter& parameter) const
{
    // The parameter parses, clamps or refuses the text; either way the row then shows what it holds, so a
    // value out of range never stays on screen as if it had been taken.
    parameter.FromString(CStringToAnsi(grid.Builder().RowText(row)));
    RefreshItem(grid, row, parameter);
}

RowState CEnumView::Describe(const CParameter& parameter) const
{
    RowState state = CParameterView::Describe(parameter);
    state.choices = EnumChoices(parameter);
    if (const auto* enumeration = dynamic_cast<const CPEnum*>(&parameter)) {
        // A value that matches no entry leaves the text empty rather than showing some other
        // entry's name.
        if (const EnumEntry* current = enumeration->FindEntry(enumeration->GetValue()))
            state.text = AnsiToCString(current->display);
    }
    return state;
}

bool CEnumView::IsRowEnabled(const CParameter& parameter) const
{
    const auto* enumeration = dynamic_cast<const CPEnum*>(&parameter);
    // The parameter's own state is not enough: an enumeration with zero entries is greyed even
    // when it is enabled.
    return parameter.IsEnabled() && enumeration && enumeration->GetEntryCount() > 0;
}

void CEnumView::ApplyValue(SettingsGridModel& grid, GridRow row, CParameter& parameter) const
{
    parameter.FromString(CStringToAnsi(grid.Builder().RowText(row)));
    // A new choice can rebuild other enumerations' entries (the function rebuilds the inputs).
    grid.RefreshItems();
}

RowState CColorView::Describe(const CParameter& parameter) const
{
    RowState state = CParameterView::Describe(parameter);
    if (const auto* colour = dynamic_cast<const CPColor*>(&parameter))
        state.colour = colour->GetValue();
    return state;
}

void CColorView::ApplyValue(SettingsGridModel& grid, GridRow row, CParameter& parameter) const
{
    // The colour is taken from the row, so whoever calls this must have put the new colour there
    // first. A parameter of another class is left alone.
    if (auto* colour = dynamic_cast<CPColor*>(&parameter))
        colour->SetValue(grid.Builder().RowColour(row), true);
}

bool CColorView::OnButtonClicked(SettingsGridModel& grid, GridRow row, CParameter& parameter) const
{
    COLORREF colour = grid.Builder().RowColour(row);
    if (grid.ChooseColour(colour)) {
        // The row comes before the parameter because ApplyValue reads the colour back from the
        // row; in the other order the old colour would be applied. Cancelling the dialog changes
        // neither.
        grid.Builder().SetRowColour(row, colour);
        ApplyValue(grid, row, parameter);
    }
    return true;
}

std::vector<std::pair<CString, unsigned>> EnumChoices(const CParameter& parameter)
{
    std::vector<std::pair<CString, unsigned>> choices;
    const auto* enumeration = dynamic_cast<const CPEnum*>(&parameter);
    if (!enumeration)
        return choices;
    std::vector<EnumEntry> entries;
    enumeration->GetEntries(entries);
    // The position in this list is the position in the drop-down, and the key travels with its
    // text.
    for (const EnumEntry& entry : entries)
        choices.emplace_back(AnsiToCString(entry.display), entry.key);
    return choices;
}

const CParameterView* GetParameterView(unsigned typeCode)
{
    static const CStringView text;
    static const CEnumView enumeration;
    static const CColorView colour;
    static const std::map<unsigned, const CParameterView*> views = {
        {ParamTypeInt, &text},         {ParamTypeUint, &text},   {ParamTypeEnum, &enumeration},
        {ParamTypeDouble, &text},      {ParamTypeString, &text}, {ParamTypeColor, &colour},
    };
    // A code outside the table gives null, and the model then adds no row for that parameter
    // instead of failing.
    const auto found = views.find(typeCode);
    return found == views.end() ? nullptr : found->second;
}

}
