// Stage 5's riser master and its risers (arena.h).
#include "shell/system/debug_print.h"
#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/arena_common.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

using namespace cedar_arena;

// A wave of enemies is brought in by one controller object and then run one object at a time. The
// controller waits until QuakeOver holds, sits out a wait that looks at a shared token count, and
// then picks a spot near the player and places a riser there. A riser emerges, follows a byte
// script, falls, lands, runs along the arch and drops away, or bursts when shot. The token count
// ties both sides together: placing a riser takes a token, and the riser's last state gives it
// back.
constexpr Fields kRiserFields{6, cedar_riser, 'A', kRiserType, 186, 41};
constexpr uint16_t kRiserScore = 4;

uint16_t Rank() { return rd16(cedar_game_record(kGrRank)); }
uint8_t Rand(CedarRoutine channel, uint32_t o) { return uint8_t(cedar_plain::On(o, channel)); }
uint32_t Tokens() { return cedar_wram(kWrRiserTokens); }

// ---- The master ------------------------------------------------------------------------------

void MasterPick(uint32_t m) {
  // The pick is spread over several calls: sub-state 0 chooses a target x, 2 looks at one spot per
  // call, and the last one places the riser.
  switch (Sub(m)) {
    case 0: {
      const uint8_t row = rd8(m + kRiserMRow);
      // The row byte counts in sixteens, so 0x20 selects row 2 and is stored back as 0x30; 0x30
      // goes back to 0. The draw picks one of 16 columns.
      const uint8_t code = cedar_riser_pick_rows[(row >> 4) & 3][Rand(cedar_rand_chan0, m) & 15];
      wr16(m + kRiserMTargetX, uint16_t(cedar_riser_pick_offsets[(code >> 1) % 3] + PlayerObjX()));
      wr8(m + kRiserMRow, uint8_t((row + 16) & 0x30));
      wr8(m + kRiserMScan, 0);
      NextSub(m);
      return;
    }
    case 2: {
      const uint8_t at = rd8(m + kRiserMScan);
      // The scan byte is the spot index times four, so 8 looks at spot 2. The first spot whose x
      // lies beyond the target ends the scan.
      if (rd16(m + kRiserMTargetX) < uint16_t(cedar_riser_spots[(at >> 2) % kRiserSpots].x)) return NextSub(m);
      if (at + 4 >= 4 * kRiserScanSpots) {
        wr8(m + kRiserMScan, 0);
        // With no spot beyond the target a new one is drawn, from the next row since the row byte
        // has already moved on.
        SetSub(m, 0);
      } else {
        wr8(m + kRiserMScan, uint8_t(at + 4));
      }
      return;
    }
    default: {
      const uint32_t r = Take(m, cedar_obj_alloc_c);
      // With no object to be had the sub-state and scan stay as they are, so the next call tries
      // again.
      if (r == 0) return;
      cedar_enemy::CountUp(kRiserType);
      wr8(Tokens(), rd8(Tokens()) - 1u);
      // The found spot or one of the next three.
      const uint8_t n = uint8_t(((Rand(cedar_rand_chan2, m) & 3) * 4 + rd8(m + kRiserMScan)) & 0x3f);
      // Scan 8 with a draw of 3 gives 20, which is spot 5. The mask wraps the sum: 60 + 12 becomes
      // 8, spot 2.
      const Spot& s = cedar_riser_spots[n >> 2];
      Place(r, s.x, s.y);
      // The spot index is kept because Live chooses the riser's script by it.
      wr8(r + obj_variant, uint8_t(n >> 2));
      SetUp(r, kRiserFields);
      SetSub(m, 0);
      SetSt(m, 2);
      return;
    }
  }
}

// ---- The risers ------------------------------------------------------------------------------

void Move(uint32_t r) { cedar_plain::On(r, cedar_obj_move); }
void Speeds(uint32_t r, int16_t x, int16_t y) {
  wr16(r + obj_speed_x, uint16_t(x));
  wr16(r + obj_speed_y, uint16_t(y));
}

