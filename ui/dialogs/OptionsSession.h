#pragma once
// What the option dialogs and the document properties do with their grid, without their windows. An option
// dialog edits the global settings in place: Cancel puts back every value changed while it was open, "Set
// defaults" included, into the same parameter objects (the graphs' render threads read them meanwhile). The
// properties dialog shows a document read-only and takes only its comment.
#include <string>

#include "framework/core/CString.h"
#include "ui/panels/SettingsSnapshot.h"

class CDocBase;
class CSettingsBase;
class IGridLayout;

namespace panels {
class IGridBuilder;
class SettingsGridModel;
}

namespace dialogs {

class OptionsSession {
public:
    // Notes the settings and shows them in the grid through the layout; none of them is owned.
    OptionsSession(CSettingsBase& settings, const IGridLayout& layout, panels::SettingsGridModel& grid);

    // Every row's parameter back to its default; then the grid is built again.
    void SetDefaults();
    // Every value as it was when the dialog opened.
    void Cancel();
    // The dialog goes away, after OK or Cancel: the grid saves its category states and lets go.
    void Close();

private:
    CSettingsBase& m_settings;
    const IGridLayout& m_layout;
    panels::SettingsGridModel& m_grid;
    panels::SettingsSnapshot m_opened;
};

// A legacy file's header as a multi-line edit box shows it: every line feed becomes a carriage return and a
// line feed.
CString HeaderTextForDisplay(const std::string& header);
// The comment row's text on OK: a comment that differs from the one the dialog opened with becomes the
// document's and marks it modified (true). A grid without the comment row stores nothing.
bool CommitComment(CDocBase& document, const std::string& openedComment, const panels::IGridBuilder& grid);

}
