#pragma once
// What the axis-range dialog edits, without its window: the rows of both axes (automatic range, minimum and
// maximum; for the modulation-domain graph also the time base and the y centre, span and per-division value),
// their texts with SI prefixes and units, which of them can be edited, and every commit written straight into
// the graph's view state. An entry that is no finite number or breaks a rule is not stored, and its row shows
// the previous value again.
#include <map>
#include <vector>

#include "framework/core/CString.h"
#include "ui/graphs/GraphViewState.h"

namespace dialogs {

// Row ids, as the grid control knows them.
enum AxisRangeRowId : int {
    AxisRowXCategory = 0,
    AxisRowYCategory = 1,
    AxisRowAutoX = 2,
    AxisRowAutoY = 3,
    AxisRowXMin = 4,
    AxisRowYMin = 5,
    AxisRowXMax = 6,
    AxisRowYMax = 7,
    AxisRowYCentre = 8,
    AxisRowYSpan = 9,
    AxisRowYPerDivision = 10,
    AxisRowTimeBase = 11,
};

struct AxisRangeRow {
    enum class Kind { Category, Check, Edit };
    int id;
    Kind kind;
    int captionText;  // language text id
};

class AxisRangeModel {
public:
    // The state is edited in place; with a time base (seconds per division, not owned) the rows are those of
    // the modulation-domain graph.
    explicit AxisRangeModel(CGraphViewState& state, double* timeBase = nullptr);

    // The rows in the order they show; each edit row follows its category.
    const std::vector<AxisRangeRow>& Rows() const { return m_rows; }
    bool IsModulationDomain() const { return m_timeBase != nullptr; }
    CString Text(int id) const;
    bool IsChecked(int id) const;
    bool IsEnabled(int id) const;

    // The user's commits: a check box ticked or cleared, a text typed into an edit row.
    void OnCheckChanged(int id, bool checked);
    void OnTextCommitted(int id, const CString& text);

    // Whether a value may be stored for the row, against the state as it is.
    bool IsValidValue(int id, double value) const;

private:
    void BuildRows();
    void SetItemValue(int id, double value);
    // The row's text into the target when it parses and is valid (true); otherwise the row shows the target
    // again.
    bool ReadItemValue(int id, double& target);
    const std::string& UnitOf(int id) const;
    void SetFromCentreSpan(double centre, double span);
    // Rewrites centre, span and per-division from the limits, all but the row being edited.
    void UpdateCentreSpan(int changedId);

    CGraphViewState& m_state;
    double* m_timeBase;
    std::vector<AxisRangeRow> m_rows;
    std::map<int, CString> m_texts;
};

}
