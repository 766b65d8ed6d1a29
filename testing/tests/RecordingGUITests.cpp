/*
 * Checks that the recording GUI keeps what it is told, both as state that can be read back and as
 * a list of call texts in order. Each test builds its own object, drives it through the setters
 * and compares the state, the call list or both. The last test does so from several threads at
 * once.
 */
#include <gtest/gtest.h>

#include <thread>

#include "testing/RecordingGUI.h"

namespace {

TEST(RecordingGUI, StatusTextIsExpandedOnce)
{
    RecordingGUI gui;
    // The percent sign arrives as an argument, not as format. A second expansion would take "% d"
    // in "100% done" for a conversion.
    gui.SetStatusText("%s", "100% done, %d left");
    EXPECT_EQ(gui.StatusText(), "100% done, %d left");
    gui.SetStatusText("Sample %u of %u", 5u, 10u);
    EXPECT_EQ(gui.StatusText(), "Sample 5 of 10");
    EXPECT_EQ(gui.Calls().back(), "SetStatusText(Sample 5 of 10)");
}

TEST(RecordingGUI, StatusTextIsCutAt511Characters)
{
    RecordingGUI gui;
    const std::string longText(2000, 'x');
    gui.SetStatusText("%s", longText.c_str());
    EXPECT_EQ(gui.StatusText(), std::string(511, 'x'));
}

TEST(RecordingGUI, TableKeepsWhatWasSet)
{
    RecordingGUI gui;
    gui.SetTableSize(2, 3);
    gui.SetCell(1, 2, L"Mean", L"10.000001 MHz", 0x0000FF);
    // Row 5 lies outside the 2 by 3 table; the size checks below show that the table does not grow
    // for it.
    gui.SetCell(5, 0, L"outside", L"ignored", 0);
    EXPECT_EQ(gui.GetRowCount(), 2);
    EXPECT_EQ(gui.GetColumnCount(), 3);
    CString name, value;
    gui.GetCellName(name, 1, 2);
    gui.GetCellValue(value, 1, 2);
    EXPECT_EQ(name, L"Mean");
    EXPECT_EQ(value, L"10.000001 MHz");
    EXPECT_EQ(gui.CellAt(1, 2).colour, 0x0000FFu);

    gui.BlankCells();
    EXPECT_EQ(gui.CellAt(1, 2).name, L"Mean");
    EXPECT_EQ(gui.CellAt(1, 2).value, L"");
    gui.ClearTable();
    EXPECT_EQ(gui.GetRowCount(), 0);
    // name still holds "Mean" from above, so an empty result shows that the getter overwrites it
    // for a missing cell.
    gui.GetCellName(name, 1, 2);
    EXPECT_EQ(name, L"");
}

TEST(RecordingGUI, ProgressFollowsTheBar)
{
    RecordingGUI gui;
    gui.SetProgressRange(0, 20);
    gui.SetProgressStep(8);
    gui.SetProgressPos(4);
    gui.StepProgress();
    EXPECT_EQ(gui.ProgressState().pos, 12);
    gui.StepProgress();
    // From 12 the two steps go to 20, which is still in range, and then past it. Starting over at
    // 20 already would leave 8.
    gui.StepProgress();
    EXPECT_EQ(gui.ProgressState().pos, 0) << "past the end the bar starts over";
    gui.ShowProgress(true);
    EXPECT_TRUE(gui.ProgressState().shown);
}

TEST(RecordingGUI, RecordsNotificationsAndStates)
{
    RecordingGUI gui;
    gui.PostToMainWindow(WM_CAPTURE_NO_DATA, 0, 1234);
    gui.EnableSettings(false);
    gui.ShowDataDetails(true);
    gui.SetConnectionText("GPIB0::3 100%");
    gui.SetBusy(true);
    ASSERT_EQ(gui.Posted().size(), 1u);
    EXPECT_EQ(gui.Posted()[0].message, WM_CAPTURE_NO_DATA);
    EXPECT_EQ(gui.Posted()[0].lParam, 1234);
    EXPECT_FALSE(gui.SettingsEnabled());
    EXPECT_TRUE(gui.DataDetailsShown());
    EXPECT_EQ(gui.ConnectionText(), "GPIB0::3 100%");
    EXPECT_TRUE(gui.IsBusy());
    // SetBusy leaves no entry but the IsBusy query does, so the check above has to run before the
    // lists are compared.
    const std::string posted = "PostToMainWindow(" + std::to_string(WM_CAPTURE_NO_DATA) + ",0,1234)";
    EXPECT_EQ(gui.Calls(), (std::vector<std::string>{posted, "EnableSettings(false)", "ShowDataDetails(true)",
                                                    "SetConnectionText(GPIB0::3 100%)", "IsBusy()"}));
    gui.ForgetCalls();
    EXPECT_TRUE(gui.Calls().empty());
}

TEST(RecordingGUI, KeepsEveryCallFromManyThreads)
{
    RecordingGUI gui;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&gui] {
            for (int i = 0; i < 500; ++i) {
                gui.SetStatusText("step %d", i);
                gui.StepProgress();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Four threads of 500 rounds make 2000 calls of each kind; a lost entry would lower a count.
    EXPECT_EQ(gui.CountOf("SetStatusText"), 2000);
    EXPECT_EQ(gui.CountOf("StepProgress"), 2000);
}

}
