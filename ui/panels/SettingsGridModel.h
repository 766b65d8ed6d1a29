#pragma once
// The settings grid without its window: the rows of one parameter set, built by a grid layout through the
// parameter views, re-read after every edit, greyed by the set's rules, with the open categories remembered
// in the profile. The property-grid control that shows it implements IGridBuilder and passes its
// notifications (a row expanded, changed, its button clicked) on to it.
#include <functional>

#include "framework/core/CString.h"
#include "framework/core/Profile.h"
#include "ui/panels/GridBuilder.h"

class CParameter;
class CSettingsBase;
class IGridLayout;

namespace panels {

// Profile section of the saved category states.
inline constexpr const wchar_t* kCategoryStateSection = L"SidePanel";
// The id of the root category of every capture-mode layout: the subtree the side panel greys while a
// capture runs.
inline constexpr int kSettingsRootId = -100;

class SettingsGridModel {
public:
    // Asks for a colour, starting from the one given; false when the user cancelled.
    using ColourChooser = std::function<bool(COLORREF& colour)>;

    // The builder and the profile (the application's when null) are not owned.
    explicit SettingsGridModel(IGridBuilder& builder, fw::IProfile* profile = nullptr);

    // A read-only grid gives no row a feel and ignores every change (the document properties).
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsReadOnly() const { return m_readOnly; }
    void SetColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }
    IGridBuilder& Builder() const { return m_builder; }

    // With settings: clear, let the layout build the rows, restore the saved category states, fit the label
    // column. With null: save the category states, detach and clear.
    void AttachSettings(CSettingsBase* settings, const IGridLayout* layout);
    // Attaches without building and clears (before a layout's information section is built).
    void SetSettings(CSettingsBase* settings);
    CSettingsBase* GetSettings() const { return m_settings; }

    GridRow AddRootCategory(int id, const CString& caption);
    // A sub-category that keeps no saved state.
    GridRow AddSubCategory(GridRow parent, int id, const CString& caption);
    // A sub-category built open unless the profile holds "0" for it.
    GridRow AddCategory(GridRow parent, int id, const CString& caption);
    // The row of the attached settings' parameter, made by its type's view; invalid when the settings do not
    // hold the id or no view shows its type.
    GridRow AddParameterItem(int id, GridRow parent);
    // A text row that is no parameter (document information); an editable one gets the edit feel, also in a
    // read-only grid (the document's comment).
    GridRow AddTextRow(GridRow parent, int id, const CString& caption, const CString& text, bool editable);

    // Every row that names a parameter of the attached settings shows its parameter again.
    void RefreshItems();
    // Greys or un-greys the settings root and its subtree; un-greying re-reads every row, so each parameter's
    // own state shows again.
    void EnableSettingsGrid(bool enable);
    // The side panel's switch while a capture runs: disabling saves the category states first.
    void EnableGrid(bool enable);
    // The open state of each category directly under the first root: saved into, or restored from, the
    // profile. Nested categories are not saved.
    void PersistCategoryStates(bool save);

    // The control's notifications, on the user-interface thread.
    void OnPropertyExpanded(GridRow row, bool expanded);
    // The row's committed value goes into its parameter; then every row is re-read, since one value can
    // change others (the counter's read-back, the rules).
    void OnPropertyChanged(GridRow row);
    // False when the row names no parameter; otherwise what its view does with the click.
    bool OnPropertyButtonClicked(GridRow row);

    // Used by the parameter views.
    bool ChooseColour(COLORREF& colour) const { return m_chooseColour && m_chooseColour(colour); }

private:
    // The profile entry of a category: parent caption, "-", caption, "-Category".
    CString CategoryStateName(GridRow parent, GridRow category) const;
    void RestoreCategoryState(GridRow parent, GridRow category);
    GridRow FindRow(int id) const;
    // The attached settings' parameter that a row shows, or null.
    CParameter* ParameterOfRow(GridRow row) const;
    fw::IProfile& Profile() const;

    IGridBuilder& m_builder;
    fw::IProfile* m_profile;
    CSettingsBase* m_settings = nullptr;
    bool m_readOnly = false;
    ColourChooser m_chooseColour;
};

}
