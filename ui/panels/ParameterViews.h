#pragma once
// One view per parameter type code: how a parameter becomes a grid row, how the row is refreshed from it and
// how the user's edit of the row goes back into it. The views hold no data; one object per type lives for
// the whole process.
#include <utility>
#include <vector>

#include "ui/panels/GridBuilder.h"

class CParameter;

namespace panels {

class SettingsGridModel;

class CParameterView {
public:
    CParameterView(RowValue value, RowFeel feel) : m_value(value), m_feel(feel) {}
    virtual ~CParameterView() = default;
    CParameterView(const CParameterView&) = delete;
    CParameterView& operator=(const CParameterView&) = delete;

    // The parameter's row under the parent, shown at once; it gets the view's feel unless the grid is read-only.
    virtual GridRow AddItem(SettingsGridModel& grid, GridRow parent, const CParameter& parameter) const;
    // Shows the parameter in its row; nothing for an invalid row.
    void RefreshItem(SettingsGridModel& grid, GridRow row, const CParameter& parameter) const;
    // What the row shows of the parameter.
    virtual RowState Describe(const CParameter& parameter) const;
    // The row is usable exactly when this holds.
    virtual bool IsRowEnabled(const CParameter& parameter) const;
    // The row's committed value goes into the parameter; a refused value leaves the parameter as it was.
    virtual void ApplyValue(SettingsGridModel& grid, GridRow row, CParameter& parameter) const = 0;
    virtual bool OnButtonClicked(SettingsGridModel& grid, GridRow row, CParameter& parameter) const;

    RowValue ValueKind() const { return m_value; }
    RowFeel Feel() const { return m_feel; }

private:
    RowValue m_value;
    RowFeel m_feel;
};

// Numbers and words, typed.
class CStringView : public CParameterView {
public:
    CStringView() : CParameterView(RowValue::Text, RowFeel::Edit) {}
    RowState Describe(const CParameter& parameter) const override;
    void ApplyValue(SettingsGridModel& grid, GridRow row, CParameter& parameter) const override;
};

// Enumerations: chosen from the entries' display texts.
class CEnumView : public CParameterView {
public:
    CEnumView() : CParameterView(RowValue::Text, RowFeel::List) {}
    RowState Describe(const CParameter& parameter) const override;
    // Usable only when the enumeration has entries to choose from.
    bool IsRowEnabled(const CParameter& parameter) const override;
    void ApplyValue(SettingsGridModel& grid, GridRow row, CParameter& parameter) const override;
};

// Colours: a swatch with a button that opens the colour dialog.
class CColorView : public CParameterView {
public:
    CColorView() : CParameterView(RowValue::Colour, RowFeel::Button) {}
    RowState Describe(const CParameter& parameter) const override;
    void ApplyValue(SettingsGridModel& grid, GridRow row, CParameter& parameter) const override;
    // Asks for a colour starting from the row's; a chosen one goes into the row and the parameter. A click is
    // reported handled whether or not the user confirmed.
    bool OnButtonClicked(SettingsGridModel& grid, GridRow row, CParameter& parameter) const override;
};

// The entries of an enumeration as a list offers them: display text and key, in key order; empty for any
// other parameter.
std::vector<std::pair<CString, unsigned>> EnumChoices(const CParameter& parameter);

// The view of a parameter type code, or null for a code without one.
const CParameterView* GetParameterView(unsigned typeCode);

}
