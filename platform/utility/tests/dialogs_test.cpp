// The message, network-configuration and game-sharing dialogs, the dialog
// script, the check-value hashes and the memory stick's callback.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/kernel.h"
#include "console/utility.h"
#include "platform/dialogs.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "platform/memstick.h"
#include "utility/sha256.h"
#include "temp_dir.h"

namespace {

using pf::utility::Answer;
using pf::utility::ScriptDialog;

// Drives a dialog as the shell's pollers do; false when the statuses did
// not run INIT, VISIBLE, QUIT, FINISHED, NONE.
template <typename Status, typename Update, typename Shutdown>
bool Drive(Status status, Update update, Shutdown shutdown) {
  // Statuses are logged as read: INIT, VISIBLE (which triggers the update), QUIT (which triggers
  // the shutdown), FINISHED, NONE. That takes five polls; the limit of ten keeps a dialog that
  // never ends from hanging the test.
  std::vector<int> seen;
  for (int frame = 0; frame < 10; ++frame) {
    int s = status();
    seen.push_back(s);
    if (s == PSP_UTILITY_DIALOG_VISIBLE) update(1);
    if (s == PSP_UTILITY_DIALOG_QUIT) shutdown();
    if (s == PSP_UTILITY_DIALOG_NONE) break;
  }
  return seen == std::vector<int>{1, 2, 3, 4, 0};
}

// Every test starts with no open dialog, no scripted answers and no write fault, so answers left
// over by one test cannot steer the next.
class Dialogs : public testing::Test {
 protected:
  void SetUp() override { pf::utility::ResetDialogsForTests(); }
  void Script(const char* text) {
    std::string err;
    ASSERT_TRUE(pf::utility::SetDialogScript(text, err)) << err;
  }
};

TEST_F(Dialogs, MessageDialogReportsTheScriptedButton) {
  // Two answers for three runs: the third finds the queue empty and confirms, which a yes/no
  // message reports as the YES button.
  Script("message no\nmessage cancel\n");
  auto* p = new SceUtilityMsgDialogParams{};
  p->base.size = sizeof *p;
  p->mode = PSP_UTILITY_MSGDIALOG_MODE_TEXT;
  p->options = PSP_UTILITY_MSGDIALOG_OPTION_YESNO;
  std::strcpy(p->message, "Quit?");
  for (int want : {PSP_UTILITY_MSGDIALOG_BUTTON_NO, PSP_UTILITY_MSGDIALOG_BUTTON_BACK,
                   PSP_UTILITY_MSGDIALOG_BUTTON_YES}) {
    // Set to a value the dialog should overwrite, so the zero expected below proves that the
    // result was written in this run.
    p->base.result = -1;
    ASSERT_EQ(sceUtilityMsgDialogInitStart(p), 0);
    EXPECT_TRUE(Drive(sceUtilityMsgDialogGetStatus, sceUtilityMsgDialogUpdate, sceUtilityMsgDialogShutdownStart));
    EXPECT_EQ(p->base.result, 0);
    EXPECT_EQ(p->buttonPressed, want);
  }
  // A block size that does not match is refused at the start, so no dialog is opened and none has
  // to be driven to its end.
  p->base.size = 100;
  EXPECT_EQ(sceUtilityMsgDialogInitStart(p), sce_err::kUtilityInvalidParamSize);
  delete p;
}

TEST_F(Dialogs, NetconfReportsConnectOrCancel) {
  // One answer for two runs: the first is cancelled, the second confirms by default and connects.
  Script("netconf cancel");
  auto* adhoc = new SceUtilityNetconfAdhoc{};
  // Copies the eight characters alone, without a terminator.
  std::memcpy(adhoc->name, "ACGROUP1", 8);
  auto* p = new SceUtilityNetconfParams{};
  p->base.size = sizeof *p;
  p->action = PSP_NETCONF_ACTION_CONNECT_ADHOC;
  p->adhocParam = adhoc;
  for (int want : {PSP_UTILITY_DIALOG_RESULT_CANCEL, PSP_UTILITY_DIALOG_RESULT_OK}) {
    ASSERT_EQ(sceUtilityNetconfInitStart(p), 0);
    EXPECT_TRUE(Drive(sceUtilityNetconfGetStatus, sceUtilityNetconfUpdate, sceUtilityNetconfShutdownStart));
    EXPECT_EQ(p->base.result, want);
  }
  delete p;
  delete adhoc;
}

TEST_F(Dialogs, GameSharingSendsAnExistingProgramOrReportsCancelAndFailure) {
  std::string disc = testsupport::MakeTempDir("pf_sharing_");
  ASSERT_FALSE(disc.empty());
  std::ofstream(disc + "/SHARE.BIN") << "program";
  // Maps disc0: to the scratch folder, so disc0:/SHARE.BIN is the file just written.
  pf::io::SetDiscRoot(disc);
  Script("sharing cancel");
  struct Case {
    const char* path;
    int share_result, result;
  };
  // The single scripted cancel goes to the first case; the others confirm. A failed transfer shows
  // only in shareResult while the dialog itself still ends with OK, and a path that climbs out of
  // the disc root fails just like a missing file.
  const Case cases[] = {
      {"disc0:/SHARE.BIN", PSP_UTILITY_GAMESHARING_RESULT_CANCELLED, PSP_UTILITY_DIALOG_RESULT_CANCEL},
      {"disc0:/SHARE.BIN", PSP_UTILITY_GAMESHARING_RESULT_SENT, PSP_UTILITY_DIALOG_RESULT_OK},
      {"disc0:/MISSING.BIN", PSP_UTILITY_GAMESHARING_RESULT_FAILED, PSP_UTILITY_DIALOG_RESULT_OK},
      {"disc0:/../../etc/passwd", PSP_UTILITY_GAMESHARING_RESULT_FAILED, PSP_UTILITY_DIALOG_RESULT_OK},
  };
  auto* p = new SceUtilityGameSharingParams{};
  auto* path = new char[64];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    *p = SceUtilityGameSharingParams{};
    // The block has just been zeroed, so size, name, path and modes are filled in again, and no
    // result of the previous case can pass for this one's.
    p->base.size = sizeof *p;
    std::memcpy(p->name, "QXWV", 4);
    std::strcpy(path, c.path);
    p->filePath = path;
    p->mode = PSP_UTILITY_GAMESHARING_MODE_MULTIPLE;
    p->dataType = PSP_UTILITY_GAMESHARING_DATA_TYPE_FILE;
    ASSERT_EQ(sceUtilityGameSharingInitStart(p), 0);
    EXPECT_TRUE(
        Drive(sceUtilityGameSharingGetStatus, sceUtilityGameSharingUpdate, sceUtilityGameSharingShutdownStart));
    EXPECT_EQ(p->shareResult, c.share_result);
    EXPECT_EQ(p->base.result, c.result);
  }
  delete[] path;
  delete p;
  std::filesystem::remove_all(disc);
}

