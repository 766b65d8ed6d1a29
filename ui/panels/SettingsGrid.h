#pragma once
// The settings grid as a window: the property-grid control showing the rows of one parameter set. The
// decisions (which rows, what they show, what an edit does) are panels::SettingsGridModel's; this class is the
// control's side of it. It builds the model's rows in the control (panels::IGridBuilder) and passes the
// control's notifications - a category opened or closed, a value committed, a row's button pressed - on to it.
// Used by the side panel and by the option and document-properties dialogs (window class "PropertiesCtrl" in
// their templates). Only the user-interface thread touches it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "propgrid/win32/PropertiesCtrl.h"
#include "ui/panels/GridBuilder.h"
#include "ui/panels/SettingsGridModel.h"

class CSettingsBase;
class IGridLayout;
class TGXPropertyItem;

class CSettingsGrid : public TGXPropertiesCtrl, public panels::IGridBuilder {
public:
    // The label column's width before the first rows fit it.
    static constexpr int kInitialLabelWidth = 50;
    // Fitting the captions leaves the values at least this much of a narrow grid (a caption cut short shows
    // whole in its tool tip).
    static constexpr int kMinValueWidth = 105;

    CSettingsGrid();
    void Initialize() override;

    // With settings: the layout builds the rows, the saved category states are restored and the label column
    // fits the captions. With null: the category states are saved and the grid empties.
    void AttachSettings(CSettingsBase* settings, const IGridLayout* layout) { m_model.AttachSettings(settings, layout); }
    // Attaches without building and empties the grid (before a document's information section is built).
    void SetSettings(CSettingsBase* settings) { m_model.SetSettings(settings); }
    CSettingsBase* GetSettings() const { return m_model.GetSettings(); }
    // Every parameter row shows its parameter again.
    void RefreshItems() { m_model.RefreshItems(); }
    // Greys or un-greys the settings' root category with everything under it.
    void EnableSettingsGrid(bool enable) { m_model.EnableSettingsGrid(enable); }
    // Saves (true) or restores (false) the open state of the categories under the root.
    void PersistCategoryStates(bool save) { m_model.PersistCategoryStates(save); }
    // A read-only grid gives no row a way to edit it and ignores changes; set it before attaching.
    void SetReadOnly(bool readOnly) { m_model.SetReadOnly(readOnly); }
    bool IsReadOnly() const { return m_model.IsReadOnly(); }
    panels::SettingsGridModel& Model() { return m_model; }

    // An edit still open in a row is written into its value (and so into the parameter) now, as leaving the
    // row would do: a dialog calls it before its OK reads the settings.
    void CommitEdit();

    // The control's row of a grid row, and back; the end iterator and an invalid row when there is none.
    TGXDeepIterator IteratorOf(panels::GridRow row) const;
    panels::GridRow RowOf(const TGXDeepIterator& position) const;
    // The first row of the id, depth first.
    panels::GridRow FindRow(int id) const;

    // The control's notifications.
    void OnPropertyExpanded(TGXDeepIterator row, bool expanded) override;
    void OnPropertyChanged(TGXDeepIterator row) override;
    bool OnPropertyButtonClicked(TGXDeepIterator row) override;

    // panels::IGridBuilder
    void Clear() override;
    panels::GridRow AddRootCategory(int id, const CString& caption) override;
    panels::GridRow AddSubCategory(panels::GridRow parent, int id, const CString& caption) override;
    panels::GridRow AddProperty(panels::GridRow parent, int id, const CString& caption, panels::RowValue value) override;
    void SetFeel(panels::GridRow row, panels::RowFeel feel) override;
    void ShowState(panels::GridRow row, const panels::RowState& state) override;
    void EnableRow(panels::GridRow row, bool enable) override;
    void SetExpanded(panels::GridRow row, bool expanded) override;
    bool IsExpanded(panels::GridRow row) const override;
    // Widens the label column to the longest visible caption, as far as the values keep their room.
    void AdjustLabelColumn() override;
    std::vector<panels::GridRow> Rows() const override;
    std::vector<panels::GridRow> Children(panels::GridRow row) const override;
    int RowId(panels::GridRow row) const override;
    int RowUserData(panels::GridRow row) const override;
    CString RowCaption(panels::GridRow row) const override;
    CString RowText(panels::GridRow row) const override;
    COLORREF RowColour(panels::GridRow row) const override;
    void SetRowText(panels::GridRow row, const CString& text) override;
    void SetRowColour(panels::GridRow row, COLORREF colour) override;

private:
    // What the grid knows of a row besides the control's item: where it stands, and the two flags whose
    // conjunction (with every ancestor's own flag) decides whether it is usable.
    struct RowRecord {
        TGXDeepIterator position;
        std::intptr_t parent = -1;
        bool ownEnabled = true;    // EnableRow: a category's switch over its subtree
        bool stateEnabled = true;  // ShowState: the parameter's own state
    };

    TGXGridWnd& Grid() const;
    panels::GridRow Remember(const TGXDeepIterator& position, std::intptr_t parent);
    TGXPropertyItem* Item(panels::GridRow row) const;
    const RowRecord* Record(panels::GridRow row) const;
    bool IsUsable(std::intptr_t handle) const;
    bool IsInSubtree(std::intptr_t handle, std::intptr_t ancestor) const;
    // Gives the control the usable state of the row and of every row under it.
    void ApplyEnabled(std::intptr_t from);
    void ShowChoices(TGXPropertyItem& item, const panels::RowState& state);

    panels::SettingsGridModel m_model{*this};
    std::vector<RowRecord> m_rows;
    std::unordered_map<const TGXPropertyItem*, std::intptr_t> m_handles;
    bool m_clearing = false;
};

// The grid of a document's saved settings: it shows them and changes nothing.
class CSettingsGridLight : public CSettingsGrid {
public:
    CSettingsGridLight() { SetReadOnly(true); }
    void OnPropertyChanged(TGXDeepIterator) override {}
};
