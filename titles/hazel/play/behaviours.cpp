/*
 * Runs behaviour steps for enemies and for the players' re-entry: it spawns groups, formations and
 * large enemies, counts down, moves records and fires. The current object's address is in
 * hazel_reg_ix, and a step says where the behaviour goes on by leaving an address in hazel_reg_hl.
 * Helpers move IX to other records, so the functions keep it in a local and put it back
 * afterwards. A large enemy takes four consecutive 32-byte records, and attribute bit 0x80 serves
 * as the ninth bit of y.
 */
#include "titles/hazel/play/behaviours.h"

#include <initializer_list>

#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/play/access.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/play/objects.h"
#include "titles/hazel/play/spawners.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/play/waves.h"
#include "titles/hazel/system/statics.h"

using namespace hazel_play;
using namespace hazel_layout;

namespace {

// kQuarter is the state given to the three further records of a large enemy; it differs from
// kFree, kLive and kDying. kRightQuarter is an attribute bit.
constexpr uint8_t kQuarter = 1, kRightQuarter = 0x20;
constexpr uint16_t kFormationBase = 0xE020, kLargeStepReload = 40;

// A large spawner's constants: its template's family, the code (0: the
// template's), the first quarter's x (0: the template's), y (0: the
// template's), the next motion address (0: the template's).
struct LargeMember {
  uint8_t family, code, x, y;
  uint16_t next;
};
// Indexed by row - 64. Row 71, for example, takes index 7: family 2 with code 210, x 232, the
// template's y and next address 0xA64C. As 0 means the template's value, a row cannot ask for x or
// y 0 itself.
constexpr LargeMember kLargeMembers[22] = {
    {0, 192, 20, 0, 0},        {0, 194, 204, 0, 0},       {1, 200, 16, 0, 0},        {1, 202, 208, 0, 0},
    {1, 204, 16, 0, 0},        {1, 206, 208, 0, 0},       {2, 0, 0, 0, 0},           {2, 210, 232, 0, 0xA64C},
    {2, 212, 248, 0, 0xA778},  {2, 214, 232, 0, 0xA7B4},  {3, 0, 0, 0, 0},           {3, 218, 232, 208, 0xAC17},
    {3, 220, 248, 64, 0xABEA}, {3, 222, 232, 64, 0xAC17}, {4, 0, 0, 0, 0},           {4, 226, 232, 0, 0xB48F},
    {4, 228, 0, 0, 0},         {4, 230, 232, 0, 0xB48F},  {5, 0, 0, 0, 0},           {5, 234, 232, 0, 0xB7A9},
    {5, 236, 0, 0, 0},         {5, 238, 232, 0, 0xB7A9},
};

uint16_t SaveIx() { return hazel_reg_ix; }

// The velocity of direction d (16 of {dx, dy}) times `speed` moves the
// object at r.
void MoveBy(uint16_t r, uint16_t table, uint8_t direction, int32_t speed) {
  // A direction takes two bytes and only its low four bits count, so direction 18 reads the pair
  // at table + 4.
  const uint16_t v = uint16_t(table + 2 * (direction & 15));
  SetField(r, hazel_obj::kX, uint8_t(Field(r, hazel_obj::kX) + int8_t(Rd(v)) * speed));
  const int32_t y = Field(r, hazel_obj::kY) + int8_t(Rd(uint16_t(v + 1))) * speed;
  // y is worked out in an int so that a crossing of either edge shows. From 250 with dy 3 and
  // speed 4 it reaches 262: 6 is stored and the ninth bit flips. x simply wraps.
  if (y < 0 || y > 255) SetField(r, hazel_obj::kAttributes, uint8_t(Field(r, hazel_obj::kAttributes) ^ 0x80));
  SetField(r, hazel_obj::kY, uint8_t(y));
}

void SpawnGroup(int32_t g) {
  const uint16_t word = kGroupWaveWords[g];
  // While the group's word is not zero, the call does nothing, not even the sound.
  if (Rd16(word) != 0) return;
  Wr16(word, 0);
  Sound(13);
  const uint16_t ix = SaveIx();
  for (uint16_t i = 0; i < 8; ++i) {
    // With no record free the group stays smaller than eight. On success IX is the new record,
    // which the next lines fill in.
    if (!hazel_place_counted(kSmallObjects, 32, kGroupTemplates[g])) break;
    SetField(hazel_reg_ix, hazel_obj::kX, Rd(uint16_t(kGroupX + i)));
    // The members fan out: down and to either side.
    static constexpr uint8_t kDirections[2][2] = {{1, 15}, {3, 13}};
    // Even members take the first direction and odd ones the second: 1 and 15 for group 0, 3 and
    // 13 for group 1.
    SetField(hazel_reg_ix, kDirection, kDirections[g][i & 1]);
  }
  hazel_reg_ix = ix;
}

void SpawnFormation(uint16_t templ, uint16_t counters) {
  Wr16(counters, 0);
  // The low bit of the switch byte chooses the side: clear shifts the x positions by 160, set
  // leaves them. A shifted formation also gets the alternative motion address below.
  Wr(kFormationBase, (Rd(kSwitchByte) & 1) == 0 ? 160 : 0);
  const uint16_t ix = SaveIx();
  for (int32_t i = 0; i < 8; ++i) {
    if (!hazel_place_counted(kSmallObjects, 32, templ)) break;
    const uint16_t r = hazel_reg_ix;
    // The position comes from the spawn cycle byte, read anew for each member, and not from i.
    const uint8_t k = uint8_t(Rd(kSpawnCycle) & 7);
    SetField(r, hazel_obj::kX, uint8_t(Rd(uint16_t(kFormationX + k)) + Rd(kFormationBase)));
    SetField(r, hazel_obj::kY, Rd(uint16_t(kFormationY + k)));
    SetField(r, hazel_obj::kAttributes, Rd(uint16_t(kFormationAttr + k)));
    if (Rd(kFormationBase) != 0) SetField16(r, kMotion, kFormationAltNext);
  }
  hazel_reg_ix = ix;
}

}  // namespace

