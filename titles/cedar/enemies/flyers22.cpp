// The type-22 flyers, their nest and spawners (foes.h). Rising flyers come
// up from below the view in one of four slots, release companions and
// fall away when shot; side flyers come in at the view's edges and steer
// toward the player in nine-direction steps. At most four live at a time.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/data/part_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/objects/channels.h"
#include "titles/cedar/objects/directions.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;
using cedar_enemy::ClearBits;
using cedar_enemy::SetBits;

constexpr uint32_t kSlot = 64, kSlot2 = 65, kRow = 66, kDir = 67, kHeight = 68, kCompanion = 72, kNestCount = 80,
                   kMark = 81, kAlive = 37;

const CedarRoutine kRisingFamily[] = {cedar_flyer_event, cedar_nest_run, cedar_flyer_launch, cedar_flyer_fly,
                                      cedar_flyer_shot,  cedar_flyer_gone};
CEDAR_FAMILY(kRisingFamily);
const CedarRoutine kSideFamily[] = {cedar_sideflyer_event, cedar_sideflyer_shot, cedar_sideflyer_run,
                                    cedar_sideflyer_run_child, cedar_sideflyer_gone};
CEDAR_FAMILY(kSideFamily);

// This is the count itself, kept per type, so rising and side flyers share it. Whoever calls a
// set-up must also call CountUp.
uint8_t Live() { return rd8(cedar_type_count(cf::kFlyerType)); }
// Four records of eight bytes. Byte +1 is nonzero once a member of the slot has been shot, and
// byte +2 is nonzero while the slot is taken; masking keeps a stray slot number inside the four.
uint32_t SlotRecord(uint8_t s) { return cedar_wram(cf::kWrFlyerSlots + 8u * (s & 3)); }
bool SlotFree(uint8_t s) { return rd8(SlotRecord(s) + 2) == 0; }
uint8_t W8(uint32_t at) { return rd8(cedar_wram(at)); }
void Set8(uint32_t at, uint8_t v) { wr8(cedar_wram(at), v); }
uint16_t Progress() { return rd16(cedar_game_record(kGrRank)); }
// The result is 0 to 15, an index for the sixteen-entry rows. The object goes back into a1 because
// the channel call may change it.
uint8_t Nibble(CedarRoutine channel, uint32_t o) {
  channel();
  cedar_cpu.a1 = o;
  return uint8_t(cedar_cpu.d0 & 15);
}

// A pool-A object with +64..+95 cleared, or 0.
uint32_t Take() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t caller = c.a1;
  cedar_obj_alloc_a();
  c.a1 = caller;
  if ((c.d0 & 0xffff) == 0) return 0;
  // Eight long words. The slot numbers, direction, height and companion fields all lie in this
  // range, so a set-up may leave out those that start at zero. The new object also stays in a0.
  for (uint32_t f = 64; f < 96; f += 4) wr32(c.a0 + f, 0);
  return c.a0;
}

void SetRoutines(uint32_t o, CedarRoutine base, CedarRoutine hit, CedarRoutine main, CedarRoutine gone) {
  // cedar_obj_set_routine gets no object argument, so a1 must hold the object before the calls
  // below. A null gone routine leaves that field unwritten.
  cedar_cpu.a1 = o;
  wr32(o + kObjRoutine, cedar_routine_addr(base));
  cedar_obj_set_routine(kObjHitRoutine, hit);
  cedar_obj_set_routine(kObjRoutineOffset, main);
  if (gone != nullptr) cedar_obj_set_routine(kObjOffRoutine, gone);
}

// ---- Rising flyers --------------------------------------------------------------------------

void Place(uint32_t o, uint8_t s) {
  // Slot 0 begins a new round with the long rows. Once a slot's draw gives a nonzero choice, the
  // short rows stay in force until slot 0 comes round again; until then each slot draws anew.
  if (s == 0) Set8(cf::kWrShortRows, 0);
  if (W8(cf::kWrShortRows) == 0) Set8(cf::kWrShortRows, cf::cedar_flyer_short_choice[s][Nibble(cedar_rand_chan7, o)]);
  const uint8_t* row = W8(cf::kWrShortRows) ? cf::cedar_flyer_short_rows[s] : cf::cedar_flyer_long_rows[s];
  uint8_t n = Nibble(cedar_rand_chan3, o);
  // Steps on from the random entry until it differs from the last one used, wrapping from 15 to 0.
  // The bound of 16 ends the search even if the whole row holds that one value.
  for (int k = 0; k < 16 && row[n] == W8(cf::kWrLastRow); ++k) n = (n + 1) & 15;
  Set8(cf::kWrLastRow, row[n]);
  // Row entries are doubled indexes: an entry of 6 picks x offset 3.
  wr16(o + kObjX + 2, uint16_t(cs::PlayerCopyX() + cf::cedar_flyer_x_offsets[(row[n] >> 1) & 7]));
  wr16(o + kObjY + 2, uint16_t(cs::ScrollY() + 224));
}

