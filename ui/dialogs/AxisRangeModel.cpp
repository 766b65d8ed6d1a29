/*
 * Holds the rows of the axis-range grid, their texts and the rules by which an entry changes a
 * graph's view state. The limits in the state are the master values; centre, span and per-division
 * value are derived from the y limits and written back through them. A commit stores the text,
 * parses and checks it, and then either updates the state or restores the text of the old value.
 * Callers read the texts again afterwards, since one commit can change several.
 */
#include "ui/dialogs/AxisRangeModel.h"

#include <cmath>
#include <string>

#include "engine/settings/SiPrefix.h"
#include "engine/settings/TextConversion.h"

namespace dialogs {
namespace {

using Kind = AxisRangeRow::Kind;

const std::string kTimeBaseUnit = "s/div";
constexpr int kPrecision = 10;
// The y window has ten divisions: a division is a tenth of the span, the span ten divisions.
constexpr double kDivisions = 10;
constexpr double kPerDivision = 0.1;

}

AxisRangeModel::AxisRangeModel(CGraphViewState& state, double* timeBase) : m_state(state), m_timeBase(timeBase)
{
    BuildRows();
}

void AxisRangeModel::BuildRows()
{
    if (IsModulationDomain()) {
        // The last number is the caption's text number. Both check rows share 202, so the category
        // above tells them apart. The y maximum stands above the minimum here, the reverse of the
        // shorter list.
        m_rows = {{AxisRowXCategory, Kind::Category, 200}, {AxisRowTimeBase, Kind::Edit, 49},
                  {AxisRowAutoX, Kind::Check, 202},        {AxisRowXMin, Kind::Edit, 203},
                  {AxisRowXMax, Kind::Edit, 204},          {AxisRowYCategory, Kind::Category, 201},
                  {AxisRowAutoY, Kind::Check, 202},        {AxisRowYMax, Kind::Edit, 207},
                  {AxisRowYMin, Kind::Edit, 208},          {AxisRowYCentre, Kind::Edit, 205},
                  {AxisRowYSpan, Kind::Edit, 206},         {AxisRowYPerDivision, Kind::Edit, 209}};
        SetItemValue(AxisRowTimeBase, *m_timeBase);
        // -1 means that no row was edited, so all three derived texts are filled.
        UpdateCentreSpan(-1);
    } else {
        m_rows = {{AxisRowXCategory, Kind::Category, 200}, {AxisRowAutoX, Kind::Check, 202},
                  {AxisRowXMin, Kind::Edit, 203},          {AxisRowXMax, Kind::Edit, 204},
                  {AxisRowYCategory, Kind::Category, 201}, {AxisRowAutoY, Kind::Check, 202},
                  {AxisRowYMin, Kind::Edit, 203},          {AxisRowYMax, Kind::Edit, 204}};
    }
    SetItemValue(AxisRowXMin, m_state.xMin);
    SetItemValue(AxisRowXMax, m_state.xMax);
    SetItemValue(AxisRowYMin, m_state.yMin);
    SetItemValue(AxisRowYMax, m_state.yMax);
}

CString AxisRangeModel::Text(int id) const
{
    const auto found = m_texts.find(id);
    return found == m_texts.end() ? CString() : found->second;
}

bool AxisRangeModel::IsChecked(int id) const
{
    return id == AxisRowAutoX ? m_state.autoX : id == AxisRowAutoY && m_state.autoY;
}

bool AxisRangeModel::IsEnabled(int id) const
{
    switch (id) {
    case AxisRowXMin:
    case AxisRowXMax: return !m_state.autoX;
    // The time base works opposite to the x limits: it can be edited while the x range is
    // automatic.
    case AxisRowTimeBase: return m_state.autoX;
    case AxisRowYMin:
    case AxisRowYMax:
    case AxisRowYCentre:
    case AxisRowYSpan:
    case AxisRowYPerDivision: return !m_state.autoY;
    default: return true;
    }
}

void AxisRangeModel::OnCheckChanged(int id, bool checked)
{
    if (id == AxisRowAutoX)
        m_state.autoX = checked;
    else if (id == AxisRowAutoY)
        m_state.autoY = checked;
}

void AxisRangeModel::OnTextCommitted(int id, const CString& text)
{
    // Only rows given a value in BuildRows have a text. This also stops a time-base commit on the
    // shorter list, where the pointer may be null.
    if (!m_texts.count(id))
        return;
    m_texts[id] = text;
    // Taken before the entry is read, so that a new centre keeps the old span and a new span the
    // old centre. With limits 2 and 6 the centre is 4 and the span 4; a span of 10 then gives -1
    // and 9.
    const double span = m_state.yMax - m_state.yMin;
    double centre = (m_state.yMax + m_state.yMin) * 0.5;
    double newSpan = span;
    double perDivision = span * kPerDivision;
    switch (id) {
    case AxisRowXMin: ReadItemValue(id, m_state.xMin); break;
    case AxisRowXMax: ReadItemValue(id, m_state.xMax); break;
    case AxisRowYMin: ReadItemValue(id, m_state.yMin); break;
    case AxisRowYMax: ReadItemValue(id, m_state.yMax); break;
    // A refused entry leaves the limits exactly as they were.
    case AxisRowYCentre:
        if (ReadItemValue(id, centre))
            SetFromCentreSpan(centre, span);
        break;
    case AxisRowYSpan:
        if (ReadItemValue(id, newSpan))
            SetFromCentreSpan(centre, newSpan);
        break;
    case AxisRowYPerDivision:
        // With the same limits, 2 per division makes a span of 20 around 4, so -6 to 14.
        if (ReadItemValue(id, perDivision))
            SetFromCentreSpan(centre, perDivision * kDivisions);
        break;
    case AxisRowTimeBase: ReadItemValue(id, *m_timeBase); break;
    default: break;
    }
    if (IsModulationDomain())
        UpdateCentreSpan(id);
}

bool AxisRangeModel::IsValidValue(int id, double value) const
{
    // Infinity would pass some of the comparisons below, so it is refused first, along with NaN.
    if (!std::isfinite(value))
        return false;
    // A limit is checked against the opposite one as stored, and equal limits are refused, so an
    // accepted entry cannot make the range empty. The centre takes any finite value because it
    // moves the window without resizing it.
    switch (id) {
    case AxisRowXMin: return value < m_state.xMax;
    case AxisRowXMax: return value > m_state.xMin;
    case AxisRowYMin: return value < m_state.yMax;
    case AxisRowYMax: return value > m_state.yMin;
    case AxisRowYSpan:
    case AxisRowYPerDivision:
    case AxisRowTimeBase: return value > 0;
    default: return true;
    }
}

const std::string& AxisRangeModel::UnitOf(int id) const
{
    if (id == AxisRowTimeBase)
        return kTimeBaseUnit;
    return id == AxisRowXMin || id == AxisRowXMax ? m_state.unitX : m_state.unitY;
}

void AxisRangeModel::SetItemValue(int id, double value)
{
    m_texts[id] = AnsiToCString(FormatWithSiPrefix(value, kPrecision, UnitOf(id)));
}

// target must hold the current value on entry: a refusal leaves it alone and formats it back into
// the row's text. An accepted entry keeps the text as typed.
bool AxisRangeModel::ReadItemValue(int id, double& target)
{
    double value = 0;
    if (ParseWithSiPrefix(CStringToAnsi(Text(id)), UnitOf(id), value) && IsValidValue(id, value)) {
        target = value;
        return true;
    }
    SetItemValue(id, target);
    return false;
}

void AxisRangeModel::SetFromCentreSpan(double centre, double span)
{
    m_state.yMin = centre - span * 0.5;
    m_state.yMax = centre + span * 0.5;
    SetItemValue(AxisRowYMin, m_state.yMin);
    SetItemValue(AxisRowYMax, m_state.yMax);
}

// Skips the row just committed so that its typed text is not reformatted; the other derived rows
// follow the new limits.
void AxisRangeModel::UpdateCentreSpan(int changedId)
{
    const double span = m_state.yMax - m_state.yMin;
    if (changedId != AxisRowYCentre)
        SetItemValue(AxisRowYCentre, (m_state.yMax + m_state.yMin) * 0.5);
    if (changedId != AxisRowYSpan)
        SetItemValue(AxisRowYSpan, span);
    if (changedId != AxisRowYPerDivision)
        SetItemValue(AxisRowYPerDivision, span * kPerDivision);
}

}
