#pragma once
// The property grid of the axis-range dialog: for each axis an automatic-range check box and a minimum and a
// maximum; the modulation-domain graph's grid adds its time base and the y centre, span and per-division
// value. What the rows hold, which can be edited and what an entry does to the graph's view state is the
// model's (AxisRangeModel); the grid shows it and hands it every commit.

#include "propgrid/win32/PropertiesCtrl.h"
#include "ui/dialogs/AxisRangeModel.h"

class CAxisRangeCtrl : public TGXPropertiesCtrl {
public:
    // Edits state in place (not owned).
    explicit CAxisRangeCtrl(CGraphViewState* state);

    void OnPropertyChanged(TGXDeepIterator row) override;

    // The rows with the state's values, their enabled states and a label column that fits the captions.
    virtual void BuildItems();
    // The committed text of the row into the state; a refused entry shows the previous value again.
    virtual void ReadItemValue(TGXDeepIterator row);
    // Shows the row's text as the model has it.
    virtual void SetItemValue(TGXDeepIterator row);
    virtual void SetItemValueById(int id);
    virtual void UpdateXEnable();
    virtual void UpdateYEnable();
    // Whether a value may be stored for the row, against the state as it is.
    virtual bool IsValidValue(int id, double value) const { return m_model.IsValidValue(id, value); }

protected:
    CAxisRangeCtrl(CGraphViewState* state, double* timeBase);

private:
    void AddEditRow(TGXDeepIterator& category, const dialogs::AxisRangeRow& row);
    void AddCheckRow(TGXDeepIterator& category, const dialogs::AxisRangeRow& row);
    // Brings every value row up to the model's text (a commit can rewrite rows other than its own).
    void UpdateValueRows();
    void UpdateEnable(bool xAxis);

    CGraphViewState& m_state;
    dialogs::AxisRangeModel m_model;
};

// The modulation-domain graph's grid: the time base (seconds per division) besides the state.
class CAxisRangeCtrlMda : public CAxisRangeCtrl {
public:
    // Neither is owned.
    CAxisRangeCtrlMda(CGraphViewState* state, double* timeBase) : CAxisRangeCtrl(state, timeBase) {}
};