// A free record of `count` from `first` takes the template; false when none
// is free (IX as it was).
bool hazel_place_counted(uint16_t first, uint8_t count, uint16_t templ) {
  const uint16_t ix = hazel_reg_ix;
  hazel_reg_ix = first;
  // The record count goes into B, the high byte, and C is kept: count 32 with C 5 gives 0x2005.
  hazel_reg_bc = uint16_t((hazel_reg_bc & 0xFF) | count << 8);
  if (!hazel_find_free_slot()) {
    hazel_reg_ix = ix;
    return false;
  }
  const uint16_t r = hazel_reg_ix;
  hazel_reg_hl = templ;
  hazel_reg_de = r;
  hazel_copy_32();
  // On success IX is left on the new record, not on the caller's object, so callers must save and
  // restore their own.
  hazel_reg_ix = r;
  hazel_count_spawn();
  return true;
}

void hazel_spawn_group_a() { SpawnGroup(0); }
void hazel_spawn_group_b() { SpawnGroup(1); }

void hazel_spawn_large(int32_t row) {
  // A row outside 64 to 85 returns with the registers untouched, while a lack of free records sets
  // HL to 0.
  if (row < 64 || row > 85) return;
  const LargeMember& m = kLargeMembers[row - 64];
  const LargeFamily& f = kLargeFamilies[m.family];
  const uint16_t ix = SaveIx();
  if (!hazel_find_free_large()) {
    hazel_reg_ix = ix;
    hazel_reg_hl = 0;
    return;
  }
  const uint16_t r = hazel_reg_ix;
  hazel_reg_hl = f.templ;
  hazel_reg_de = r;
  hazel_copy_32();
  // These changes must come before hazel_spawn_large_common, which derives the other three
  // quarters from the first record.
  if (m.code != 0) SetField(r, hazel_obj::kKind, m.code);
  if (m.x != 0) SetField(r, hazel_obj::kX, m.x);
  if (m.y != 0) SetField(r, hazel_obj::kY, m.y);
  if (m.next != 0) SetField16(r, kMotion, m.next);
  hazel_reg_ix = r;
  hazel_spawn_large_common();
  hazel_reg_ix = ix;
  // HL ends just past the 32 template bytes.
  hazel_reg_hl = uint16_t(f.templ + 32);
}

