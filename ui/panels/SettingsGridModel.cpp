/*
 * Decides which rows a settings grid shows and what an edit does to the settings, while the
 * builder does the drawing. A layout run by AttachSettings calls back into the model to add
 * categories and parameters, and each parameter's view fills its row. A committed edit takes the
 * opposite path, from row to parameter to view, and then all parameter rows are refreshed. The
 * settings are only pointed to and must outlive their attachment.
 */
#include "ui/panels/SettingsGridModel.h"

#include "engine/settings/SettingsBase.h"
#include "ui/panels/GridLayouts.h"
#include "ui/panels/ParameterViews.h"

namespace panels {

SettingsGridModel::SettingsGridModel(IGridBuilder& builder, fw::IProfile* profile)
    : m_builder(builder), m_profile(profile)
{
}

void SettingsGridModel::AttachSettings(CSettingsBase* settings, const IGridLayout* layout)
{
    if (!settings) {
        // The open states are read from the rows themselves, so they have to be saved before the
        // grid is emptied.
        PersistCategoryStates(true);
        m_settings = nullptr;
        m_builder.Clear();
        return;
    }
    // Must be set before the layout runs, because AddParameterItem looks up each id in these
    // settings.
    m_settings = settings;
    m_builder.Clear();
    if (layout)
        layout->Build(*this);
    // Restoring comes before the fit, since opening or closing categories changes which captions
    // are visible and so how wide the column must be.
    PersistCategoryStates(false);
    m_builder.AdjustLabelColumn();
}

void SettingsGridModel::SetSettings(CSettingsBase* settings)
{
    m_settings = settings;
    m_builder.Clear();
}

GridRow SettingsGridModel::AddRootCategory(int id, const CString& caption)
{
    return m_builder.AddRootCategory(id, caption);
}

GridRow SettingsGridModel::AddSubCategory(GridRow parent, int id, const CString& caption)
{
    return m_builder.AddSubCategory(parent, id, caption);
}

GridRow SettingsGridModel::AddCategory(GridRow parent, int id, const CString& caption)
{
    const GridRow category = m_builder.AddSubCategory(parent, id, caption);
    // Unlike AddSubCategory, this applies the stored state at once, so it also covers a category
    // that does not sit directly under the first root.
    if (category.IsValid())
        RestoreCategoryState(parent, category);
    return category;
}

GridRow SettingsGridModel::AddParameterItem(int id, GridRow parent)
{
    CParameter* parameter = m_settings ? m_settings->GetParameter(id) : nullptr;
    const CParameterView* view = parameter ? GetParameterView(parameter->GetType()) : nullptr;
    // An id the settings do not have, or a type without a view, adds no row, so a layout may name
    // it without checking.
    return view ? view->AddItem(*this, parent, *parameter) : GridRow{};
}

GridRow SettingsGridModel::AddTextRow(GridRow parent, int id, const CString& caption, const CString& text,
                                      bool editable)
{
    const GridRow row = m_builder.AddProperty(parent, id, caption, RowValue::Text);
    if (!row.IsValid())
        return row;
    m_builder.SetRowText(row, text);
    if (editable)
        m_builder.SetFeel(row, RowFeel::Edit);
    return row;
}

CParameter* SettingsGridModel::ParameterOfRow(GridRow row) const
{
    // A parameter row carries its id as user data too; the document's information rows share ids with
    // parameters (1, 2, 3) but are no parameter's.
    const int id = m_builder.RowId(row);
    return m_settings && m_builder.RowUserData(row) == id ? m_settings->GetParameter(id) : nullptr;
}

void SettingsGridModel::RefreshItems()
{
    for (GridRow row : m_builder.Rows()) {
        const CParameter* parameter = ParameterOfRow(row);
        if (const CParameterView* view = parameter ? GetParameterView(parameter->GetType()) : nullptr)
            view->RefreshItem(*this, row, *parameter);
    }
}

void SettingsGridModel::EnableSettingsGrid(bool enable)
{
    const GridRow root = FindRow(kSettingsRootId);
    if (root.IsValid())
        m_builder.EnableRow(root, enable);
    // Rows are brought up to date only on enabling; a grid being greyed keeps what it shows.
    if (enable)
        RefreshItems();
}

void SettingsGridModel::EnableGrid(bool enable)
{
    if (!enable)
        PersistCategoryStates(true);
    EnableSettingsGrid(enable);
}

void SettingsGridModel::PersistCategoryStates(bool save)
{
    const std::vector<GridRow> rows = m_builder.Rows();
    if (rows.empty())
        return;
    // Rows come depth first, so the first one is the first root; only its direct children are
    // saved or restored.
    const GridRow root = rows.front();
    for (GridRow category : m_builder.Children(root)) {
        // Children with an id of zero or more are skipped, so only negative ids have an open state
        // here.
        if (m_builder.RowId(category) >= 0)
            continue;
        if (save) {
            const bool expanded = m_builder.IsExpanded(category);
            Profile().WriteString(kCategoryStateSection, CategoryStateName(root, category), expanded ? L"1" : L"0");
        } else {
            RestoreCategoryState(root, category);
        }
    }
}

void SettingsGridModel::OnPropertyExpanded(GridRow, bool)
{
    m_builder.AdjustLabelColumn();
}

void SettingsGridModel::OnPropertyChanged(GridRow row)
{
    if (m_readOnly)
        return;
    CParameter* parameter = ParameterOfRow(row);
    const CParameterView* view = parameter ? GetParameterView(parameter->GetType()) : nullptr;
    if (!view)
        return;
    // One edit can change what other parameters hold or allow, so every row is refreshed after the
    // value went in, not just the edited one.
    view->ApplyValue(*this, row, *parameter);
    RefreshItems();
}

bool SettingsGridModel::OnPropertyButtonClicked(GridRow row)
{
    if (m_readOnly)
        return false;
    CParameter* parameter = ParameterOfRow(row);
    const CParameterView* view = parameter ? GetParameterView(parameter->GetType()) : nullptr;
    // False tells the control that the click was not handled, which is also the answer for a row
    // without a parameter view.
    return view && view->OnButtonClicked(*this, row, *parameter);
}

fw::IProfile& SettingsGridModel::Profile() const
{
    return m_profile ? *m_profile : fw::AppProfile();
}

CString SettingsGridModel::CategoryStateName(GridRow parent, GridRow category) const
{
    // Captions Trigger and Level give Trigger-Level-Category. The name is built from what is
    // displayed, so changing a caption loses the state saved under the old one.
    return m_builder.RowCaption(parent) + L"-" + m_builder.RowCaption(category) + L"-Category";
}

void SettingsGridModel::RestoreCategoryState(GridRow parent, GridRow category)
{
    const CString stored = Profile().GetString(kCategoryStateSection, CategoryStateName(parent, category));
    // Only the stored text 0 closes the category; any other text opens it.
    m_builder.SetExpanded(category, stored != L"0");
}

GridRow SettingsGridModel::FindRow(int id) const
{
    for (GridRow row : m_builder.Rows()) {
        if (m_builder.RowId(row) == id)
            return row;
    }
    return {};
}

}