void Height(uint32_t o, uint8_t s) {
  const uint32_t last = cedar_wram(cf::kWrLastHeight);
  if (s == 0) wr16(last, 0);
  int16_t h = 0;
  // Draws again while the height equals the previous one, at most 64 times, after which the repeat
  // is accepted. Slot 0 has just set the previous height to 0, so a drawn 0 counts as a repeat
  // there.
  for (int k = 0; k < 64; ++k) {
    h = cf::cedar_flyer_heights[s][Nibble(cedar_rand_chan5, o)];
    if (uint16_t(h) != rd16(last)) break;
  }
  wr16(last, uint16_t(h));
  wr16(o + kHeight, uint16_t(h));
}

void NextSlot() { Set8(cf::kWrFlyerSlot, (W8(cf::kWrFlyerSlot) + 1) & 3); }

// Shared ending for both kinds of flyer. With the main bit cleared the steering or flight routine
// no longer interferes, and the retire bit lets the object go when the fall script ends. The
// script is handed over in a0 for the continue resume.
void Fall(uint32_t o, const uint8_t* script) {
  cedar_enemy::Stop(o);
  ClearBits(o + kObjCollide, 7);
  ClearBits(o + kObjControl, kCtlMain);
  SetBits(o + kObjControl, kCtlRetireAtEnd);
  cedar_cpu.a0 = Addr(script);
  cedar_cpu.resume = cedar_resume_script_continue;
}

// The shot's common part: true when the hit only cleared the guard bit.
bool Shot(uint32_t o) {
  // A guarded flyer survives this hit: its single hit point is restored, the guard bits go, and
  // the caller must return without scoring or touching the slot. The next hit finds the bit clear
  // and goes on to the kill.
  if (rd8(o + kObjCollide) & 0x20) {
    wr8(o + kObjHits, 1);
    ClearBits(o + kObjCollide, 0x30);
    cedar_cpu.resume = cedar_resume_script;
    return true;
  }
  cedar_snd_req_106();
  cedar_enemy::AwardKill(4);
  cedar_cpu.a1 = o;
  return false;
}

void MarkSlotShot(uint8_t s) {
  // Byte +1 makes the other flyers of this slot fall on their next main pass; clearing +2 lets a
  // new flyer take the slot. The mark stays until cedar_flyer_setup wipes the record.
  wr8(SlotRecord(s) + 1, cf::kChildSubtype);
  wr8(SlotRecord(s) + 2, 0);
}

// ---- Side flyers -----------------------------------------------------------------------------

void SideCommon(uint32_t o, uint8_t control, uint8_t collide, const uint8_t* script) {
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjType, cf::kFlyerType);
  wr8(o + kObjHits, 1);
  wr8(o + kObjControl, control);
  wr8(o + kObjCollide, collide);
  wr8(o + kObjBoxKind, 80);
  wr8(o + kObjHitBox, 76);
  wr32(o + kObjScript, Addr(script));
  wr32(o + kObjFrames, Addr(cf::cedar_flyer22_gfx));
}

void SideSpeed(uint32_t o) {
  // Flag bit 0x40 means leftward: 100 has it and gives -512, 164 lacks it and gives 512. The flags
  // must therefore be set before this is called.
  wr16(o + kObjSpeedX, uint16_t((rd8(o + kObjFlags) & 0x40) ? -512 : 512));
  wr8(o + kObjCountdown, cf::cedar_side_first_delays[Nibble(cedar_rand_chan6, o)]);
}

