/*
 * Turns the difference between two looks at work RAM into text lines. Changes copies the watched
 * values into a fresh snapshot, compares it with the one kept from the call before, and then
 * stores the new one, so an event is reported on the call where its value first differs. It needs
 * one call a frame, since a value that changes and returns between calls leaves no line. SetScore
 * writes the score's bytes directly, and the next Changes call during play reports that as a score
 * change.
 */
#include "titles/ilex/tests/game_watch.h"

#include <cstdint>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/port/port_values.h"

namespace ilexwatch {

namespace {

// One call's snapshot; `taken` stays false until the first Changes call stores one, which keeps
// that call from comparing against zeros.
struct Seen {
  bool taken = false;
  uint8_t player_state = 0, player_dead = 0, lives = 0, sub_step = 0, mode_step = 0, sub2_step = 0, ending = 0;
  uint32_t score = 0;
  int32_t hurry = 0;
  uint8_t enemy_state[ilexenemy::kSlots] = {};
  uint8_t enemy_active[ilexenemy::kSlots] = {};
};
Seen g_seen;

// Joins the four score bytes, highest first, so two packed decimal digits sit in each byte: 00 00
// 12 34 gives 0x00001234.
uint32_t Score() {
  uint32_t s = 0;
  for (uint32_t i = 0; i < 4; ++i) s = s << 8 | ilex_rd8(ilexmap::kScore1 + i);
  return s;
}

// "WHAT FRAME NAME=A" (and " NAME2=B" when a second name is given).
std::string Line(const char* what, int frame, const char* name, int a, const char* name2 = nullptr, int b = 0) {
  std::string s = std::string(what) + " " + std::to_string(frame) + " " + name + "=" + std::to_string(a);
  if (name2 != nullptr) s += std::string(" ") + name2 + "=" + std::to_string(b);
  return s;
}

}  // namespace

std::vector<std::string> Changes(int frame) {
  using namespace ilexplayer;
  std::vector<std::string> out;
  Seen now;
  now.taken = true;
  now.player_state = ilex_rd8(kRecord + kState);
  now.player_dead = ilex_rd8(ilexmap::kPlayerDead);
  now.lives = ilex_rd8(ilexmap::kLives);
  now.sub_step = ilex_rd8(ilexmap::kSubStep);
  now.mode_step = ilex_rd8(ilexmap::kModeStep);
  now.sub2_step = ilex_rd8(ilexmap::kSub2Step);
  now.ending = ilex_rd8(ilexmap::kEndingStep);
  now.score = Score();
  now.hurry = ilex_port.hurry;
  for (uint32_t n = 1; n <= ilexenemy::kSlots; ++n) {
    // Slots count from 1 and the arrays from 0; the handle points 16 bytes past its record's
    // start, hence the subtraction.
    const uint32_t r = ilexenemy::SlotHandle(n) - 16;
    now.enemy_state[n - 1] = ilex_rd8(r + ilexenemy::kState);
    now.enemy_active[n - 1] = ilex_rd8(r + ilexenemy::kActive);
  }
  // A reference, not a copy: g_seen must not be overwritten until all comparisons are done.
  const Seen& was = g_seen;
  const bool playing = ilex_rd8(ilexmap::kGameMode) == 2 || ilex_rd8(ilexmap::kGameMode) == 1;
  // The scenes' actors use the player's record: the stage's entry and the
  // ending are no play.
  const bool entry = ilex_rd8(ilexmap::kGameMode) == 2 && ilex_rd8(ilexmap::kModeStep) == 1 && now.sub_step == 0;
  const bool scene = entry || (ilex_rd8(ilexmap::kGameMode) == 2 && now.ending != 0);
  if (was.taken && ilex_rd8(ilexmap::kGameMode) == 2) {
    const int stage = ilex_rd8(ilexmap::kStage);
    const bool in_play = now.mode_step == 1;
    // The second half also catches sub2_step already being 1 under another sub_step, where
    // comparing sub2_step alone would miss the start.
    if (entry && ilex_rd8(ilexmap::kStageEntry) == 0 && now.sub2_step == 1 && (was.sub2_step != 1 || was.sub_step != 0))
      out.push_back(Line("opening", frame, "n", stage));
    if (in_play && now.sub_step == 2 && was.sub_step != 2) out.push_back(Line("clear", frame, "n", stage));
    if (now.ending == 1 && was.ending != 1) out.push_back(Line("ending", frame, "n", stage));
    if (now.mode_step == 2 && was.mode_step != 2) out.push_back(Line("over", frame, "n", stage));
    if (now.mode_step == 4 && now.sub_step == 1 && (was.mode_step != 4 || was.sub_step != 1))
      out.push_back(Line("continue", frame, "n", stage));
    for (uint32_t n = 1; n <= ilexenemy::kSlots && in_play && !scene; ++n) {
      const uint32_t r = ilexenemy::SlotHandle(n) - 16;
      const uint8_t type = ilex_rd8(r + ilexenemy::kType);
      if (now.enemy_active[n - 1] != 0 && was.enemy_active[n - 1] == 0)
        out.push_back(Line("enter", frame, "type", type, "slot", int(n)));
      // The first time this run that an enemy of a type comes into view.
      static bool seen[256] = {};
      // The marks last for the whole process, so a type seen in one game is not reported again in
      // a later one.
      if (now.enemy_active[n - 1] != 0 && ilex_rd8(r + ilexenemy::kVisible) != 0 && !seen[type]) {
        seen[type] = true;
        out.push_back(Line("seen", frame, "type", type));
      }
    }
  }
  if (was.taken && playing && !scene) {
    const int x = ilex_rd16(kRecord + kX);
    if (now.player_state == 3 && was.player_state != 3)
      out.push_back(Line(ilex_rd8(kArmourLost) != 0 ? "blow" : "armour", frame, "x", x));
    if (now.player_dead != 0 && was.player_dead == 0) out.push_back(Line("dead", frame, "lives", now.lives));
    for (uint32_t n = 1; n <= ilexenemy::kSlots; ++n) {
      const int type = ilex_rd8(ilexenemy::SlotHandle(n) - 16 + ilexenemy::kType);
      if (now.enemy_state[n - 1] == 2 && was.enemy_state[n - 1] != 2 && now.enemy_active[n - 1] != 0)
        out.push_back(Line("kill", frame, "type", type, "slot", int(n)));
      // Only a record that was in state 3 counts; one released from another state gives no line.
      if (now.enemy_active[n - 1] == 0 && was.enemy_active[n - 1] != 0 && was.enemy_state[n - 1] == 3)
        out.push_back(Line("gone", frame, "type", type, "slot", int(n)));
    }
    if (now.score != was.score) {
      char digits[16];
      // Hex printing shows packed digits as the decimal score without leading zeros: 0x00001234
      // prints 1234.
      std::snprintf(digits, sizeof digits, "%x", unsigned(now.score));
      out.push_back("score " + std::to_string(frame) + " " + digits);
    }
    // A rise in lives outside sub_step 1 gives no line.
    if (now.lives > was.lives && now.sub_step == 1 && ilex_rd8(ilexmap::kGameMode) == 2) out.push_back(Line("extend", frame, "lives", now.lives));
    if (now.hurry != 0 && was.hurry == 0)
      out.push_back(Line("hurry", frame, "clock", ilex_rd16(ilexmap::kStageClock)));
    if (now.player_state == 1 && was.player_state == 0 && ilex_rd8(ilexmap::kGameMode) == 2)
      out.push_back(Line("stage", frame, "n", ilex_rd8(ilexmap::kStage)));
  }
  // Stored during scenes too, so what changed there is not reported late once play resumes.
  g_seen = now;
  return out;
}

void SetScore(uint32_t n) {
  // Fills from the lowest byte up, two digits at a time: 1234 writes 0x34, then 0x12, then zeros.
  // Digits above the eighth are dropped.
  for (int i = 3; i >= 0; --i, n /= 100) ilex_wr8(ilexmap::kScore1 + uint32_t(i), (n % 10) | (n / 10 % 10) << 4);
  PushServiceRequest(0x0C00);  // point id 0 draws the score again
}

}  // namespace ilexwatch