TEST_F(Dialogs, ScriptKeepsAQueuePerDialogAndRefusesBadLines) {
  // Comments, blank lines and a trailing comment are skipped. Answers of different dialogs may be
  // mixed: each dialog sees its own in file order, here select 3 and then cancel for savedata.
  // Entry numbers count from zero, so 3 is the fourth entry.
  Script("# answers\nsavedata select 3  # the fourth\n\nmessage no\nsavedata cancel\n");
  EXPECT_EQ(pf::utility::NextAnswer(ScriptDialog::Message).answer, Answer::No);
  pf::utility::ScriptedAnswer a = pf::utility::NextAnswer(ScriptDialog::Savedata);
  EXPECT_EQ(a.answer, Answer::Select);
  EXPECT_EQ(a.index, 3);
  EXPECT_EQ(pf::utility::NextAnswer(ScriptDialog::Savedata).answer, Answer::Cancel);
  EXPECT_EQ(pf::utility::NextAnswer(ScriptDialog::Savedata).answer, Answer::Confirm);  // used up
  EXPECT_EQ(pf::utility::NextAnswer(ScriptDialog::Netconf).answer, Answer::Confirm);

  Script("netconf cancel");
  // In turn: no answer, an unknown answer, an unknown dialog, no entry number, a negative one, one
  // that is not a number, and a word too many.
  for (const char* bad : {"savedata", "savedata maybe", "keyboard confirm", "savedata select", "savedata select -1",
                          "savedata select x", "savedata confirm now"}) {
    std::string err;
    EXPECT_FALSE(pf::utility::SetDialogScript(std::string("message no\n") + bad, err)) << bad;
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  }
  // A refused script leaves the previous one.
  EXPECT_EQ(pf::utility::NextAnswer(ScriptDialog::Netconf).answer, Answer::Cancel);
  // Confirm is the default, so the "message no" lines of the refused scripts were not queued
  // either.
  EXPECT_EQ(pf::utility::NextAnswer(ScriptDialog::Message).answer, Answer::Confirm);

  std::string err;
  EXPECT_FALSE(pf::utility::LoadDialogScript("/nonexistent/answers.txt", err));
  EXPECT_NE(err.find("/nonexistent/answers.txt"), std::string::npos);
}

