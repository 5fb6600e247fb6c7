/*
 * Runs a side that is out of play through its prompt, continue countdown, name entry and game
 * over. side_input_frame points g_side at each side in turn, and the helpers, the states and the
 * public side functions all work on that side, so it must be set before any of them is called. A
 * side's place is kept in entry_step and entry_sub, and its machine runs only while in_play is 0.
 * Joining sets in_play to 2 and leaves entry_step at the countdown, so a side that drops out again
 * starts there.
 */
#include "titles/damson/flow/side_entry.h"

#include <algorithm>
#include <utility>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_session.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/game_state.h"

namespace {

using namespace side_entries;
namespace ne = name_entry;

// kNameButtons joins the two masks before it: while any of these is held, the letter under the
// cursor stops blinking.
constexpr uint16_t kAttackButtons = 0x00FC, kDirections = 0xA000, kNameButtons = 0xA0FC;
constexpr uint8_t kDigitCode = 84, kDigitPage = 28, kLinePage = 28;
constexpr int16_t kDigitX[2] = {112, 352}, kDigitY = 240, kWirelessDigitX[2] = {160, 320}, kWirelessDigitY = 128;
constexpr int16_t kLineX[2] = {60, 300}, kLineY = 232;
constexpr int kRankTexts = 6;
// Indexed by rank from 0. The last text stands for every place past the fifth.
constexpr const char* kPlaces[kRankTexts] = {"RANK 1ST", "RANK 2ND", "RANK 3RD", "RANK 4TH", "RANK 5TH", "RANK OUT"};

// A text of the side: its first entry (from the side's first), place and
// letters in the font's coding (a character c is code c + 64).
struct SideLine {
  int entry;
  int16_t x, y;
  const char* text;
};
struct SideTexts {
  SideLine join, wireless_join, cont, countdown, game_over;
  SideLine rank[kRankTexts];
};
// Side 0's texts at the top left by its score and digit, side 1's at the
// top right (the lines' y counts down the screen); the first
// screens of wireless play show their join prompt in the middle.
constexpr SideTexts Texts(int side) {
  // TIME stands 60 to the left of its digit, at 52 for side 0 and at 292 for side 1.
  const int16_t x = side == 0 ? 24 : 252;
  SideTexts t{{kJoin, x, 50, "PRESS START"},
              {kJoin, int16_t(side == 0 ? 40 : 212), 150, "PRESS START"},
              {kContinue, x, 40, "CONTINUE?"},
              {kCountdown, int16_t(kDigitX[side] - 60), 16, "TIME"},
              {kGameOver, x, 50, "GAME OVER"},
              {}};
  for (int i = 0; i < kRankTexts; ++i) t.rank[i] = {kRank, int16_t(side == 0 ? 60 : 276), 40, kPlaces[i]};
  return t;
}
constexpr SideTexts kSideTexts[2] = {Texts(0), Texts(1)};

// The side being worked on. It keeps its value after a call, so a function that takes no side acts
// on the one set last.
int g_side = 0;

PlayerWork& P() { return player_works[g_side]; }
// Side 0 is 1 and side 1 is 2, so a mask of 3 means both sides.
uint8_t Bit() { return uint8_t(1u << g_side); }
const PadState& Pad() { return pad_states[g_side]; }

// The first screens of a wireless arcade game.
bool WirelessFirstScreens() {
  return IsNetGame() != 0 && game_settings.game_mode == 0 && (flow_state.step1 == 0 || flow_state.step1 == 6);
}

// Gives null for a number outside the known texts, which side_prompt takes as nothing to do. Only
// the join prompt has a wireless place of its own.
const SideLine* Text(int32_t text, bool wireless) {
  const SideTexts& t = kSideTexts[g_side];
  switch (text) {
    case kTextJoin: return wireless ? &t.wireless_join : &t.join;
    case kTextContinue: return &t.cont;
    case kTextGameOver: return &t.game_over;
    case kTextCountdown: return &t.countdown;
    default: break;
  }
  const int place = text - kTextRank;
  return place >= 0 && place < kRankTexts ? &t.rank[place] : nullptr;
}

// A text's entries freed: one a letter, none for a space.
void LineFree(const SideLine& line) {
  // Counts as the text was laid out, so PRESS START frees ten entries for its eleven characters.
  int entry = kFirst[g_side] + line.entry;
  for (const char* c = line.text; *c != 0; ++c) {
    if (*c != ' ' && entry < text_sprite_count()) text_layer.sprites[entry++].page = 0;
  }
}

void EntryFree(int entry) {
  if (kFirst[g_side] + entry < text_sprite_count()) text_layer.sprites[kFirst[g_side] + entry].page = 0;
}

// Each state takes entry_sub 0 as its first frame, so a move between states has to clear it.
void Goto(uint8_t step) {
  P().entry_step = step;
  P().entry_sub = 0;
}

void DigitShow() {
  const bool wireless = WirelessFirstScreens();
  // Held to 9 so that the code stays within the ten digits, 84 to 93.
  const uint16_t d = std::min<uint16_t>(P().cont_digit, 9);
  text_sprite_set(wireless ? kWirelessDigitX[g_side] : kDigitX[g_side], wireless ? kWirelessDigitY : kDigitY,
                  kFirst[g_side] + kDigit, kDigitPage, uint8_t(g_side == 0 ? 2 : 3), int16_t(kDigitCode + d), 0, 0);
}

// The countdown's texts go with the countdown.
void ContinueTextsHide() {
  side_prompt(kTextContinue, 0);
  side_prompt(kTextCountdown, 0);
  EntryFree(kDigit);
}

void NameTextsHide() {
  // The six rank texts share one first entry, so freeing them all clears the caption whichever was
  // shown.
  for (int i = 0; i < kRankTexts; ++i) side_prompt(kTextRank + i, 0);
  for (int n = 0; n < 4; ++n) EntryFree(kLine + n);
}

void InitialsBlank(PlayerWork& p) { std::fill_n(p.initials, 3, ne::kBlankCode); }

// ---- State 0: waiting --------------------------------------------------------------------

void entry_wait() {
  PlayerWork& p = P();
  // An entry_sub of 2 is a join already paid for while the last round was being settled; it goes
  // through once round_decided drops. Anything lower goes back to the prompt.
  if (p.entry_sub < 2) {
    Goto(kEntryPrompt);
  } else if (game_state.round_decided == 0) {
    side_join();
  }
}

// ---- State 1: the join prompt ------------------------------------------------------------

void prompt_show() {
  PlayerWork& p = P();
  ++p.entry_sub;
  p.blink_count = 0;
  side_prompt(kTextJoin, 1);
}

void prompt_wait() {
  side_blink();
  if (side_start_pressed() == 0 || stage_state.ending_due != 0) return;
  cpu_level_continue_b();
  if (game_state.free_play == 0) {
    // The price of a play is one credit more than the setting says.
    if (game_state.credits_per_play >= game_state.credits) return;
    // With a setting of 1, two credits are enough and leave 0, while one credit is turned away
    // above. That test also keeps this subtraction from going below 0.
    game_state.credits = uint8_t(game_state.credits - game_state.credits_per_play - 1);
  }
  if (game_state.round_decided != 0) {
    // Not done through Goto, which would clear entry_sub and lose the paid join. The value 2 tells
    // entry_wait to let the side in later.
    P().entry_step = kEntryWaiting;
    P().entry_sub = 2;
    side_prompt_hide();
  } else {
    side_join();
  }
}

void entry_prompt() {
  if (game_state.entry_closed != 0) {
    side_leave();
    return;
  }
  if (P().entry_sub == 0) prompt_show();
  else prompt_wait();
}

// ---- State 2: the continue countdown -----------------------------------------------------

void cont_start() {
  PlayerWork& p = P();
  ++p.entry_sub;
  // Marks the side as counting down. The bit goes again when the side continues or its time runs
  // out.
  stage_state.continue_sides |= Bit();
  side_prompt(kTextContinue, 1);
  side_prompt(kTextCountdown, 1);
  p.cont_digit = 9;
  p.cont_frames = kContinueDigitFrames;
  DigitShow();
}

void cont_count() {
  PlayerWork& p = P();
  // Below 7 an attack button cuts the current digit short, because the countdown further down then
  // reaches 0 in this frame. The digits 9, 8 and 7 can't be hurried.
  if (p.cont_digit < 7 && (Pad().pressed & kAttackButtons) != 0) p.cont_frames = 1;
  DigitShow();
  if (side_start_pressed() != 0) {
    cpu_level_continue();
    score_add_if_playing(0, 0);
    score_add_if_playing(1, 0);
    // Start doesn't bring the side back in this frame: state 2 does so on the next one, and state
    // 3 first waits until the decided round is over.
    p.entry_sub = game_state.round_decided != 0 ? 3 : 2;
    // Leaves 1 after the countdown below, so the function returns there. Otherwise a press on a
    // digit's last frame would still lower the digit or run on into the name entry.
    p.cont_frames = 2;
    side_prompt_hide();
    ContinueTextsHide();
  }
  if (--p.cont_frames != 0) return;
  // The digit 0 gets its full time as well, so ten digits pass before the side loses its chance.
  if (p.cont_digit != 0) {
    p.cont_frames = kContinueDigitFrames;
    --p.cont_digit;
    DigitShow();
    snd_request(nullptr, 35, g_side);
    return;
  }
  stage_state.continue_sides &= uint8_t(~Bit());
  ContinueTextsHide();
  Goto(kEntryName);
}

void cont_after_round() {
  if (game_state.round_decided == 0) side_continue();
}

void entry_continue() {
  // Tested on each frame, so a countdown that is already running can also be cut off and sent to
  // the name entry.
  if (game_state.entry_closed != 0 || stage_state.ending_due != 0 || game_state.continue_allowed == 0) {
    Goto(kEntryName);
    return;
  }
  switch (P().entry_sub) {
    case 0: cont_start(); break;
    case 1: cont_count(); break;
    case 2: side_continue(); break;
    default: cont_after_round(); break;
  }
}

// ---- State 3: the name entry -------------------------------------------------------------

void RankCaption() {
  if (game_state.names_closed == 0) side_prompt(kTextRank + std::min<int8_t>(P().rank, 5), 1);
}

void name_start() {
  PlayerWork& p = P();
  // The score must be recorded before the branch below sets it to 0.
  RecordPlayerScore(g_side);
  ++p.entry_sub;
  side_prompt_hide();
  p.name_len = 0;
  p.cursor = 0;
  p.name_repeat = 0;
  InitialsBlank(p);
  p.name_timer = ne::kTime;
  p.idle_left = ne::kIdleFirst;
  p.rank = int8_t(rank_find());
  // Ranks 0 to 4 have a place in the table. With 5 or 6 the side goes straight to game over and
  // enters no name.
  if (p.rank > 4) {
    Goto(kEntryOver);
    p.score = 0;
    InitialsBlank(p);
    return;
  }
  RankCaption();
}

void NameEnd() {
  PlayerWork& p = P();
  Goto(kEntryOver);
  RecordPlayerScore(g_side);
  // Three blanks take the default initials. Otherwise, a letter still under the cursor fills the
  // next free place: with A and B entered and the cursor on C, the name becomes ABC.
  if (std::all_of(p.initials, p.initials + 3, [](uint8_t c) { return c == ne::kBlankCode; })) {
    std::copy_n(ne::kDefaultInitials, 3, p.initials);
  } else if (p.cursor >= 0 && p.cursor < ne::kBlank && p.name_len < 3) {
    p.initials[p.name_len] = name_cursor_code(p.cursor);
  }
  // Reads the side's score and initials, so it has to come before both are cleared below.
  ranking_insert();
  // The ranking has one store besides the live table: the running
  // version's, which the settings save.
  const int8_t i = demo_version.index;
  // The versions are stored in reverse order of the index: index 0 saves to versions[2] and index
  // 2 to versions[0]. Any other index leaves the ranking in the live table only.
  if (i >= 0 && i <= 2) settings.versions[2 - i].ranking = settings.live.ranking;
  p.score = 0;
  InitialsBlank(p);
  NameTextsHide();
}

// Left and right move on the first frame of a hold, 19 frames later and
// then every 6 frames.
void CursorRepeat(PlayerWork& p) {
  const uint16_t held = Pad().held;
  if ((held & kDirections) == 0) {
    p.name_repeat = 0;
    return;
  }
  const int16_t n = p.name_repeat;
  // The counter goes from 0 to 24 and then back to 19, and the cursor moves at 0 and 19. The loop
  // from 19 through 24 takes six frames, which is the repeat rate.
  p.name_repeat = int16_t(n == 24 ? 19 : n + 1);
  if (n != 0 && n != 19) return;
  const bool left = (held & kPadLeft) != 0;
  // A full name has no room for a letter, so the cursor only switches between back and end.
  if (p.name_len >= 3) {
    p.cursor = p.cursor == ne::kBack ? ne::kEnd : ne::kBack;
  } else if (left) {
    // The choices form a ring: left from the first letter lands on end, and right from end returns
    // to the first letter.
    p.cursor = int8_t(p.cursor <= 0 ? ne::kEnd : p.cursor - 1);
  } else {
    p.cursor = int8_t(p.cursor >= ne::kEnd ? 0 : p.cursor + 1);
  }
}

void LetterBack(PlayerWork& p) {
  if (p.name_len == 0) return;
  --p.name_len;
  p.initials[p.name_len] = ne::kBlankCode;
}

void NameButtons(PlayerWork& p) {
  const PadState& pad = Pad();
  // The two buttons are tested together, so a fresh press of one is ignored while the other was
  // already down in the frame before.
  const bool before = (pad.prev_held & (kPadCross | kPadCircle)) != 0;
  if ((pad.held & kPadCross) != 0 && !before) {
    if (p.cursor == ne::kBack) {
      LetterBack(p);
    } else if (p.cursor == ne::kEnd) {
      // name_run counts the timer down after the buttons, so a 1 ends the entry in this same
      // frame.
      p.name_timer = 1;
    } else if (p.name_len < 3) {
      p.initials[p.name_len++] = name_cursor_code(p.cursor);
      // After the third letter the cursor jumps to end, so one more press finishes the name.
      if (p.name_len == 3) p.cursor = ne::kEnd;
    }
  } else if ((pad.held & kPadCircle) != 0 && !before) {
    LetterBack(p);
  }
}

void NameLine(const PlayerWork& p) {
  if (game_state.names_closed != 0) return;
  // The fourth cell is there for the cursor once three letters stand, when it shows back or end.
  for (int n = 0; n < 4; ++n) {
    uint8_t code = n < 3 ? p.initials[n] : ne::kBlankCode;
    if (n == p.name_len) {
      // Bit 4 of the falling timer hides the letter for four frames and shows it for four, unless
      // a name button is held.
      const bool hidden = (p.name_timer & 4) != 0 && (Pad().held & kNameButtons) == 0;
      code = hidden ? ne::kBlankCode : name_cursor_code(p.cursor);
    }
    text_sprite_set(kLineX[g_side] + 12 * n, kLineY, kFirst[g_side] + kLine + n, kLinePage, 0, code, 0, 0);
  }
}

void name_run() {
  PlayerWork& p = P();
  CursorRepeat(p);
  NameButtons(p);
  if (Pad().pressed != 0) {
    p.idle_left = ne::kIdle;
  } else if (--p.idle_left <= 0) {
    // Returns without NameLine, which would put up again the cells that NameEnd has just freed.
    NameEnd();
    return;
  }
  RankCaption();
  if (--p.name_timer <= 0) {
    NameEnd();
    return;
  }
  NameLine(p);
}

void entry_name() {
  if (P().entry_sub == 0) name_start();
  else name_run();
}

// ---- State 4: game over ------------------------------------------------------------------

void entry_over() {
  PlayerWork& p = P();
  if (game_state.entry_closed != 0 || stage_state.ending_due != 0) {
    side_prompt(kTextGameOver, 0);
    side_leave();
    return;
  }
  if (p.entry_sub == 0) {
    ++p.entry_sub;
    // The countdown's digit field is used again here as the number of frames the text stays up.
    p.cont_digit = kGameOverFrames;
    // The test for 0 comes first so that the counter is never lowered below it.
    side_prompt(kTextGameOver, 1);
  } else if (p.cont_digit == 0 || --p.cont_digit == 0) {
    side_prompt(kTextGameOver, 0);
    side_leave();
  }
}

using Routine = void (*)();
constexpr Routine kEntryStates[5] = {entry_wait, entry_prompt, entry_continue, entry_name, entry_over};

}  // namespace

