/*
 * Holds the work behind the option and property dialogs. A session copies the settings before the
 * grid can edit them, so Cancel can restore that copy whatever SetDefaults or the user changed;
 * Close comes last and detaches the grid. The two free functions serve the document properties.
 */
#include "ui/dialogs/OptionsSession.h"

#include <algorithm>
#include <vector>

#include "engine/documents/CDocBase.h"
#include "engine/settings/SettingsBase.h"
#include "engine/settings/TextConversion.h"
#include "ui/panels/GridLayouts.h"
#include "ui/panels/SettingsGridModel.h"

namespace dialogs {

OptionsSession::OptionsSession(CSettingsBase& settings, const IGridLayout& layout, panels::SettingsGridModel& grid)
    : m_settings(settings), m_layout(layout), m_grid(grid), m_opened(settings)
{
    m_grid.AttachSettings(&m_settings, &m_layout);
}

void OptionsSession::SetDefaults()
{
    panels::IGridBuilder& builder = m_grid.Builder();
    for (panels::GridRow row : builder.Rows()) {
        // Rows without a parameter of their own are skipped.
        if (CParameter* parameter = m_settings.GetParameter(builder.RowId(row)))
            parameter->ResetToDefault();
    }
    // Attaching the same settings again rebuilds the rows, so that they show the defaults.
    m_grid.AttachSettings(&m_settings, &m_layout);
}

void OptionsSession::Cancel()
{
    m_opened.Restore(m_settings);
}

void OptionsSession::Close()
{
    m_grid.AttachSettings(nullptr, nullptr);
}

CString HeaderTextForDisplay(const std::string& header)
{
    CString text = AnsiToCString(header);
    // For example, "a\r\nb\n" first becomes "a\nb\n" and then "a\r\nb\r\n".
    text.Replace(L"\r\n", L"\n");  // a line that ends in both already gets no second return
    text.Replace(L"\n", L"\r\n");
    return text;
}

bool CommitComment(CDocBase& document, const std::string& openedComment, const panels::IGridBuilder& grid)
{
    const std::vector<panels::GridRow> rows = grid.Rows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](panels::GridRow r) { return grid.RowId(r) == panels::kCommentRowId; });
    if (row == rows.end())
        return false;
    const std::string comment = CStringToAnsi(grid.RowText(*row));
    // An unchanged comment must not mark the document as modified.
    if (comment == openedComment)
        return false;
    document.SetComment(comment);
    document.SetModifiedFlag(true);
    return true;
}

}