void hazel_spawn_large_common() {
  const uint16_t r = hazel_reg_ix;
  const uint8_t code = Field(r, hazel_obj::kCode), attr = Field(r, hazel_obj::kAttributes);
  const uint8_t x = Field(r, hazel_obj::kX), y = Field(r, hazel_obj::kY);
  // Odd quarters lie 16 to the right, quarters 2 and 3 lie 16 lower and use the next code. From a
  // first quarter at (20, 40) the others stand at (36, 40), (20, 56) and (36, 56).
  for (uint16_t q = 1; q < 4; ++q) {
    const uint16_t rq = uint16_t(r + 32 * q);
    // The record is cleared first, so fields not set below are 0 and nothing of an earlier object
    // remains.
    hazel_work.Fill(rq, 32, 0);
    SetField(rq, hazel_obj::kCode, uint8_t(code + (q >= 2 ? 1 : 0)));
    SetField(rq, hazel_obj::kAttributes, (q & 1) != 0 ? uint8_t(attr | kRightQuarter) : attr);
    SetField(rq, hazel_obj::kX, (q & 1) != 0 ? uint8_t(x + 16) : x);
    const int32_t yq = y + (q >= 2 ? 16 : 0);
    SetField(rq, hazel_obj::kY, uint8_t(yq));
    // A lower quarter past the top wraps into the ninth bit.
    if (yq > 255) SetField(rq, hazel_obj::kAttributes, uint8_t(Field(rq, hazel_obj::kAttributes) ^ 0x80));
    SetField(rq, hazel_obj::kState, kQuarter);
    SetField(rq, hazel_obj::kKind, Field(r, hazel_obj::kKind));
  }
  // Counted once with IX on the first quarter, so the four records count as one enemy.
  hazel_count_spawn();
  Sound(12);
}

void hazel_spawn_formation() { SpawnFormation(kFormationTemplate, 0xE44A); }
void hazel_spawn_opening_group() { SpawnFormation(kOpeningTemplate, 0xE44E); }

void hazel_countdown_step(int32_t row) {
  const uint16_t r = hazel_reg_ix;
  // Rows 92 to 95 give k 0 to 3. The odd ones fire and have one way on; the even ones count down
  // and take the second address when the count reaches 0.
  const int32_t k = row - 92;
  if (k == 1 || k == 3) {
    hazel_turret_fire();
    hazel_reg_ix = r;
    hazel_reg_hl = kCountdownNext[k][0];
    return;
  }
  SetField(r, kStepCount, uint8_t(Field(r, kStepCount) - 1));
  hazel_reg_hl = kCountdownNext[k][Field(r, kStepCount) != 0 ? 0 : 1];
}

void hazel_small_step(int32_t row) {
  const uint16_t r = hazel_reg_ix;
  switch (row) {
    case 96:
      hazel_turret_fire();
      hazel_reg_ix = r;
      // This replaces the whole flag byte, so other flags such as kNoContact are cleared along
      // with it.
      SetField(r, hazel_obj::kFlags, kWaveMember);
      hazel_reg_hl = kSmallStepNext[0];
      break;
    case 97:
      SetField(r, kFrameCount, uint8_t(Field(r, kFrameCount) - 1));
      // The wait repeats until the frame count reaches 0; then a step count of 10 picks one way on
      // and any other value the last.
      if (Field(r, kFrameCount) != 0) hazel_reg_hl = kSmallStepNext[1];
      else hazel_reg_hl = Field(r, kStepCount) == 10 ? kSmallStepNext[2] : kSmallStepNext[3];
      break;
    default: {
      const uint8_t d = hazel_aim_direction();
      hazel_reg_ix = r;
      // Aim directions up to 4 share the first address, 5 and 6 have their own, and 7 or more take
      // the fourth.
      const int32_t c = d <= 4 ? 0 : d == 5 ? 1 : d == 6 ? 2 : 3;
      hazel_reg_hl = kAimedNext[row == 98 ? 0 : 1][c];
      break;
    }
  }
}

