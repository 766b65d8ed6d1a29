// The axis-range dialog as the program opens it from a graph view's command, driven through real messages
// while it runs modally: a click on a check box, keys typed into a row's editor, the OK and Cancel buttons; and
// what the graph shows afterwards. Screenshots of both grids land in the build tree.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>

#include "engine/appservices/AppServices.h"
#include "engine/data/IData.h"
#include "engine/documents/CDocBase.h"
#include "engine/documents/CaptureResults.h"
#include "engine/documents/CaptureSettingsSource.h"
#include "engine/documents/DocumentFactory.h"
#include "engine/settings/LangStrings.h"
#include "engine/settings/TextConversion.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "framework/win32/tests/Screenshot.h"
#include "framework/win32/tests/WindowTestSupport.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/tests/host/GridUserInput.h"
#include "propgrid/tests/host/PreTranslatingPump.h"
#include "propgrid/win32/InPlaceEdit.h"
#include "testing/RecordingGUI.h"
#include "ui/ResourceIds.h"
#include "ui/dialogs/AxisRangeDlg.h"
#include "ui/graphs/ModeGraphWnds.h"
#include "ui/graphs/tests/ViewTestSupport.h"

using namespace dialogs;
using testing_support::PumpMessages;

void PrintTo(const CString& text, std::ostream* out) { *out << '"' << CStringToAnsi(text) << '"'; }