void PlaceRight(uint32_t o) {
  const int8_t* row = cf::cedar_side_rows[rd8(o + kSlot) & 3];
  uint8_t n = Nibble(cedar_rand_chan3, o);
  // The row is signed but the last-row byte is not, so both are compared as unsigned bytes; a
  // negative row would otherwise never match.
  for (int k = 0; k < 16 && uint8_t(row[n]) == W8(cf::kWrLastSideRow); ++k) n = (n + 1) & 15;
  Set8(cf::kWrLastSideRow, uint8_t(row[n]));
  wr8(o + kRow, uint8_t(row[n]));
  wr16(o + kObjX + 2, uint16_t(cs::ScrollX() + 384));
  // Rows are 32 apart, counted upward from 192 below the scroll position: row 2 lands at 128, and
  // a negative row lies lower than 192.
  wr16(o + kObjY + 2, uint16_t(cs::ScrollY() + 192 - 32 * row[n]));
}

void PlaceEdge(uint32_t o) {
  // The select table holds indexes scaled by four, so a value of 8 picks edge 2. An x of 0 is the
  // left edge and gets the rightward flags.
  const int16_t* at = cf::cedar_side_edges[cf::cedar_side_edge_select[Nibble(cedar_rand_chan5, o)] / 4];
  wr8(o + kObjFlags, at[0] == 0 ? 164 : 100);
  wr16(o + kObjX + 2, uint16_t(cs::ScrollX() + at[0]));
  wr16(o + kObjY + 2, uint16_t(cs::ScrollY() + at[1]));
}

void SideSetup(uint32_t o, bool edge) {
  SideCommon(o, 11, 6, cf::cedar_side_first_script);
  wr8(o + kObjKind, 'B');
  SetRoutines(o, cedar_sideflyer_event, cedar_sideflyer_shot, cedar_sideflyer_run, nullptr);
  if (edge) {
    PlaceEdge(o);
  } else {
    wr8(o + kObjFlags, 100);
    // The index must be stored before PlaceRight, which takes its row table from kSlot. The caller
    // advances the shared index only after this set-up.
    wr8(o + kSlot, W8(cf::kWrSideIndex));
    Set8(cf::kWrSideDelay, uint8_t(cf::cedar_side_delays[rd8(o + kSlot) & 3] +
                                   cf::cedar_side_delay_adjust[(Progress() >> 4) & 7]));
    PlaceRight(o);
  }
  SideSpeed(o);
  cs::On(o, cedar_player_spawn_timed);
}

void Steer(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  const int16_t px = cs::PlayerCopyX(), py = cs::PlayerCopyY();
  wr8(o + kObjFlags, px < cs::X(o) ? 100 : 164);
  uint8_t dir;
  // One unsigned comparison covers both sides, since a negative difference wraps to a large
  // number. With the flyer at 100, a player at 130 gives 6 and counts as level in x; a player at
  // 200 gives -64, or 65472, and is far.
  if (uint16_t(cs::X(o) + 36 - px) > 71) {
    dir = 3;
    // Within 18 above or below the player, direction 3 stands. Further off, the 32-way direction
    // to the player is reduced through the table.
    if (uint16_t(cs::Y(o) + 18 - py) > 36) {
      cs::On(o, cedar_obj_dir32_to_player);
      dir = cf::cedar_side_steer_dirs[c.d0 & 31];
    }
  } else {
    // Nearly in line vertically, the choice is just 6 for a player above and 0 for one level or
    // below.
    dir = py < cs::Y(o) ? 6 : 0;
  }
  cs::On(o, cedar_rand_chan7);
  // Two candidates for each direction, chosen by a random bit: direction 3 reads entry 6 or 7. The
  // remainder keeps the index inside the fourteen entries.
  dir = cf::cedar_side_next_dirs[(dir * 2 + (c.d0 & 1)) % 14];
  wr8(o + kDir, dir);
  const int16_t* m = cf::cedar_side_moves[dir];
  // The moves are stored for leftward flight. Facing right negates the x speed and x acceleration;
  // the y values are the same for both.
  const int sign = (rd8(o + kObjFlags) & 0x40) ? 1 : -1;
  wr16(o + kObjSpeedX, cs::U16(sign * m[0]));
  wr16(o + kObjSpeedY, cs::U16(m[1]));
  wr16(o + kObjAccelX, cs::U16(sign * m[2]));
  wr16(o + kObjAccelY, cs::U16(m[3]));
}

}  // namespace

// ---- The spawners ------------------------------------------------------------------------------