uint8_t name_cursor_code(int32_t cursor) {
  // Cursor 0 gives 129, which is A in the font's coding (65 + 64), and cursor 25 gives 154, which
  // is Z.
  if (cursor >= 0 && cursor < 26) return uint8_t(129 + cursor);
  switch (cursor) {
    case 26: return 110;
    case ne::kBack: return 206;
    case ne::kEnd: return 207;
    default: return ne::kBlankCode;
  }
}

void side_prompt(int32_t text, int32_t show) {
  // Nothing new is put up once the ending is due, but hiding still works, so texts already shown
  // can be removed.
  if (show != 0 && stage_state.ending_due != 0) return;
  const SideLine* line = Text(text, show != 0 && WirelessFirstScreens());
  if (line == nullptr) return;
  if (show != 0) {
    text_line_write(kFirst[g_side] + line->entry, line->x, line->y, uint8_t(g_side == 0 ? 2 : 3), line->text);
    return;
  }
  LineFree(*line);
  // Either set's join prompt goes, whichever screen put it up.
  if (text == kTextJoin) LineFree(kSideTexts[g_side].wireless_join);
}

void side_prompt_hide() {
  if (stage_state.prompt_off == 0) side_prompt(kTextJoin, 0);
}

void side_join() {
  PlayerWork& p = P();
  CountPlayerDown(0);
  stage_state.joined_sides |= Bit();
  game_state.sides_playing |= Bit();
  ++game_state.joins;
  p.entry_kind = 0;
  p.in_play = 2;
  // Prepares the next time the side is out: the machine is idle during play and then starts the
  // countdown from its first step.
  Goto(kEntryContinue);
  side_prompt_hide();
  score_add_if_playing(0, 0);
  score_add_if_playing(1, 0);
}