namespace {

// The modulation-domain capture leaves its rate.
class MdaResults final : public ICaptureResults {
public:
    std::optional<double> GetMdaRate() const override { return 50.0; }
};
const MdaResults g_results;

// The window the views stand in.
CWnd* g_host = nullptr;

class Environment : public ::testing::Environment {
    void SetUp() override
    {
        ASSERT_TRUE(LoadLanguage("English"));
        g_settings.DefineSettings();
        SetCaptureResultsSource([]() -> const ICaptureResults* { return &g_results; });
        SetCaptureSettingsSource([]() -> const CCaptureSettings* { return &graphs::testing::CaptureSettings(); });
        g_host = new CWnd;
        g_host->CreateEx(0, CWnd::RegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr), L"Graph view",
                         WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 200, 200, nullptr, nullptr);
        testing_support::SetClientSize(*g_host, 640, 440);
    }
    void TearDown() override
    {
        g_host->DestroyWindow();
        delete g_host;
    }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

// A user's hand on the open dialog. What it does is served as the dialog's own loop serves it, through the
// windows' pre-translation (the grid's editor sees Enter before the dialog does).
class DialogHand {
public:
    explicit DialogHand(HWND dialog)
        : m_dialog(dialog),
          m_control(dynamic_cast<CAxisRangeCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDC_AXIS_RANGE_GRID)))),
          m_grid(*m_control->GetGridWindow())
    {
    }

    CAxisRangeCtrl& Control() { return *m_control; }
    TGXDeepIterator Row(int id) { return m_grid.FindItem(id); }
    CString Caption(int id) { return (*Row(id))->GetName(); }
    CString Text(int id) { return (*Row(id))->GetValue()->GetStringValue(nullptr); }
    bool Enabled(int id) { return (*Row(id))->IsEnabled(); }
    // What rows show: their captions, or their values.
    struct RowShows {
        int id;
        const wchar_t* text;
    };
    void ExpectCaptions(std::initializer_list<RowShows> rows)
    {
        for (const RowShows& row : rows)
            EXPECT_EQ(Caption(row.id), row.text) << "row " << row.id;
    }
    void ExpectTexts(std::initializer_list<RowShows> rows)
    {
        for (const RowShows& row : rows)
            EXPECT_EQ(Text(row.id), row.text) << "row " << row.id;
    }

    // A click on the row's check box (the press reaches the box that the grid shows under it).
    void ClickCheckBox(int id) { ClickValue(id); }
    // Types text over the row's value, committed with Enter unless told otherwise.
    void Type(int id, const wchar_t* text, bool enter = true)
    {
        ClickValue(id);
        TGXInPlaceEditCtrl* edit = gridtest::FocusedEdit();
        ASSERT_NE(edit, nullptr) << "no editor on row " << id;
        gridtest::PostTypedOver(edit->m_hWnd, text, enter);
        PumpPreTranslating();
    }
    void ClickButton(int id)
    {
        HWND button = ::GetDlgItem(m_dialog, id);
        ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    void Picture(const wchar_t* name)
    {
        m_grid.SelectIterItem(m_grid.vend());
        ::RedrawWindow(m_dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPreTranslating();
        EXPECT_FALSE(SaveScreenshot(m_dialog, name).IsEmpty());
    }

private:
    void ClickValue(int id)
    {
        gridtest::SendValueClick(m_grid, Row(id));
        PumpPreTranslating();
    }

    HWND m_dialog;
    CAxisRangeCtrl* m_control;
    TGXGridWnd& m_grid;
};

// A document of the type in its view, with the program's dialogs lent to the views; the state the dialog
// edited is kept for the test to read.
class AxisRangeDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        GraphViewServices services;
        services.editAxisRange = [this](CWnd* parent, CGraphViewState& state) {
            edited = &state;
            return CAxisRangeDlg::EditState(parent, state);
        };
        services.editMdaAxisRange = [this](CWnd* parent, CGraphViewState& state, double& timeBase) {
            edited = &state;
            editedTimeBase = &timeBase;
            return CAxisRangeDlg::EditMdaState(parent, state, timeBase);
        };
        SetGraphViewServices(services);
    }
    void TearDown() override
    {
        if (view && view->m_hWnd)
            view->DestroyWindow();  // the view deletes itself
        doc.reset();
        SetGraphViewServices({});
        SetGUI(nullptr);
    }

    void Open(int docType, const char* unitY)
    {
        SetGUI(&gui);
        doc = CreateDocumentOfType(docType);
        ASSERT_TRUE(doc);
        doc->m_bAutoDelete = false;
        doc->SetTitle(L"Axis range");
        doc->OnMeasurementStart();
        for (int i = 0; i < 400; ++i)
            doc->GetData()->Add(10e6 + 3 * std::sin(i * 0.05), i * 1e-3);
        doc->GetData()->SetUnitX("s");
        doc->GetData()->SetUnitY(unitY);
        view = graphs::testing::ShowInView(*doc, docType, *g_host, CRect(0, 0, 640, 440));
        ASSERT_TRUE(view);
        std::thread worker([this] { doc->OnMeasurementEnd(); });  // as a capture ends
        worker.join();
        WaitForPicture();
    }
    void WaitForPicture() { ASSERT_TRUE(graphs::testing::WaitForPicture(*view)); }
    CGraphViewState Shown() const
    {
        CGraphViewState state;
        view->GetGraph()->GetViewState(state);
        return state;
    }
    // Runs the axis-range command of the view with the hand's script inside the dialog, once it is up.
    void EditAxisRange(std::function<void(DialogHand&)> script)
    {
        testing_support::DialogAnswer answer([script](HWND dialog) {
            DialogHand hand(dialog);
            script(hand);
        });
        view->SendMessage(WM_COMMAND, ID_GRAPH_AXIS_RANGE);
        ASSERT_TRUE(testing_support::DialogAnswer::Answered()) << "the dialog never opened";
    }

    RecordingGUI gui;
    std::unique_ptr<CDocBase> doc;
    CGraphView* view = nullptr;
    CGraphViewState* edited = nullptr;
    double* editedTimeBase = nullptr;
};