void cedar_flyer_event() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t e = c.a1;
  if (Live() >= cf::kFlyersMax) return;
  // The delay runs down only while fewer than the maximum live, so a full screen also holds back
  // the next release.
  if (W8(cf::kWrFlyerDelay) != 0) return Set8(cf::kWrFlyerDelay, W8(cf::kWrFlyerDelay) - 1u);
  const uint8_t s = W8(cf::kWrFlyerSlot);
  if (!SlotFree(s)) return;
  const uint32_t o = Take();
  if (o == 0) return;
  c.a1 = o;
  // Slot 2's turn makes an edge side flyer instead. That set-up does not mark the slot record as
  // taken, so this turn never blocks the rotation later.
  if (s == 2) cedar_sideflyer_setup_edge();
  else cedar_flyer_setup();
  cedar_enemy::CountUp(cf::kFlyerType);
  // Must follow the set-up, which reads the current slot number to choose its record and tables.
  NextSlot();
  Set8(cf::kWrFlyerDelay, 60);
  c.a1 = e;
}

void cedar_nest_setup() {
  const uint32_t o = cedar_cpu.a1;
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjType, cf::kNestType);
  wr8(o + kObjKind, 'B');
  wr8(o + kObjFrame, 13);
  wr8(o + kObjControl, kCtlMain);
  wr32(o + kObjFrames, Addr(cf::cedar_flyer22_gfx));
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_flyer_event));
  cedar_obj_set_routine(kObjRoutineOffset, cedar_nest_run);
  // The variant is the number of calls to let pass before a release; cedar_nest_run reloads it
  // after each count-out.
  wr8(o + kNestCount, rd8(o + kObjVariant));
  cedar_cpu.resume = cedar_resume_draw;
}

void cedar_nest_run() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t nest = c.a1;
  SetBits(nest + kObjControl, kCtlMain);
  c.resume = cedar_resume_script;
  const uint8_t s = W8(cf::kWrFlyerSlot);
  // The limit grows or shrinks with progress, one table entry per 8 points and wrapping after 16
  // entries. While it or a taken slot blocks, the nest's count stands still.
  if (Live() >= cf::cedar_nest_limits[(Progress() >> 3) & 15] || !SlotFree(s)) return;
  // With a variant of 3, three calls lower the count to 0 and the fourth makes the flyer.
  if (rd8(nest + kNestCount) != 0) return wr8(nest + kNestCount, rd8(nest + kNestCount) - 1u);
  wr8(nest + kNestCount, rd8(nest + kObjVariant));
  if (const uint32_t o = Take()) {
    c.a1 = o;
    cedar_flyer_setup();
    // These writes replace the delay, the position and the flags that cedar_flyer_setup has just
    // given, so they must come after it: the flyer starts at the nest instead of below the view.
    wr8(o + kObjCountdown, 0);
    wr32(o + kObjX, rd32(nest + kObjX));
    wr32(o + kObjY, rd32(nest + kObjY));
    wr8(o + kObjFlags, 148);
    cedar_enemy::CountUp(cf::kFlyerType);
    NextSlot();
    // Called again 256 frames on.
    wr8(nest + kObjCountdown, 255);
  }
  c.a1 = nest;
  c.resume = cedar_resume_script;
}

void cedar_sideflyer_event() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t e = c.a1;
  if (Live() >= cf::kFlyersMax) return;
  if (W8(cf::kWrSideDelay) != 0) return Set8(cf::kWrSideDelay, W8(cf::kWrSideDelay) - 1u);
  const uint32_t o = Take();
  if (o == 0) return;
  c.a1 = o;
  cedar_sideflyer_setup();
  cedar_enemy::CountUp(cf::kFlyerType);
  Set8(cf::kWrSideIndex, (W8(cf::kWrSideIndex) + 1) & 3);
  c.a1 = e;
}

void cedar_sideflyer_spawn_beside() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t parent = c.a1;
  const uint32_t o = Take();
  // Take leaves the allocator's result in d0, so the answer is set to 0 before the empty-pool
  // return and to 1 at the end.
  set_w(c.d0, 0);
  if (o == 0) return;
  c.a1 = o;
  c.a2 = parent;
  cedar_sideflyer_setup_child();
  cedar_enemy::CountUp(cf::kFlyerType);
  c.a1 = parent;
  set_w(c.d0, 1);
}

// ---- The set-ups -------------------------------------------------------------------------------

