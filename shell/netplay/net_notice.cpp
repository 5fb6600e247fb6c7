/*
 * Steps and draws two windows over a wireless game: the notice, whose answer goes to the other
 * consoles as a control word, and the error box, which reports a lost link. The notice advances
 * with the game's frames, whereas RunNetErrorModal holds the game and draws frames itself until
 * the box is gone. Both windows live in the calling thread's NetConsole, and the title's
 * NetPlayForm decides what each answer of the notice means.
 */
#include "shell/netplay/net_notice.h"

#include <iterator>

#include "console/net.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_link.h"
#include "shell/netplay/net_protocol.h"
#include "shell/netplay/net_session.h"
#include "shell/save/save_flow.h"
#include "shell/sound/sound.h"
#include "shell/system/debug_print.h"

namespace {

// Counted only while the box reports itself open: about 13 seconds at 60 frames a second.
constexpr int32_t kErrorOpenFrames = 781;
constexpr int32_t kErrorMessages[3] = {92, 101, 112};

// Picks an index into kErrorMessages. A code not listed gives 1, and so message 101.
int32_t ErrorIndex(int32_t code) {
  switch (code) {
    case int32_t(0x80410B03):
    case int32_t(0x80410D0C): return 0;
    case int32_t(0x80410715):
    case int32_t(0x80410B05): return 2;
    default: return 1;
  }
}

// A closing window may no longer be open but still has to be stepped and drawn, hence the second
// test.
bool NoticeShown(const CNetNoticeWindow& w) { return w.IsOpen() || w.IsAnimating(); }
bool ErrorShown(const CLobbyMessageBox& b) { return b.IsOpened() || b.IsAnimating(); }

}  // namespace

void SetNetNoticeOwner(int32_t player) { Net().notice_owner = player; }
int32_t GetNetNoticeOwner() { return Net().notice_owner; }

// ---- The notice ----------------------------------------------------------------------

void ShowNetNotice() {
  DebugPrint("net: notice opens\n");
  Net().notice.Build(0xFF000000u);
}

void UpdateNetNoticeWindow() {
  NetConsole& c = Net();
  // Once leaving has begun, the notice neither moves nor sends an answer.
  if (c.proto.leave_started) return;
  CNetNoticeWindow& w = c.notice;
  if (!NoticeShown(w)) return;
  SetMenuBlock(-1, 1);
  w.Update();
  if (!NoticeShown(w)) DebugPrint("net: notice closed\n");
  if (w.IsAnimating()) NetResetWallpaper();
  // The answer goes out in every frame of the closing.
  if (w.IsOpen() && !w.IsAnimating()) return;
  const uint16_t word = NetNoticeChoiceWord();
  if (word != 0) SetOwnControlWord(word);
}

void DrawNetNoticeWindow() {
  CNetNoticeWindow& w = Net().notice;
  if (NoticeShown(w)) w.Draw();
}

void CloseNetNotice() { Net().notice.Close(); }
void CloseNetNoticeFromGame() { CloseNetNotice(); }

void CloseNetNoticeAndWait() {
  CNetNoticeWindow& w = Net().notice;
  const bool shown = NoticeShown(w);
  // The closing animation is then stepped to its end within this call, without drawing a frame.
  w.Close();
  while (w.IsAnimating()) w.Update();
  if (shown) DebugPrint("net: notice closed\n");
}

void CloseNetNoticeAndWaitFromGame() { CloseNetNoticeAndWait(); }

int32_t IsNetNoticeClosed() { return NoticeShown(Net().notice) ? 0 : 1; }

uint16_t NetNoticeChoiceWord() {
  const CNetNoticeWindow& w = Net().notice;
  const NetPlayForm& form = NetForm();
  // Comes before the table lookup, so this answer sends no word. The test for 0 or more keeps a
  // negative notice_choice_error from matching a notice without an answer.
  if (w.result >= 0 && w.result == form.notice_choice_error) {
    // The answer the frame exchange gives after its last poll: the game
    // ends as after a silent peer.
    RecordNetError(0, sce_err::kAdhocTimeout);
    return 0;
  }
  if (w.result < 0 || w.result >= int32_t(std::size(form.notice_choice_words))) return 0;
  return form.notice_choice_words[w.result];
}

void FinishNetNotice() {
  NetConsole& c = Net();
  if (c.notice_owner != GetOwnPlayerIndex()) return;
  // Ownership is given up here so that the steps below run once per notice.
  c.notice_owner = -1;
  SetResetRequest();
  if (NetForm().notice_finish_marks_restart) GameRestartMarker = 1;
  SetGameEndedFlag();
}

void ClearNetNoticeRestart() { GameRestartMarker = 0; }

// ---- The error window ------------------------------------------------------------------

void ShowNetErrorMessage(int32_t code) {
  if (code >= 0) return;
  CloseNetNoticeFromGame();
  OpenNetErrorWindow(ErrorIndex(code));
  RunNetErrorModal();
}

void OpenNetErrorWindow(int32_t index) {
  if (index < 0 || index > 2) index = 1;
  CLobbyMessageBox& b = Net().error_box;
  DebugPrint("net: link lost, message %d\n", int(kErrorMessages[index]));
  b.Reset(0xFFFFFFFFu);
  b.SetMessage(kErrorMessages[index], 90);
  b.OpenWindow();
}

void UpdateNetErrorWindow() {
  CLobbyMessageBox& b = Net().error_box;
  if (!ErrorShown(b)) return;
  b.Update();
  if (b.IsAnimating()) NetResetWallpaper();
  if (b.IsOpened() && b.result == -2) b.result = b.count;  // cancel is not an answer
}

void DrawNetErrorWindow() {
  CLobbyMessageBox& b = Net().error_box;
  if (ErrorShown(b)) b.Draw();
}

void RunNetErrorModal() {
  CLobbyMessageBox& b = Net().error_box;
  {
    // The inner scope ends this use of the stats before the loop runs its frames; a second use
    // resumes the timer afterwards.
    SingletonUse<CPlayStats> stats;
    if (stats) stats->PauseTimer();
  }
  int32_t frames = 0;
  bool closed = false;
  do {
    if (b.window == nullptr) break;  // no window could be made: nothing to wait for
    if (b.IsOpened()) {
      if (frames < kErrorOpenFrames) ++frames;
      // A result equal to count means no answer yet, and -2 is a cancel. With a count of 2,
      // results 0 and 1 are answers.
      const bool answered = b.result != b.count && b.result != -2;
      // closed makes sure that the box is told to close once, though it may still report open in
      // later frames.
      if (!closed && (answered || frames >= kErrorOpenFrames)) {
        b.CloseWindow();
        closed = true;
        ResetWirelessEntryResult();
      }
    }
    // The box is stepped within this frame, which brings in the answer and moves the closing
    // animation on; the loop depends on it to end.
    DrawNetHeldFrame();
  } while (!closed || ErrorShown(b));
  DebugPrint("net: message %d closed\n", int(b.message));
  DrawNetHeldFrame();
  SingletonUse<CPlayStats> stats;
  if (stats) stats->ResumeTimer();
}