void SetSpeed(uint32_t r) {
  // Rank bits 3 to 6 make an index from 0 to 15: rank 0x2B gives 5. The selected word counts in
  // steps of 128, so 256 means speed table 2.
  const Circle32& c = cedar_riser_speeds[(cedar_riser_speed_select[(Rank() & 0x78) >> 3] >> 7) % 5];
  const CedarDirVector& v = c[rd8(r + kRiserDir) & 31];
  Speeds(r, v[0], v[1]);
}

// Unsigned on purpose of the range test: an x left of the arch wraps to a large value, so one
// comparison with kArchWidth covers both ends.
uint16_t ArchOffset(uint32_t r) { return uint16_t(rd16(r + obj_x + 2) - kArchX); }

void FallStep(uint32_t r) {
  Animate(r);
  Move(r);
  const uint16_t d = ArchOffset(r);
  if (d <= kArchWidth) {
    // The landing is only noted here; Live acts on it in its next call.
    if (cedar_arch_heights[d >> 3] < Y(r)) SetStep(r, 2);
    return;
  }
  Speeds(r, 0, kRiserDrop);
  SetSub(r, 10);
  SetStep(r, 0);
}

// Toward where the player is at the landing.
void Land(uint32_t r) {
  // A player at exactly the same x counts as left.
  const bool right = rd16(r + obj_x + 2) < PlayerObjX();
  Speeds(r, right ? kRiserRun : int16_t(-kRiserRun), 0);
  wr8(r + kRiserDir, right ? 8 : 24);
  wr32(r + obj_script, Addr(cedar_riser_anims[right ? 8 : 24]));
  wr8(r + kRiserTimer, kRiserLandFrames);
  NextSub(r);
  SetStep(r, 0);
}

// On the arch: its height; false once off the arch's zone.
bool FloorSnap(uint32_t r) {
  const uint16_t d = ArchOffset(r);
  if (d > kArchWidth) return false;
  // One height serves eight units of x, so offset 20 reads entry 2.
  wr16(r + obj_y + 2, cedar_arch_heights[d >> 3]);
  return true;
}

// Sub-states run from script start (0) through script flight (2), fall and landing (4), pause (6)
// and run (8) to the final drop (10). Drawing and the hit test follow whichever one ran.
void Live(uint32_t r) {
  switch (Sub(r)) {
    case 0:
      // Four script starts belong to each spot: spot 3 with a draw of 2 reads entry 14.
      wr16(r + kRiserNext, cedar_riser_script_starts[(rd8(r + obj_variant) % kRiserSpots) * 4u +
                                                     (Rand(cedar_rand_chan0, r) & 3)]);
      // Zero ticks make the script step below read an entry at once, so that SetSpeed finds a
      // direction.
      wr8(r + kRiserTicks, 0);
      cedar_arena::RiserScriptStep(r);
      SetSpeed(r);
      cedar_plain::On(r, cedar_anim_restart);
      NextSub(r);
      break;
    case 2:
      Animate(r);
      cedar_arena::RiserScriptStep(r);
      SetSpeed(r);
      Move(r);
      break;
    case 4:
      if (Step(r) == 0) {
        // Two steps in one call double the pace of the fall.
        FallStep(r);
        FallStep(r);
      } else {
        Land(r);
        // This runs after Land, so a riser already outside the arch is still sent to sub-state 10
        // instead of pausing.
        FallStep(r);
      }
      break;
    case 6:
      Animate(r);
      if (Down(r + kRiserTimer)) NextSub(r);
      break;
    case 8:
      Animate(r);
      Move(r);
      if (!FloorSnap(r)) {
        Speeds(r, 0, kRiserDrop);
        NextSub(r);
      }
      break;
    case 10:
      Animate(r);
      Move(r);
      if (rd16(r + obj_y + 2) < 16) To(r, 6, 0);
      break;
    default: break;
  }
  Draw(r);
  if (Struck(r) && rd8(r + obj_hp) == 0) To(r, 4, 0);
  // Phase 2: gone, unscored.
  if (Phase() == kPhaseClosed) To(r, 6, 0);
}

}  // namespace