void cedar_flyer_setup() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t s = W8(cf::kWrFlyerSlot) & 3;
  wr8(o + kObjState, kObjHeld);
  wr8(o + kObjFlags, 100);
  wr8(o + kObjType, cf::kFlyerType);
  wr8(o + kObjKind, 'B');
  wr8(o + kObjCountdown, 30);
  wr8(o + kObjHits, 1);
  wr8(o + kObjControl, 3);
  wr8(o + kObjCollide, 64);
  wr8(o + kObjHitBox, 76);
  wr8(o + kObjFrame, 13);
  wr32(o + kObjFrames, Addr(cf::cedar_flyer22_gfx));
  SetRoutines(o, cedar_flyer_event, cedar_flyer_shot, cedar_flyer_launch, cedar_flyer_gone);
  wr8(o + kSlot, s);
  wr8(o + kSlot2, s);
  const uint32_t rec = SlotRecord(s);
  // Wiping the record removes the last occupant's shot mark; without that the new flyer would fall
  // on its first pass through cedar_flyer_fly. The 17 then marks the slot as taken.
  for (uint32_t k = 0; k < 8; ++k) wr8(rec + k, 0);
  wr8(rec + 2, 17);
  Place(o, s);
  Height(o, s);
  cedar_cpu.a1 = o;
}

void cedar_sideflyer_setup() { SideSetup(cedar_cpu.a1, false); }
void cedar_sideflyer_setup_edge() { SideSetup(cedar_cpu.a1, true); }

void cedar_sideflyer_setup_child() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1, parent = c.a2;
  // This subtype tells the run and shot routines that the flyer shares its parent's slot.
  wr8(o + kObjVariant, cf::kChildSubtype);
  SideCommon(o, 9, 70, cf::cedar_side_child_script);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjTimer, 0);
  wr8(o + kObjFrame, 0);
  wr8(o + kObjCountdown, 0);
  SetRoutines(o, cedar_sideflyer_event, cedar_sideflyer_shot, cedar_sideflyer_run_child, cedar_sideflyer_gone);
  wr32(o + kObjX, rd32(parent + kObjX));
  wr32(o + kObjY, rd32(parent + kObjY));
  wr8(o + kSlot2, rd8(parent + kSlot2));
  // Keeps bit 2 and flips the top four bits, so the child faces the other way: a parent's 100
  // (0x64) becomes 148 (0x94).
  wr8(o + kObjFlags, (rd8(parent + kObjFlags) & 0xf4) ^ 0xf0);
  cs::On(o, cedar_player_spawn_timed);
}

// ---- The flyers' routines ----------------------------------------------------------------------

void cedar_flyer_launch() {
  const uint32_t o = cedar_cpu.a1;
  wr8(o + kObjControl, 45);
  wr8(o + kObjCollide, 74);
  wr32(o + kObjScript, Addr(cf::cedar_flyer_rise_script));
  // The launch replaces itself as main routine, so later passes go to cedar_flyer_fly.
  cedar_obj_set_routine(kObjRoutineOffset, cedar_flyer_fly);
  cedar_cpu.resume = cedar_resume_script;
}

void cedar_flyer_fly() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  SetBits(o + kObjControl, kCtlMain);
  // Another member of the slot was shot, so this one falls too, without a score of its own.
  if (rd8(SlotRecord(rd8(o + kSlot2)) + 1) != 0) return cedar_flyer_fall();
  const uint32_t companion = rd32(o + kCompanion);
  // The unsigned test passes when the companion is more than 24 above or 24 or more below. With
  // the flyer at 200, a companion at 180 gives 44 and nothing happens; one at 170 gives 54 and
  // calls for a new pair.
  if (uint16_t(cs::Y(o) + 24 - cs::I16(companion + kObjY + 2)) > 47) {
    cedar_spawn_pair_b_keep();
    c.a1 = o;
  }
  c.resume = cedar_resume_script;
}

void cedar_flyer_shot() {
  const uint32_t o = cedar_cpu.a1;
  if (Shot(o)) return;
  // Marked before the fall, so the slot's other flyers follow this one down.
  MarkSlotShot(rd8(o + kSlot2));
  cedar_flyer_fall();
}

void cedar_flyer_fall() { Fall(cedar_cpu.a1, cf::cedar_flyer_fall_script); }

void cedar_flyer_gone() {
  // Leaving unshot frees the slot but does not set byte +1, so companions still in the slot fly
  // on.
  wr8(SlotRecord(rd8(cedar_cpu.a1 + kSlot2)) + 2, 0);
  cedar_cpu.resume = cedar_resume_park;
}