void side_continue() {
  PlayerWork& p = P();
  CountPlayerDown(0);
  // A continue sets the count of joins back to 1, while side_join adds to it.
  game_state.joins = 1;
  stage_state.continue_sides &= uint8_t(~Bit());
  stage_state.joined_sides |= Bit();
  game_state.sides_playing |= Bit();
  p.entry_kind = 1;
  p.in_play = 2;
  p.entry_sub = 0;
  side_prompt_hide();
}

int32_t side_start_pressed() {
  SetMenuBlock(g_side, 0);
  // side_input_frame clears the count each frame, so a second call means that both sides are
  // waiting for start. A side must therefore ask no more than once a frame.
  if (++game_state.start_calls == 2) SetMenuBlock(-1, 1);
  return (Pad().pressed & kPadStart) != 0 ? 1 : 0;
}

void side_blink() {
  PlayerWork& p = P();
  ++p.blink_count;
  // The prompt changes only on every eighth count: it is written at 8, hidden at 16 and 24 and
  // written at 32 and 40, so it is on for 16 frames and off for 16.
  if ((p.blink_count & 7) == 0) side_prompt(kTextJoin, (p.blink_count & 16) == 0 ? 1 : 0);
}

void side_leave() {
  side_prompt_hide();
  game_state.sides_playing &= uint8_t(~Bit());
  // entry_sub stays as it was. The states here call this with 0 or 1, so entry_wait puts the
  // prompt up again.
  P().entry_step = kEntryWaiting;
  // The earlier console told the remaining side's hardware here; nothing on
  // this port.
}

