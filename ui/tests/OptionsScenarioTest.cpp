// The option dialogs and the document properties in the running program with the simulated counter, driven
// through their settings grids by real mouse and key messages: Cancel puts every value back, "Set defaults"
// included, OK keeps them across a restart; a document's comment is the one thing its properties change, and
// a file of the old text format shows its header lines instead of settings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/documents/CDocBase.h"
#include "engine/settings/TextConversion.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "framework/win32/tests/WindowTestSupport.h"
#include "propgrid/tests/host/GridUserInput.h"
#include "propgrid/win32/GridWnd.h"
#include "testing/TempFolder.h"
#include "ui/ResourceIds.h"
#include "ui/panels/GridLayouts.h"
#include "ui/panels/SettingsGrid.h"
#include "ui/panels/SettingsGridModel.h"
#include "ui/tests/ProgramScenario.h"

using namespace scenario;

namespace {

CZelvaneIIIApp& theApp = App();

std::string SettingText(int id)
{
    const CParameter* parameter = g_settings.GetParameter(id);
    return parameter ? parameter->GetDisplayText() : std::string("(none)");
}

CString WindowText(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

CSettingsGrid* GridOf(HWND dialog, int id)
{
    return dynamic_cast<CSettingsGrid*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id)));
}

// Clicks the value of the row with the id, as the mouse does: the editor it opened, or null.
CWnd* OpenEditor(CSettingsGrid& grid, int id)
{
    TGXGridWnd& window = *grid.GetGridWindow();
    const TGXDeepIterator row = grid.IteratorOf(grid.FindRow(id));
    window.EnsureVisible(row);
    gridtest::SendValueClick(window, row);
    PumpUntil([&] { return window.GetShownEditor() && window.GetShownEditor()->IsWindowVisible(); }, 3000);
    return window.GetShownEditor();
}

// What the user does to one row: types a text and presses Enter, or presses a key on the row's closed list.
struct RowChange {
    int id;
    const wchar_t* typed;
    UINT key;
};

// The row shows the new value once the grid has taken it (and, for a parameter, once the parameter has).
void Change(CSettingsGrid& grid, const RowChange& change)
{
    CWnd* editor = OpenEditor(grid, change.id);
    ASSERT_NE(editor, nullptr) << "row " << change.id;
    const CString before = grid.RowText(grid.FindRow(change.id));
    if (change.typed)
        gridtest::PostTypedOver(editor->m_hWnd, change.typed);
    else
        ::PostMessageW(editor->m_hWnd, WM_KEYDOWN, change.key, 1);
    EXPECT_TRUE(PumpUntil([&] { return grid.RowText(grid.FindRow(change.id)) != before; }, 3000))
        << "row " << change.id << " kept " << CStringToAnsi(before);
}

// One option dialog: the command that opens it, its caption and three rows a user changes.
struct OptionsPage {
    const wchar_t* name;
    UINT command;
    const wchar_t* caption;
    RowChange changes[3];
};

const OptionsPage kPages[] = {
    {L"calculation", ID_CALCULATE_OPTIONS, L"Calculations options",
     {{SmoothWindow, L"50", 0}, {HistogramBins, L"200", 0}, {StepDensity, L"20", 0}}},
    {L"graph", ID_GRAPH_OPTIONS, L"Graph options",
     {{GraphLineStyle, nullptr, VK_END}, {GraphMarkerStyle, nullptr, VK_END}, {GraphShowGrid, nullptr, VK_HOME}}},
};

std::vector<std::string> Texts(const OptionsPage& page)
{
    std::vector<std::string> texts;
    for (const RowChange& change : page.changes)
        texts.push_back(SettingText(change.id));
    return texts;
}

std::vector<std::string> DefaultTexts(const OptionsPage& page)
{
    CZelvaneIIISettings fresh;
    fresh.DefineSettings();
    std::vector<std::string> texts;
    for (const RowChange& change : page.changes)
        texts.push_back(fresh.GetParameter(change.id)->GetDisplayText());
    return texts;
}

// Opens the page's dialog with the command and lets act do what the user does in it, then press button.
void RunDialog(CMainFrame* frame, UINT command, const std::function<void(HWND)>& act, int button)
{
    bool shown = false;
    {
        DialogAnswer answer([&](HWND dialog) {
            shown = true;
            act(dialog);
            Press(dialog, button);
        });
        Command(frame, command);
    }
    EXPECT_TRUE(shown) << "command " << command << " opened no dialog";
}

// A single-shot measurement of the simulated counter, ended in its open document.
CDocBase* Measure(CMainFrame* frame)
{
    Command(frame, ID_ACQUIRE_START);
    EXPECT_TRUE(PumpUntil(
        [] {
            CDocBase* document = OnlyDocument();
            return document && document->HasData() && !document->IsBusy() && !GetMainFrame()->IsBusy();
        },
        60000));
    return OnlyDocument();
}

