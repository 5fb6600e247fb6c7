/*
 * Steps through a message as a chain of small routines, each of which leaves its successor in
 * msg_window.routine and returns how many frames to wait for it. msg_start arms Begin; msg_step
 * counts down, calls the routine when due and then types or shows the line according to state. The
 * typing flag links the two halves: a routine sets it, msg_step clears it when the text is done,
 * and the waiting routines poll it.
 */
#include "titles/damson/demo/message_window.h"

#include "shell/system/debug_print.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/work/game_state.h"

MsgWindow msg_window;

namespace {

constexpr int16_t kHoldFrames = 80, kGapFrames = 10;
constexpr uint16_t kShowWhole = 0xFFFE;
constexpr int8_t kTypewriterBase = 22;

const int16_t* const* g_override = nullptr;
int32_t g_override_count = 0;

int16_t NextLine();
int16_t TypingWait();
int16_t Hold();
int16_t FinishWait();
int16_t GapStart();
int16_t LineGap();

// Null without a list, and also when the current entry is no line number, as during a pause.
const uint8_t* CurrentText() {
  const MsgWindow& m = msg_window;
  return m.list != nullptr ? msg_line_text(m.list[m.line_index]) : nullptr;
}

// A new line clears the window's entries: a shorter line leaves nothing of
// the last one behind.
void WindowClear() {
  for (int e = kMsgFirstEntry; e < kMsgFirstEntry + kMsgEntries && e < kTextSprites; ++e)
    text_layer.sprites[e].page = 0;
}

void Stop() {
  game_state.msg_busy = 0;
  msg_window.routine = nullptr;
}

int16_t Begin() {
  MsgWindow& m = msg_window;
  m.line_index = 0;
  m.restarted = 0;
  if (g_override != nullptr) {
    // A number outside the override's range gives null, and Begin then stops the message instead
    // of reading past the lists.
    m.list = m.number >= 0 && m.number < g_override_count ? g_override[m.number] : nullptr;
  } else {
    m.list = msg_list(stage_state.ending_char, m.number);
  }
  if (m.list == nullptr) {
    DebugPrint("damson: no message %d of character %d\n", int(m.number), int(stage_state.ending_char));
    Stop();
    return 0;
  }
  return NextLine();
}

// Acts on the current entry without moving past it; LineGap does the advancing.
int16_t NextLine() {
  MsgWindow& m = msg_window;
  const int16_t e = m.list[m.line_index];
  if (e >= 0) {
    m.restarted = 0;
    m.typing = 1;
    m.state = 1;
    screen_steps.type_started = 0;
    WindowClear();
    return TypingWait();
  }
  // 0xC01E waits 0x1E = 30 frames, then GapStart adds its 10, making 40 before the next entry.
  if ((uint16_t(e) & 0xFF00) == 0xC000) {
    m.routine = GapStart;
    return int16_t(e & 0xFF);
  }
  if (e == kMsgRestart) {
    // The message is no longer busy from its first restart on, although its lines keep repeating.
    game_state.msg_busy = 0;
    m.line_index = 0;
    // A list whose restart finds no line would restart for ever in this
    // frame: it ends instead.
    if (m.restarted != 0) {
      DebugPrint("damson: message %d of character %d has no line\n", int(m.number), int(stage_state.ending_char));
      Stop();
      return 0;
    }
    m.restarted = 1;
    return NextLine();
  }
  Stop();
  return 0;
}

// Returns 1 to be asked again on the next step, until msg_step has cleared typing.
int16_t TypingWait() {
  MsgWindow& m = msg_window;
  if (m.typing != 0) {
    m.routine = TypingWait;
    return 1;
  }
  m.routine = Hold;
  return kHoldFrames;
}

// State 0 makes msg_step show the whole line later in this same step and clear typing, so
// FinishWait moves on at its next call.
int16_t Hold() {
  MsgWindow& m = msg_window;
  m.typing = 1;
  m.state = 0;
  return FinishWait();
}

int16_t FinishWait() {
  MsgWindow& m = msg_window;
  if (m.typing != 0) {
    m.routine = FinishWait;
    return 1;
  }
  return GapStart();
}

int16_t GapStart() {
  msg_window.routine = LineGap;
  return kGapFrames;
}

int16_t LineGap() {
  ++msg_window.line_index;
  return NextLine();
}

}  // namespace

void msg_reset() {
  MsgWindow& m = msg_window;
  m.routine = nullptr;
  screen_steps.wait = 0;
  m.typing = 0;
  m.state = -1;
}

void msg_start(int32_t n) {
  MsgWindow& m = msg_window;
  game_state.msg_busy = 1;
  m.number = int16_t(n);
  screen_steps.wait = 0;
  m.countdown = 0;
  // With the countdown at 0, Begin runs on the very next msg_step.
  m.routine = Begin;
}

void msg_control(int32_t n) {
  if (n == -1) msg_step();
  else msg_start(n);
}

void msg_step() {
  MsgWindow& m = msg_window;
  if (m.routine != nullptr) {
    if (m.countdown > 0) --m.countdown;
    // A returned 80 means the next routine runs on the 80th step after this one.
    if (m.countdown == 0) m.countdown = m.routine();
  }
  // Fetched after the routine, which may have changed the line or ended the message.
  const uint8_t* text = CurrentText();
  if (m.state == 1) {
    m.typing_done = 0;
    // A line number outside the table shows nothing: it is typed at once.
    if (text != nullptr) text_type_out(screen_steps, text, 1);
    if (text == nullptr || screen_steps.type_finished != 0) {
      m.typing = 0;
      m.typing_done = 1;
      m.state = -2;
    }
  } else if (m.state == 0) {
    if (text != nullptr) {
      screen_steps.wait = kShowWhole;
      text_sprites_put_partial(screen_steps, text, 1, kTypewriterBase);
    }
    screen_steps.wait = 0;
    m.typing = 0;
    m.state = -1;
  }
}

// The lists are not copied, so they must outlive their use; null returns to the character's
// messages.
void msg_lists_override(const int16_t* const* lists, int32_t count) {
  g_override = lists;
  g_override_count = count;
}