TEST_F(AxisRangeDialog, RowsCommitsAndSnapBackAndOkAppliesTheRangeToTheGraph)
{
    Open(DocTypeSingleShot, "Hz");
    const CGraphViewState before = Shown();
    ASSERT_TRUE(before.autoX);
    ASSERT_GT(before.xMax, 0.3);
    EditAxisRange([&](DialogHand& hand) {
        hand.ExpectCaptions({{AxisRowXCategory, L"X axis"}, {AxisRowAutoY, L"Automatic"}, {AxisRowYMax, L"Maximum"}});
        hand.ExpectTexts({{AxisRowXMin, L"0 s"}});
        hand.Picture(L"dialogs-axisrange");

        // Automatic x greys its minimum and maximum; a click on its box clears it and they can be edited.
        EXPECT_FALSE(hand.Enabled(AxisRowXMin));
        EXPECT_FALSE(hand.Enabled(AxisRowXMax));
        hand.ClickCheckBox(AxisRowAutoX);
        EXPECT_FALSE(edited->autoX);
        EXPECT_TRUE(hand.Enabled(AxisRowXMin));
        EXPECT_TRUE(hand.Enabled(AxisRowXMax));
        EXPECT_FALSE(hand.Enabled(AxisRowYMin));  // the y axis keeps its own box

        // A minimum with a prefix before the unit is stored scaled, and the row keeps the typed text.
        hand.Type(AxisRowXMin, L"50 ms");
        EXPECT_DOUBLE_EQ(edited->xMin, 0.05);
        EXPECT_EQ(hand.Text(AxisRowXMin), L"50 ms");
        // A maximum below the minimum, or no number at all, is refused; the row shows the value again.
        const CString maximum = hand.Text(AxisRowXMax);
        for (const wchar_t* refused : {L"20 ms", L"50 ms", L"fast", L"1e308 k"}) {
            hand.Type(AxisRowXMax, refused);
            EXPECT_DOUBLE_EQ(edited->xMax, before.xMax) << CStringToAnsi(refused);
            EXPECT_EQ(hand.Text(AxisRowXMax), maximum);
        }
        hand.Type(AxisRowXMax, L"0.3");
        EXPECT_DOUBLE_EQ(edited->xMax, 0.3);

        // The y axis: the last entry is still in its editor when OK comes from the keyboard.
        hand.ClickCheckBox(AxisRowAutoY);
        hand.Type(AxisRowYMax, L"10.000005 MHz", false);
        hand.Picture(L"dialogs-axisrange-edited");
        ::SendMessageW(::GetParent(hand.Control().m_hWnd), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    const CGraphViewState after = Shown();
    EXPECT_FALSE(after.autoX);
    EXPECT_DOUBLE_EQ(after.xMin, 0.05);
    EXPECT_DOUBLE_EQ(after.xMax, 0.3);
    EXPECT_FALSE(after.autoY);
    EXPECT_DOUBLE_EQ(after.yMax, 10.000005e6);
    // The graph draws the samples of the new x range only.
    WaitForPicture();
    EXPECT_EQ(view->GetGraph()->GetFirstVisibleIndex(), 50u);
    EXPECT_EQ(view->GetGraph()->GetLastVisibleIndex(), 300u);
    EXPECT_FALSE(SaveScreenshot(g_host->m_hWnd, L"dialogs-axisrange-applied").IsEmpty());
}

TEST_F(AxisRangeDialog, CancelLeavesTheGraphAsItWas)
{
    Open(DocTypeSingleShot, "Hz");
    const CGraphViewState before = Shown();
    EditAxisRange([&](DialogHand& hand) {
        hand.ClickCheckBox(AxisRowAutoX);
        hand.Type(AxisRowXMin, L"0.1");
        EXPECT_DOUBLE_EQ(edited->xMin, 0.1);
        hand.ClickButton(IDCANCEL);
    });
    const CGraphViewState after = Shown();
    EXPECT_TRUE(after.autoX);
    EXPECT_EQ(after.xMin, before.xMin);
    EXPECT_EQ(after.xMax, before.xMax);
    EXPECT_EQ(after.autoY, before.autoY);
}

TEST_F(AxisRangeDialog, ModulationDomainCentreSpanPerDivisionAndTimeBase)
{
    Open(DocTypeMda, "Hz");
    auto& graph = static_cast<CGraphWndMDA&>(*view->GetGraph());
    ASSERT_DOUBLE_EQ(graph.GetTimebase(), 0.04);
    ASSERT_FALSE(Shown().autoY);  // the capture's fixed range
    EditAxisRange([&](DialogHand& hand) {
        hand.ExpectCaptions(
            {{AxisRowTimeBase, L"Time base"}, {AxisRowYMin, L"Y minimum"}, {AxisRowYPerDivision, L"Per division"}});
        hand.ExpectTexts({{AxisRowTimeBase, L"40 ms/div"}, {AxisRowYCentre, L"10 MHz"}, {AxisRowYSpan, L"8 Hz"},
                          {AxisRowYPerDivision, L"800 mHz"}});
        hand.Picture(L"dialogs-axisrange-mda");
        // Automatic x: the time base sets the x range, the limits are greyed.
        EXPECT_TRUE(hand.Enabled(AxisRowTimeBase));
        EXPECT_FALSE(hand.Enabled(AxisRowXMin));
        EXPECT_TRUE(hand.Enabled(AxisRowYSpan));

        // A span keeps the centre and moves both limits; the span row keeps the typed text.
        hand.Type(AxisRowYSpan, L"20 Hz");
        EXPECT_DOUBLE_EQ(edited->yMin, 10e6 - 10);
        EXPECT_DOUBLE_EQ(edited->yMax, 10e6 + 10);
        hand.ExpectTexts({{AxisRowYSpan, L"20 Hz"}, {AxisRowYPerDivision, L"2 Hz"}, {AxisRowYMax, L"10.00001 MHz"}});
        // A per-division value of 0 or below is refused.
        for (const wchar_t* refused : {L"0", L"-1 Hz"}) {
            hand.Type(AxisRowYPerDivision, refused);
            EXPECT_EQ(hand.Text(AxisRowYPerDivision), L"2 Hz") << CStringToAnsi(refused);
            EXPECT_DOUBLE_EQ(edited->yMax - edited->yMin, 20);
        }
        hand.Type(AxisRowYCentre, L"10.00001 MHz");
        EXPECT_DOUBLE_EQ(edited->yMin, 10.00001e6 - 10);
        hand.Type(AxisRowTimeBase, L"-5 ms/div");
        EXPECT_EQ(hand.Text(AxisRowTimeBase), L"40 ms/div");
        hand.Type(AxisRowTimeBase, L"20 ms/div");
        EXPECT_DOUBLE_EQ(*editedTimeBase, 0.02);
        hand.ClickButton(IDOK);
    });
    EXPECT_DOUBLE_EQ(graph.GetTimebase(), 0.02);
    const CGraphViewState after = Shown();
    EXPECT_NEAR(after.yMin, 10.00001e6 - 10, 1e-6);
    EXPECT_NEAR(after.yMax, 10.00001e6 + 10, 1e-6);
    EXPECT_NEAR(after.xMax - after.xMin, 10 * 0.02, 1e-12);

    // Without automatic x the time base is greyed, and the limits typed are the graph's x range.
    EditAxisRange([&](DialogHand& hand) {
        hand.ClickCheckBox(AxisRowAutoX);
        EXPECT_FALSE(hand.Enabled(AxisRowTimeBase));
        hand.Type(AxisRowXMin, L"50 ms");
        hand.Type(AxisRowXMax, L"100 ms");
        hand.ClickButton(IDOK);
    });
    const CGraphViewState fixed = Shown();
    EXPECT_FALSE(fixed.autoX);
    EXPECT_DOUBLE_EQ(fixed.xMin, 0.05);
    EXPECT_DOUBLE_EQ(fixed.xMax, 0.1);
}

}
