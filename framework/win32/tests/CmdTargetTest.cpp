// Command targets, their maps and the command-UI rules, on objects without windows (built natively too).
#include <gtest/gtest.h>

#include "framework/core/CmdTarget.h"

namespace {

constexpr UINT kFirst = 100;
constexpr UINT kRangeFirst = 200;
// Both ends belong to the range: 200 to 209 reach OnRange, and kRangeLast + 1, which is 210, has
// no handler in either class.
constexpr UINT kRangeLast = 209;
constexpr UINT kDeclined = 300;

class BaseTarget : public CCmdTarget {
public:
    int baseCalls = 0;
    void OnFirst() { ++baseCalls; }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
    ON_COMMAND(kFirst, &BaseTarget::OnFirst)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
public:
    UINT lastRangeId = 0;
    bool enableRange = true;
    void OnRange(UINT id) { lastRangeId = id; }
    void OnUpdateRange(CCmdUI* cmdUI) { cmdUI->Enable(enableRange); }
    // Returning false from an ON_COMMAND_EX handler means that the command was not taken, so
    // OnCmdMsg reports false although the map entry matched and the method ran.
    bool OnDeclined(UINT) { return false; }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
    ON_COMMAND_RANGE(kRangeFirst, kRangeLast, &DerivedTarget::OnRange)
    ON_UPDATE_COMMAND_UI_RANGE(kRangeFirst, kRangeLast, &DerivedTarget::OnUpdateRange)
    ON_COMMAND_EX(kDeclined, &DerivedTarget::OnDeclined)
END_MESSAGE_MAP()

TEST(CommandTargetTest, CommandsReachTheHandlerOfTheClassOrItsBase)
{
    DerivedTarget target;
    // DerivedTarget's own map has no entry for kFirst, so the lookup goes on to the map of
    // BaseTarget, which END_MESSAGE_MAP leaves reachable through the base class named in
    // BEGIN_MESSAGE_MAP.
    EXPECT_TRUE(target.OnCmdMsg(kFirst, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(target.OnCmdMsg(kRangeFirst + 3, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(kRangeLast + 1, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(target.baseCalls, 1);
    EXPECT_EQ(target.lastRangeId, kRangeFirst + 3);
}

TEST(CommandTargetTest, AnExHandlerThatDeclinesLeavesTheCommandUnhandled)
{
    DerivedTarget target;
    EXPECT_FALSE(target.OnCmdMsg(kDeclined, CN_COMMAND, nullptr, nullptr));
}

TEST(CommandTargetTest, HandlerQueriesRunNothing)
{
    DerivedTarget target;
    AFX_CMDHANDLERINFO info;
    // Passing a handler info turns the call into a question: the matching entry fills in info and
    // the handler is not called, which is why baseCalls stays 0.
    EXPECT_TRUE(target.OnCmdMsg(kFirst, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_EQ(target.baseCalls, 0);
}

struct UpdateCase {
    UINT id;
    bool enableRange;
    bool expectedEnabled;
};

class CommandUiTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(CommandUiTest, StateFollowsTheUpdateHandlerAndCommandsWithoutHandlerAreDisabled)
{
    const UpdateCase& c = GetParam();
    DerivedTarget target;
    target.enableRange = c.enableRange;
    CCmdUI state;
    state.m_nID = c.id;
    // The second argument asks for disabling when no handler exists. Id 301 is thus disabled
    // although enableRange is true, while id 100 stays enabled because its command handler is
    // found without an update rule.
    state.DoUpdate(&target, true);
    EXPECT_EQ(state.m_bEnabled, c.expectedEnabled);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandUiTest,
                         ::testing::Values(UpdateCase{kFirst, true, true},             // handler, no update rule
                                           UpdateCase{kRangeFirst, true, true},        // enabled by its rule
                                           UpdateCase{kRangeFirst + 1, false, false},  // disabled by its rule
                                           UpdateCase{kDeclined + 1, true, false}));   // no handler at all

// A target that offers what its own map lacks to the next target, as a frame offers commands to the application.
class RoutingTarget : public CCmdTarget {
public:
    explicit RoutingTarget(CCmdTarget* next) : m_next(next) {}
    void OnUpdateDeclined(CCmdUI* cmdUI) { cmdUI->ContinueRouting(); }
    bool OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        // The own map comes first, and m_next is asked only when it returns false. An update
        // handler that calls ContinueRouting gives that false too, so the same state object
        // travels on to the next target. m_next is not owned, must not be null and has to outlive
        // this object.
        return CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo) || m_next->OnCmdMsg(id, code, extra, handlerInfo);
    }

protected:
    DECLARE_MESSAGE_MAP()

private:
    CCmdTarget* m_next;
};
BEGIN_MESSAGE_MAP(RoutingTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(kRangeFirst, &RoutingTarget::OnUpdateDeclined)
END_MESSAGE_MAP()

TEST(CommandRoutingChainTest, AnUpdateHandlerThatDeclinesLetsTheNextTargetDecide)
{
    DerivedTarget last;
    last.enableRange = false;
    RoutingTarget first(&last);
    CCmdUI state;
    state.m_nID = kRangeFirst;
    // The first target's handler declines, so OnUpdateRange of the last target decides: DoUpdate
    // returns true because a rule was found, and the state is disabled because enableRange is
    // false.
    EXPECT_TRUE(state.DoUpdate(&first, true));
    EXPECT_FALSE(state.m_bEnabled);
    // A fresh state keeps the disabled result of the first update out of this check.
    CCmdUI handledFurther;
    handledFurther.m_nID = kFirst;
    handledFurther.DoUpdate(&first, true);
    EXPECT_TRUE(handledFurther.m_bEnabled);
    EXPECT_TRUE(first.OnCmdMsg(kFirst, CN_COMMAND, nullptr, nullptr));
    // One call, from the OnCmdMsg just above: the handler lookup within DoUpdate found OnFirst
    // without running it.
    EXPECT_EQ(last.baseCalls, 1);
}

}