void hazel_group_member_step() {
  const uint16_t r = hazel_reg_ix;
  SetField(r, kFrameCount, uint8_t(Field(r, kFrameCount) + 1));
  // Counting from 0, the member moves and tries to fire on 19 calls; the twentieth ends the step
  // without a move.
  if (Field(r, kFrameCount) == 20) {
    hazel_reg_hl = kGroupMemberDone;
    return;
  }
  MoveBy(r, kMemberVelocities, Field(r, kDirection), Field(r, kSpeed));
  hazel_turret_fire();
  hazel_reg_ix = r;
  hazel_reg_hl = kGroupMemberLoop;
}

namespace {

void EntryCountdown(int32_t p) {
  const uint16_t ship = p == 0 ? kPlayer1 : kPlayer2;
  const uint16_t r = hazel_reg_ix;
  // The count is kept in the ship's record, while IX points at the object that runs the wait.
  SetField(ship, kLossCountdown, uint8_t(Field(ship, kLossCountdown) - 1));
  if (Field(ship, kLossCountdown) != 0) {
    hazel_reg_hl = kEntryLoop[p];
    return;
  }
  if (p == 0) hazel_player_reenter_p1();
  else hazel_player_reenter_p2();
  hazel_reg_ix = r;
  hazel_reg_hl = kEntryDone;
}

// The family of a large enemy's code (+7).
int32_t FamilyOf(uint8_t code) {
  // The search goes from the last family down and stops at the first whose first_code is not above
  // the code, so it needs first_code in ascending order. A code below them all gives 0.
  for (int32_t f = 5; f >= 0; --f) {
    if (code >= kLargeFamilies[f].first_code) return f;
  }
  return 0;
}

}  // namespace

void hazel_entry_countdown_p1() { EntryCountdown(0); }
void hazel_entry_countdown_p2() { EntryCountdown(1); }

void hazel_large_timer() {
  const uint16_t r = hazel_reg_ix;
  // The shot countdown stands still unless the rank value is above the byte at 0xE4FE.
  if (Rd(kRankValue) <= Rd(0xE4FE)) return;
  SetField(r, kStepCount, uint8_t(Field(r, kStepCount) - 1));
  if (Field(r, kStepCount) != 0) return;
  // The next wait is one of eight table bytes, chosen by the low three bits of 0xE00B. It is
  // reloaded even when no bullet record is free, so that shot is skipped.
  SetField(r, kStepCount, Rd(uint16_t(kLargeTimerTable + (Rd(0xE00B) & 7))));
  // r + 64 is the lower left quarter, so the shot starts at that quarter's height, 8 to the right
  // of the enemy's x.
  const uint8_t x = uint8_t(Field(r, hazel_obj::kX) + 8), y = Field(uint16_t(r + 64), hazel_obj::kY);
  if (hazel_place_counted(kBullets, 16, kLargeShotTemplate)) {
    const uint16_t shot = hazel_reg_ix;
    SetField(shot, hazel_obj::kX, x);
    SetField(shot, hazel_obj::kY, y);
    // IX is still on the shot here, not on the enemy, when the direction is asked for.
    const uint8_t d = hazel_aim_direction();
    // Each direction has two words and the second is read: direction 3 gives table offset 4 * 3 +
    // 2 = 14.
    SetField16(shot, kMotion, Rd16(uint16_t(kBulletMotions + 4 * (d & 15) + 2)));
  }
  hazel_reg_ix = r;
}