namespace cedar_arena {

// Advances a riser's script. An entry is two bytes, direction and ticks, unless its first byte has
// the top bit set; then it is a four-byte control that either sets the routine and substate or
// jumps.
void RiserScriptStep(uint32_t r, const uint8_t* table, uint32_t bytes) {
  if (table == nullptr) {
    table = cedar_riser_scripts;
    bytes = kRiserScriptBytes;
  }
  // An entry with 3 ticks holds for three further calls, and the fourth reads on.
  if (rd8(r + kRiserTicks) != 0) {
    wr8(r + kRiserTicks, rd8(r + kRiserTicks) - 1u);
    return;
  }
  uint32_t at = rd16(r + kRiserNext);
  for (uint32_t controls = 0;; ++controls) {
    // The two-byte test comes first so that table[at] is read only when it lies inside the table.
    const bool outside = at + 2 > bytes ||
                         ((table[at] & 0x80) && at + 4 > bytes);
    if (controls >= kCedarScriptBound || outside) {
      static bool said = false;
      if (!said) {
        DebugPrint("cedar riser: its script at %u reaches no direction entry; the reading is cut\n",
                   unsigned(rd16(r + kRiserNext)));
      }
      said = true;
      return;
    }
    const uint8_t* e = table + at;
    if (!(e[0] & 0x80)) {
      wr16(r + kRiserNext, uint16_t(at + 2));
      wr8(r + kRiserTicks, e[1]);
      // An unchanged direction leaves the script pointer alone, so the animation isn't started
      // over.
      if (e[0] != rd8(r + kRiserDir)) {
        wr8(r + kRiserDir, e[0]);
        wr32(r + obj_script, Addr(cedar_riser_anims[e[0] & 31]));
      }
      return;
    }
    if (e[1] != 0) {
      wr8(r + obj_routine, e[2]);
      wr8(r + obj_substate, e[3]);
      return;
    }
    // The jump target is stored low byte first: 0x34, 0x12 means offset 0x1234.
    at = uint32_t(e[2] | e[3] << 8);
  }
}

}  // namespace cedar_arena

void cedar_riser_master_setup() { StartController(cedar_cpu.a1, cedar_riser_master, kRiserType); }

void cedar_riser_master() {
  const uint32_t m = cedar_cpu.a1;
  switch (St(m)) {
    case 0:
      if (QuakeOver(m)) {
        SetSub(m, 0);
        SetSt(m, 2);
      }
      break;
    case 2:
      // The token is taken when the riser is placed.
      ControllerWait(m, cedar_riser_waits, Tokens(), false);
      break;
    case 4: MasterPick(m); break;
    default: break;
  }
  cedar_cpu.a1 = m;
}

// State 0 emerges, 2 lives, 4 bursts and 6 leaves. Every way out ends in state 6, which is what
// keeps the token count balanced.
void cedar_riser() {
  const uint32_t r = cedar_cpu.a1;
  switch (St(r)) {
    case 0:
      if (Sub(r) == 0) {
        wr8(r + kRiserDir, 0);
        wr8(r + kRiserTicks, 0);
        wr8(r + obj_hp, 1);
        Script(r, cedar_script_riser_emerge, cedar_frames_riser);
        wr8(r + kRiserTimer, kRiserEmergeFrames);
        cedar_plain::On(r, cedar_anim_restart);
        NextSub(r);
        Sound(cedar_snd_req_126, r);
      } else if (!Down(r + kRiserTimer)) {
        Animate(r);
      } else {
        SetSub(r, 0);
        SetSt(r, 2);
      }
      Draw(r);
      break;
    case 2: Live(r); break;
    case 4:
      if (Sub(r) == 0) {
        wr32(r + obj_frames, Addr(cedar_frames_riser_burst));
        Restart(r, cedar_script_riser_burst);
        // The sub-state moves on in this same pass, so the kill is scored once.
        cedar_enemy::AwardKill(kRiserScore);
        wr8(r + kRiserTimer, kRiserBurstFrames);
        NextSub(r);
        Sound(cedar_snd_req_127, r);
        break;
      }
      Animate(r);
      Draw(r);
      if (Down(r + kRiserTimer)) {
        SetSt(r, 6);
        SetSub(r, 0);
      }
      break;
    case 6:
      wr8(Tokens(), rd8(Tokens()) + 1u);
      Remove(r, kRiserType, cedar_obj_free_c);
      break;
    default: break;
  }
  cedar_cpu.a1 = r;
}