int32_t rank_find() {
  const uint32_t score = P().score;
  const RankingEntry* e = settings.live.ranking.entries;
  // Only higher scores count, so a tie takes the place above the older entry, as it does in
  // ranking_insert. With the other side's score added in, the result runs from 0 to 6.
  int32_t place = int32_t(std::count_if(e, e + 5, [&](const RankingEntry& r) { return r.score > score; }));
  if (player_works[g_side ^ 1].score > score) ++place;
  return place;
}

void ranking_insert() {
  const PlayerWork& p = P();
  RankingEntry* e = settings.live.ranking.entries;
  // The sixth entry is a spare: the new record starts there and whichever ends up there is out of
  // the ranking. The initials are packed with the first in the lowest byte.
  e[5] = RankingEntry{p.score, uint32_t(p.initials[0]) | uint32_t(p.initials[1]) << 8 | uint32_t(p.initials[2]) << 16};
  // With 50, 40, 30, 20 and 10 in the table, a new 30 passes 10, 20 and the old 30 and stops at
  // index 2.
  for (int i = 5; i > 0 && e[i - 1].score <= e[i].score; --i) std::swap(e[i - 1], e[i]);
}

void side_entry_run(int32_t side) {
  g_side = side & 1;
  PlayerWork& p = P();
  // A side in play has no entry to run, and its entry_step waits untouched.
  if (p.in_play != 0) return;
  if (game_state.fade_busy != 0 || game_state.demo_fight != 0) {
    side_prompt_hide();
    return;
  }
  if (p.entry_step < 5) kEntryStates[p.entry_step]();
}

void side_input_frame() {
  game_state.start_calls = 0;
  if (game_state.entry_hold != 0) return;
  // During a pause the machines stand still, so no countdown or timer moves; the sides out of play
  // only lose their join prompt.
  if (game_state.paused_side != 0) {
    for (int side = 0; side < 2; ++side) {
      g_side = side;
      if (P().in_play == 0) side_prompt_hide();
    }
    return;
  }
  side_entry_run(0);
  side_entry_run(1);
}

// Never returns: it runs one frame's work and then hands over with gtask_wait, so it must run as a
// task of its own.
void side_input_task() {
  for (;;) {
    side_input_frame();
    gtask_wait(1);
  }
}