void cedar_acall_spawn_pair() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  cedar_spawn_pair_b_keep();
  c.a1 = o;
  const bool made = (c.d0 & 0xffff) != 0;
  // The companion field is used only when the spawn succeeded; on failure the flyer goes back to
  // its rise script and nothing is placed.
  if (made) {
    const uint32_t k = rd32(o + kCompanion);
    wr8(o + kDir, rd8(o + kDir) + 1u);
    SetBits(o + kObjControl, kCtlMain);
    wr8(k + kObjStep, 0);
    wr32(k + kObjFrames, Addr(cedar_part_data::cedar_piece_frames[0]));
    wr32(k + kObjX, rd32(o + kObjX));
    // Flag bit 0x10 sends the companion down: it starts 24 below the flyer at speed 384 with
    // acceleration 10. Otherwise all three values are negated.
    const bool down = rd8(k + kObjFlags) & 0x10;
    wr16(k + kObjY + 2, uint16_t(cs::Y(o) + (down ? 24 : -24)));
    wr16(k + kObjAccelY, uint16_t(down ? 10 : -10));
    wr16(k + kObjSpeedY, uint16_t(down ? 384 : -384));
  }
  cedar_snd_req_96();
  c.a1 = o;
  c.a0 = Addr(made ? cf::cedar_flyer_release_script : cf::cedar_flyer_rise_script);
  c.resume = cedar_resume_script_continue;
}

void cedar_acall_spawn_pair2() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  // With the main bit cleared, cedar_flyer_fly does not run during the second release. The spawn
  // result is not checked; the script goes on either way.
  ClearBits(o + kObjControl, kCtlMain);
  wr8(o + kRow, 255);
  cedar_spawn_pair_b_keep();
  c.a1 = o;
  c.a0 = Addr(cf::cedar_flyer_release2_script);
  c.resume = cedar_resume_script_continue;
}

void cedar_sideflyer_run() {
  const uint32_t o = cedar_cpu.a1;
  // The subtype is tested first because other side flyers own no slot: their kSlot2 is still 0,
  // and slot 0's mark would bring them down.
  if (rd8(o + kObjVariant) == cf::kChildSubtype && rd8(SlotRecord(rd8(o + kSlot2)) + 1) != 0)
    return cedar_sideflyer_fall();
  Steer(o);
  cedar_cpu.a1 = o;
  cedar_cpu.resume = cedar_resume_script;
}
void cedar_sideflyer_run_child() { cedar_sideflyer_run(); }

void cedar_sideflyer_shot() {
  const uint32_t o = cedar_cpu.a1;
  if (Shot(o)) return;
  wr8(o + kAlive, 0);
  // Only a flyer sharing a rising flyer's slot frees it.
  if (rd8(o + kObjVariant) == cf::kChildSubtype) MarkSlotShot(rd8(o + kSlot2));
  cedar_sideflyer_fall();
}

void cedar_sideflyer_fall() {
  const uint32_t o = cedar_cpu.a1;
  // Sets the pair of bits to 0x20 and leaves the 0x40 facing bit alone: 148 (0x94) becomes 164
  // (0xA4), and 100 stays 100.
  ClearBits(o + kObjFlags, 0x10);
  SetBits(o + kObjFlags, 0x20);
  Fall(o, cf::cedar_side_fall_script);
}

void cedar_sideflyer_gone() { cedar_flyer_gone(); }

void cedar_acall_arm() {
  const uint32_t o = cedar_cpu.a1;
  wr8(o + kObjFlags, 100);
  wr8(o + kObjCountdown, 10);
  SetBits(o + kObjControl, kCtlMain);
  // Ends the child's opening script: from here its main routine is the ordinary steering one, with
  // the flags set to face left until Steer chooses again.
  cedar_obj_set_routine(kObjRoutineOffset, cedar_sideflyer_run);
  cedar_cpu.a0 = Addr(cf::cedar_side_flight_script);
  cedar_cpu.resume = cedar_resume_script_continue;
}

void cedar_acall_mark81() {
  wr8(cedar_cpu.a1 + kMark, 1);
  cedar_cpu.a0 = Addr(cf::cedar_side_mark_script);
  cedar_cpu.resume = cedar_resume_script_continue;
}