std::string Hex(const pf::utility::Digest& d) {
  std::string s;
  // Two hex digits and the terminator that snprintf writes.
  char b[3];
  for (uint8_t v : d) {
    std::snprintf(b, sizeof b, "%02x", v);
    s += b;
  }
  return s;
}

TEST(CheckValue, HashesMatchPublishedVectors) {
  EXPECT_EQ(Hex(pf::utility::Sha256Of("abc", 3)), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // These 56 bytes fill one 64-byte block only in part, yet the padding byte and the 8-byte length
  // bring them to 65, so a second block is hashed. "abc" needs just one.
  const char* two_blocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  EXPECT_EQ(Hex(pf::utility::Sha256Of(two_blocks, std::strlen(two_blocks))),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  pf::utility::HmacSha256 h("Jefe", 4);
  const char* msg = "what do ya want for nothing?";
  h.Update(msg, std::strlen(msg));
  EXPECT_EQ(Hex(h.Final()), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

std::vector<int> g_events;
int OnStick(int, int event, void*) {
  g_events.push_back(event);
  return 0;
}
// Runs as the main thread of a kernel run, since callbacks are created and delivered in a thread's
// context.
int StickMain(SceSize, void*) {
  SceUID cb = sceKernelCreateCallback("memorystick_check", OnStick, nullptr);
  pf::memstick::RegisterCallback(cb);
  pf::memstick::SetInserted(false);
  // The CB form of the delay lets pending callbacks run while the thread waits, so the removal is
  // recorded here, before the stick goes back in.
  sceKernelDelayThreadCB(1000);
  pf::memstick::SetInserted(false);  // no change, no event
  pf::memstick::SetInserted(true);
  sceKernelDelayThreadCB(1000);
  // Ends the whole run with code 0, which the test reads as the result of Run.
  pf::kern::StopRun(0);
  return 0;
}

TEST(MemoryStick, CallbackFiresOnInsertionChanges) {
  // The list is global, so events from an earlier repetition have to go first.
  g_events.clear();
  EXPECT_EQ(pf::kern::Run({}, StickMain, nullptr, 0), 0);
  EXPECT_EQ(g_events, (std::vector<int>{pf::memstick::kEventRemoved, pf::memstick::kEventInserted}));
}

// Starts as a failure value, so the check for 0 also proves that the thread ran.
int g_start_result = -1;
int LeaveADialogOpen(SceSize, void*) {
  // Static, because the dialog is left open and its block must outlive this thread's stack.
  static SceUtilityNetconfParams p;
  p.base.size = sizeof p;
  g_start_result = sceUtilityNetconfInitStart(&p);
  pf::kern::StopRun(0);
  return 0;
}

TEST_F(Dialogs, ADialogLeftOpenEndsWithItsRun) {
  // An open dialog blocks any other from starting, so the second run's start succeeds only if the
  // end of the first run closed the dialog left behind.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(pf::kern::Run({}, LeaveADialogOpen, nullptr, 0), 0);
    EXPECT_EQ(g_start_result, 0) << "run " << run;
    EXPECT_EQ(sceUtilityNetconfGetStatus(), PSP_UTILITY_DIALOG_NONE);
  }
}

}  // namespace
