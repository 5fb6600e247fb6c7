// The utility dialog drivers over the platform's dialogs, stepped once a
// frame as the frame end does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "shell/netplay/utility_dialog.h"
#include "shell/tests/support.h"

namespace {

class UtilityDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::utility::ResetDialogsForTests();
    MsgDialogReset();
    NetconfReset();
    GameSharingReset();
    ClearUtilityDialog();
  }
  void TearDown() override { SetUp(); }
};

// The dialog goes starting, visible, quit requested, finished, none: the
// driver ends in state 1 on the frame it sees none, and only then.
TEST_F(UtilityDialogs, AMessageDialogWalksToFinishedAndARequestWhileBusyIsRefused) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              RequestUtilityDialog(kUtilityDialogMessage);
              RequestUtilityDialog(kUtilityDialogNetconf);  // one at a time
              EXPECT_EQ(GetUtilityDialogKind(), kUtilityDialogMessage);
              ASSERT_EQ(MsgDialogRequest(0, "Hello", 0, 0), 0);
              EXPECT_EQ(MsgDialogRequest(0, "again", 0, 0), -1);
              EXPECT_EQ(std::string(MsgDialogParams().message), "Hello");
              EXPECT_EQ(MsgDialogParams().base.size, 580u);
              std::vector<int32_t> states;
              for (int frame = 0; frame < 8; ++frame) {
                RunUtilityDialogStep();
                states.push_back(MsgDialogGetState());
              }
              EXPECT_EQ(states, (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 1, 1}));
              EXPECT_EQ(MsgDialogGetResult(), 1);  // the scripted default: yes
              EXPECT_EQ(MsgDialogRequest(1, nullptr, 0x80410B03u, 0), -1);
              MsgDialogReset();
              EXPECT_EQ(MsgDialogRequest(1, nullptr, 0x80410B03u, 0), 0);
              EXPECT_EQ(MsgDialogParams().errorValue, 0x80410B03u);
            }),
            0);
}

TEST_F(UtilityDialogs, ResultsOfTheScriptedAnswers) {
  struct Case {
    const char* script;
    int32_t result;
  };
  for (const Case c : {Case{"message no\n", 2}, Case{"message cancel\n", 3}}) {
    std::string error;
    ASSERT_TRUE(pf::utility::SetDialogScript(c.script, error)) << error;
    MsgDialogReset();
    EXPECT_EQ(shelltest::RunInKernel([&] {
                ASSERT_EQ(MsgDialogRequest(0, "Save?", 0, PSP_UTILITY_MSGDIALOG_OPTION_YESNO), 0);
                for (int frame = 0; frame < 6; ++frame) MsgDialogStep();
                EXPECT_EQ(MsgDialogGetState(), kDialogFinished);
                EXPECT_EQ(MsgDialogGetResult(), c.result) << c.script;
              }),
              0);
  }
}

// A text of 512 bytes or more is cut to 511 and its terminator.
TEST_F(UtilityDialogs, ALongTextIsCutAndTerminated) {
  const std::string text(600, 'x');
  EXPECT_EQ(MsgDialogRequest(0, text.c_str(), 0, 0), 0);
  const SceUtilityMsgDialogParams& p = MsgDialogParams();
  EXPECT_EQ(std::string(p.message), std::string(511, 'x'));
  EXPECT_EQ(p.message[511], '\0');
}

TEST_F(UtilityDialogs, OtherKindsHaveNoStep) {
  ASSERT_EQ(NetconfRequest(PSP_NETCONF_ACTION_CONNECT_ADHOC, nullptr), 0);
  for (int32_t kind : {0, 1, 3}) {
    ClearUtilityDialog();
    RequestUtilityDialog(kind);
    RunUtilityDialogStep();
    EXPECT_EQ(NetconfGetState(), kDialogRequested) << kind;
  }
}

}  // namespace