TEST_F(ProgramScenario, OptionDialogsPutBackWhatIsCancelledAndKeepWhatIsConfirmedAfterARestart)
{
    CMainFrame* frame = StartDemo();
    ASSERT_NE(frame, nullptr);
    // The graph options belong to a graph: a measurement gives one.
    ASSERT_NE(Measure(frame), nullptr);
    ExpectMenuStates(frame, {{ID_CALCULATE_OPTIONS, true}, {ID_GRAPH_OPTIONS, true}}, "a graph open");

    std::vector<std::vector<std::string>> confirmed;
    for (const OptionsPage& page : kPages) {
        SCOPED_TRACE(CStringToAnsi(page.name));
        const std::vector<std::string> opening = Texts(page);
        auto changeAll = [&](HWND dialog) {
            CSettingsGrid* grid = GridOf(dialog, IDC_OPTIONS_GRID);
            ASSERT_NE(grid, nullptr);
            for (const RowChange& change : page.changes)
                Change(*grid, change);
        };

        // Three values changed, then Cancel: all three as they were.
        CString caption;
        std::vector<std::string> changed;
        RunDialog(frame, page.command, [&](HWND dialog) {
            caption = WindowText(dialog);
            changeAll(dialog);
            changed = Texts(page);
            Shot(dialog, (CString(L"zelvane-options-") + page.name).GetString());
        }, IDCANCEL);
        EXPECT_EQ(caption, CString(page.caption));
        for (size_t i = 0; i < changed.size(); ++i)
            EXPECT_NE(changed[i], opening[i]) << "row " << page.changes[i].id << " did not change";
        EXPECT_EQ(Texts(page), opening);

        // Changed again and confirmed: they stay.
        RunDialog(frame, page.command, changeAll, IDOK);
        EXPECT_EQ(Texts(page), changed);

        // "Set defaults" shows the defaults at once; Cancel brings back what the dialog opened with.
        std::vector<std::string> inDialog;
        RunDialog(frame, page.command, [&](HWND dialog) {
            Press(dialog, IDC_OPTIONS_SET_DEFAULTS);
            PumpUntil([&] { return Texts(page) == DefaultTexts(page); }, 3000);
            inDialog = Texts(page);
        }, IDCANCEL);
        EXPECT_EQ(inDialog, DefaultTexts(page));
        EXPECT_EQ(Texts(page), changed);
        confirmed.push_back(changed);
    }

    ShutDown();
    ASSERT_NE(StartDemo(), nullptr);
    for (size_t i = 0; i < std::size(kPages); ++i)
        EXPECT_EQ(Texts(kPages[i]), confirmed[i]) << CStringToAnsi(kPages[i].name) << " after the restart";
    ShutDown();
}

TEST_F(ProgramScenario, DocumentPropertiesTakeOnlyAChangedCommentAndShowALegacyHeader)
{
    CMainFrame* frame = StartDemo();
    ASSERT_NE(frame, nullptr);
    CDocBase* captured = Measure(frame);
    ASSERT_NE(captured, nullptr);
    captured->SetModifiedFlag(false);  // as after a save
    const std::string comment = captured->GetComment();

    // OK without a change leaves the document as it was.
    bool infoShown = false;
    bool settingsShown = false;
    RunDialog(frame, ID_FILE_PROPERTIES, [&](HWND dialog) {
        CSettingsGrid* grid = GridOf(dialog, IDC_DOC_PROPERTIES_GRID);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(WindowText(dialog), CString(L"Data properties"));
        EXPECT_TRUE(grid->IsWindowVisible());
        EXPECT_TRUE(grid->IsReadOnly());
        infoShown = grid->FindRow(panels::kDocumentInfoRootId).IsValid();
        settingsShown = grid->FindRow(panels::kSettingsRootId).IsValid();
        Shot(dialog, L"zelvane-document-properties");
    }, IDOK);
    EXPECT_TRUE(infoShown);
    EXPECT_TRUE(settingsShown);
    EXPECT_FALSE(captured->IsModified());
    EXPECT_EQ(captured->GetComment(), comment);

    // A changed comment becomes the document's and marks it modified.
    RunDialog(frame, ID_FILE_PROPERTIES, [&](HWND dialog) {
        CSettingsGrid* grid = GridOf(dialog, IDC_DOC_PROPERTIES_GRID);
        ASSERT_NE(grid, nullptr);
        Change(*grid, {panels::kCommentRowId, L"bench 7, cable B", 0});
        Shot(dialog, L"zelvane-document-properties-comment");
    }, IDOK);
    EXPECT_TRUE(captured->IsModified());
    EXPECT_EQ(captured->GetComment(), "bench 7, cable B");

    // A file of the old text format: its header lines, one a line, read-only, in place of the grid.
    TempFolder folder;
    const CString legacy = folder.PathOf(std::wstring(L"bench.ssd"));
    TempFolder::WriteBytes(legacy, "# bench A\n# gate 1 ms\n0.001 12.5\n0.002 12.75\n");
    ASSERT_NE(theApp.OpenDocumentFile(legacy), nullptr);
    CString header;
    bool gridHidden = false;
    bool readOnly = false;
    RunDialog(frame, ID_FILE_PROPERTIES, [&](HWND dialog) {
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            wchar_t className[32] = {};
            ::GetClassNameW(child, className, 32);
            if (::IsWindowVisible(child) && ::GetDlgCtrlID(child) == IDC_DOC_PROPERTIES_GRID &&
                CString(className).CompareNoCase(L"Edit") == 0) {
                header = WindowText(child);
                readOnly = (::GetWindowLongPtrW(child, GWL_STYLE) & ES_READONLY) != 0;
            }
        }
        CSettingsGrid* grid = GridOf(dialog, IDC_DOC_PROPERTIES_GRID);
        gridHidden = grid && !grid->IsWindowVisible();
        Shot(dialog, L"zelvane-document-properties-legacy");
    }, IDOK);
    EXPECT_EQ(header, CString(L"bench A\r\ngate 1 ms\r\n"));
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(gridHidden);
    ShutDown();
}

}