void hazel_large_mover(int32_t row) {
  const uint16_t r = hazel_reg_ix;
  // Rows 136 and 149 both mean family 0, and 150 to 154 mean families 1 to 5.
  const int32_t f = row == 136 ? 0 : row - 149;
  const LargeFamily& fam = kLargeFamilies[f < 0 || f > 5 ? 0 : f];
  // With more than 2 hits left the enemy follows its family's address table; at 2 or fewer it
  // heads in the aimed direction instead.
  if (Field(r, kHits) > 2) {
    hazel_large_timer();
    SetField(r, kFrameCount, uint8_t(Field(r, kFrameCount) + 1));
    if (Field(r, kFrameCount) % fam.frames == 0) SetField(r, kAnimIndex, uint8_t(Field(r, kAnimIndex) + 1));
    uint8_t index = Field(r, kAnimIndex);
    // Codes go up in twos, since the lower quarters use code + 1. A code 4 above the family's
    // first thus selects 2, before the remainder by fam.codes.
    const int32_t sel = ((Field(r, hazel_obj::kKind) - fam.first_code) / 2) % fam.codes;
    // Families 0 and 1 leave for the follow-up at the end of their table; the others stay on its
    // last entry.
    if (f <= 1 && index >= fam.steps) {
      hazel_reg_hl = kLargeFollowUp;
      return;
    }
    if (index >= fam.steps) index = uint8_t(fam.steps - 1);
    hazel_reg_hl = Rd16(uint16_t(fam.tables[sel < 0 ? 0 : sel] + 2 * index));
    return;
  }
  const uint8_t d = uint8_t(hazel_aim_direction() & 0x7F);
  hazel_reg_ix = r;
  const uint16_t v = uint16_t(fam.velocities + 2 * d);
  SetField(r, hazel_obj::kX, uint8_t(Field(r, hazel_obj::kX) + int8_t(Rd(v))));
  // Each quarter flips its own ninth bit, because upper and lower quarters cross the screen edge
  // at different times.
  for (uint16_t q = 0; q < 4; ++q) {
    const uint16_t rq = uint16_t(r + 32 * q);
    const int32_t y = Field(rq, hazel_obj::kY) + int8_t(Rd(uint16_t(v + 1)));
    if (y < 0 || y > 255) SetField(rq, hazel_obj::kAttributes, uint8_t(Field(rq, hazel_obj::kAttributes) ^ 0x80));
    SetField(rq, hazel_obj::kY, uint8_t(y));
  }
  hazel_reg_hl = Rd16(uint16_t(kLargeCharge + 2 * FamilyOf(Field(r, hazel_obj::kKind))));
}

void hazel_large_step(int32_t n) {
  const uint16_t r = hazel_reg_ix;
  hazel_large_timer();
  hazel_reg_ix = r;
  SetField(r, kStepCountdown, uint8_t(Field(r, kStepCountdown) - 1));
  if (Field(r, kStepCountdown) != 0) {
    // Until the countdown runs out, the same step is named again, with the shot timer run on each
    // call.
    hazel_reg_hl = LargeStepAddress(n);
    return;
  }
  hazel_large_step_counter();
}

void hazel_large_step_counter() {
  const uint16_t r = hazel_reg_ix;
  // A large enemy that has left the screen below is taken off; any other
  // goes on with the entry after the step, a new step's countdown set.
  if ((Field(r, hazel_obj::kAttributes) & 0x80) != 0) {
    hazel_large_delete();
    hazel_reg_ix = r;
    return;
  }
  SetField(r, kStepCountdown, kLargeStepReload);
  // The step's entry is taken as five bytes, so a motion address of 0xA000 goes on at 0xA005.
  hazel_reg_hl = uint16_t(Field16(r, kMotion) + 5);
}

void hazel_enemy_bullet(uint16_t template_address) {
  const uint16_t r = hazel_reg_ix;
  if (hazel_spawn_allowed() == 0) return;
  // The direction is the one stored in the shooter's kAim field; no new aim is taken here.
  const uint8_t x = Field(r, hazel_obj::kX), y = Field(r, hazel_obj::kY), d = Field(r, kAim);
  if (hazel_place_counted(kBullets, 16, template_address)) {
    const uint16_t b = hazel_reg_ix;
    SetField(b, hazel_obj::kX, x);
    SetField(b, hazel_obj::kY, y);
    // Direction 5 reads the word at offset 4 * 5 + 2 = 22. If all 16 bullet records are taken, no
    // bullet appears and the caller is not told.
    SetField16(b, kMotion, Rd16(uint16_t(kBulletMotions + 4 * (d & 15) + 2)));
  }
  hazel_reg_ix = r;
}
