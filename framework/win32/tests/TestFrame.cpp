/*
 * Routes the test commands to the frame's handlers and makes the one shared frame, which each call
 * of Shared brings to the size asked for.
 */
#include "framework/win32/tests/TestFrame.h"

#include "framework/win32/tests/BarsTestIds.h"
#include "framework/win32/tests/WindowTestSupport.h"

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
    ON_COMMAND(ID_TEST_NEW, &TestFrame::OnNew)
    ON_COMMAND(ID_TEST_SAVE, &TestFrame::OnSave)
    ON_UPDATE_COMMAND_UI(ID_TEST_OPEN, &TestFrame::OnUpdateOpen)
    ON_UPDATE_COMMAND_UI(ID_TEST_SAVE, &TestFrame::OnUpdateSave)
END_MESSAGE_MAP()

TestFrame* TestFrame::Shared(int clientWidth, int clientHeight) {
    // Runs once only: if creation fails, later calls return null too.
    static TestFrame* frame = testing_support::CreateTestFrame<TestFrame>(clientWidth, clientHeight);
    if (frame)
        testing_support::SetClientSize(*frame, clientWidth, clientHeight);
    return frame;
}
