// The effect block types of the stage opening and the countdown: the
// stage marker (type 5), the countdown (types 6-8) with its two stills
// (type 9) and its digits (type 10), and the path trio (type 11).

#include "shell/menus/play_stats.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/data/fx_art.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/data/fx_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/fx_blocks.h"

namespace {

CedarCpuState& C() { return cedar_cpu; }

void StartAnim(uint32_t table, uint8_t n) { cedar_fx_start(table, n); }

void MarkerSetup() {
  const uint32_t b = C().a5, rec = cedar_player();
  const uint8_t stage = uint8_t(rd8(rec + kPlStage)), variant = uint8_t(rd8(rec + kPlArea));
  CedarFxPoint p = {0, 0};
  if (stage < kFxMarkerStages && variant < 2) {
    p = cedar_fx5_points[stage][variant];
  } else {
    DebugPrint("cedar_fx_stage_marker: stage %u variant %u has no point; the marker stands at (0, 0)\n",
               unsigned(stage), unsigned(variant));
  }
  wr16(b + kFxX + 2, uint16_t(p.x));
  wr16(b + kFxY + 2, uint16_t(p.y + rd16(cedar_wram(kWrCameraY + 2))));
  wr8(b + kFxState, 2);
  StartAnim(cedar_fx_marker_art(stage, variant).Table(), 0);
}

void MarkerRun() {
  cedar_fx_anim_tick();
  cedar_fx_draw();
}

using R = CedarFxRole;
uint32_t B() { return C().a5; }
uint8_t Sub() { return rd8(B() + kFxSub); }
void SetSub(uint8_t s) { wr8(B() + kFxSub, s); }
void SetState(uint8_t s) { wr8(B() + kFxState, s); }
uint32_t Table(R role) { return cedar_fx_art(role).Table(); }

// ---- Types 6-8: the countdown ------------------------------------------------------------

// Per-type fields: the pose at +30 (the variant's byte), the frame timer,
// the count (9 down to 0; below 0 once it has moved the scene on).
constexpr uint32_t kPose = kFxVariant, kTimer = 52, kCount = 53;
// The work-RAM bytes it reads and counts: the flag that takes a start
// press without a credit (the byte the attract calls its demo block), the
// byte without which no press is taken, the credits, the continues (game
// record +116), the byte cleared when it is armed.
constexpr uint32_t kWrStartFree = 0xd024, kWrStartOpen = 0x646, kWrCredits = 0x644, kWrContinues = 0x92e,
                   kWrArmed = 0xd892;

uint8_t Wr8(uint32_t at) { return rd8(cedar_wram(at)); }
void MoveSceneOn() { wr16(cedar_wram(kWrFrontSub), rd16(cedar_wram(kWrFrontSub)) + 2u); }
void CountContinue() { wr8(cedar_wram(kWrContinues), Wr8(kWrContinues) + 1u); }

void CountdownSetup() {
  const uint32_t b = B();
  if (Sub() < 2) {
    wr8(b + kTimer, 16);
    wr8(cedar_wram(kWrArmed), 0);
    SetSub(2);
    return;
  }
  const uint8_t now = Wr8(kWrStartHistory), before = Wr8(kWrStartHistory + 1);
  if ((Wr8(kWrStartFree) != 0 || Wr8(kWrStartOpen) != 0) && (now & ~before & 3) != 0) {
    CountContinue();
    // A byte, without a borrow.
    if (Wr8(kWrStartFree) == 0) wr8(cedar_wram(kWrCredits), Wr8(kWrCredits) - 1u);
    MoveSceneOn();
    return;
  }
  if (!cedar_fx_count_down(b + kTimer)) return;
  RecordPlayerScore(int32_t(Wr8(kWrPlayer2Active)));
  wr8(b + kFxList, 2);
  wr8(b + kPose, 0);
  wr8(b + kTimer, 16);
  wr8(b + kCount, 9);
  cedar_fx_set_x(b, 208);
  cedar_fx_set_y(b, 104);
  SetSub(0), SetState(2);
  StartAnim(Table(R::kCountdown), 0);
}

// One step of the count: the next pose; past the last, the count down by
// one; below 0 the scene moves on and the count stops there.
void CountStep() {
  const uint32_t b = B();
  if (int8_t(rd8(b + kCount)) < 0) return;
  uint8_t pose = uint8_t(rd8(b + kPose) + 1u);
  if (pose > 3) {
    pose = 0;
    wr8(b + kCount, rd8(b + kCount) - 1u);
    if (int8_t(rd8(b + kCount)) < 0) {
      wr8(b + kPose, pose);
      MoveSceneOn();
      return;
    }
  }
  wr8(b + kPose, pose);
  if (pose == 1) {
    if (const uint32_t d = cedar_fx_spawn(1, 10, 0, 0)) {
      wr8(d + kCount, rd8(b + kCount));
      wr32(d + 48, b);
    }
  }
  cedar_fx_set_x(b, cedar_fx8_pose_x[pose]);
  StartAnim(Table(R::kCountdown), pose);
}

void CountdownRun() {
  const uint32_t b = B();
  cedar_read_player_input();
  if ((cedar_pad_word & (0x800u << (16 * (Wr8(kWrPlayer2Active) & 1)))) != 0) {
    CountPlayerDown(0);
    CountContinue();
    MoveSceneOn();
    return;
  }
  if (cedar_fx_count_down(b + kTimer)) {
    wr8(b + kTimer, 16);
    CountStep();
  }
  cedar_fx_draw();
}

// ---- Type 9: the stills; type 10: the digits ---------------------------------------------

void StillPairSetup() {
  const uint32_t b = B();
  wr8(b + kFxList, 0);
  cedar_fx_set_x(b, rd8(b + kFxPair) != 0 ? 216 : 168);
  cedar_fx_set_y(b, 104);
  SetState(2);
  C().a0 = Table(R::kStillPair);
  cedar_fx_anim_set_own();
}

constexpr uint32_t kParent = 48;

// A digit's animation: only the ten digits have one.
void StartDigit(R role) {
  const uint8_t count = rd8(B() + kCount);
  if (count > 9) {
    DebugPrint("cedar_fx_countdown_digit: count %d has no digit; none shown\n", int(int8_t(count)));
    return;
  }
  StartAnim(Table(role), count);
}

void DigitSetup() {
  const uint32_t b = B();
  wr8(b + kFxList, 4);
  cedar_fx_set_x(b, 216);
  cedar_fx_set_y(b, 104);
  SetState(2);
  StartDigit(R::kDigitNew);
}

void DigitRun() {
  const uint32_t b = B(), parent = rd32(b + kParent);
  const uint8_t pose = rd8(parent + kPose);
  if (rd8(b + kCount) != rd8(parent + kCount) && pose == 1) {
    cedar_block_free();
    return;
  }
  if (Sub() == 0 && pose == 0) {
    SetSub(2);
    cedar_fx_set_x(b, cedar_fx_x(b) - 8);
    cedar_fx_set_y(b, cedar_fx_y(b) + 8);
    StartDigit(R::kDigitShifted);
  }
  cedar_fx_draw();
}

// ---- Type 11: the path trio ------------------------------------------------------------------

// Per-type fields: the frame timer, the path list's position (even,
// 0-14), the head's saved place.
constexpr uint32_t kTrioTimer = 48, kPathAt = 50, kSavedY = 54, kSavedX = 56;

const uint16_t* PathOf(uint32_t b) { return rd8(b + kFxVariant) == 2 ? cedar_fx11_path_a : cedar_fx11_path_b; }

// Entry at `at` of the block's path: its frames to the timer, its
// direction to +29 and that direction's animation.
void TakePathEntry(uint32_t at) {
  const uint32_t b = B();
  const uint16_t e = PathOf(b)[(at >> 1) & 7];
  wr8(b + kTrioTimer, uint8_t(e));
  wr8(b + kFxPair, uint8_t(e >> 8));
  C().a0 = Table(R::kTrioDirections);
  cedar_fx_anim_set_own();
}

void TrioSetup() {
  const uint32_t b = B();
  SetState(2);
  if (rd8(b + kFxVariant) == 0) {
    wr16(b + kSavedX, uint16_t(cedar_fx_x(b)));
    wr16(b + kSavedY, uint16_t(cedar_fx_y(b)));
    wr8(b + kTrioTimer, 10);
    StartAnim(Table(R::kTrioHead), 0);
    return;
  }
  wr32(b + kFxPairs, Addr(cedar_fx11_directions.data()));
  TakePathEntry(0);
  wr8(b + kPathAt, 2);
}

void HeadRun() {
  const uint32_t b = B();
  switch (Sub()) {
    case 0:
      if (cedar_fx_count_down(b + kTrioTimer)) {
        SetSub(2);
        wr8(b + kTrioTimer, 100);
      }
      return;
    case 2:
      if (!cedar_fx_count_down(b + kTrioTimer)) {
        cedar_fx_anim_tick();
      } else {
        cedar_fx_set_x(b, cedar_fx_x(b) - 24);
        cedar_fx_set_y(b, cedar_fx_y(b) - 16);
        SetSub(4);
        wr8(b + kTrioTimer, 24);
        StartAnim(Table(R::kTrioBurst), 0);
      }
      break;
    default:
      if (cedar_fx_count_down(b + kTrioTimer)) {
        SetState(4);
        const int16_t x = int16_t(rd16(b + kSavedX)), y = int16_t(rd16(b + kSavedY));
        if (const uint32_t f = cedar_fx_spawn(1, 11, x, y - 24)) wr8(f + kFxVariant, 2);
        if (const uint32_t f = cedar_fx_spawn(1, 11, x, y - 80)) wr8(f + kFxVariant, 4);
      }
      cedar_fx_anim_tick();
      break;
  }
  cedar_fx_draw();
}

void FollowerRun() {
  const uint32_t b = B();
  switch (Sub()) {
    case 0:
      if (cedar_fx_count_down(b + kTrioTimer)) {
        const uint8_t at = rd8(b + kPathAt);
        TakePathEntry(at);
        wr8(b + kPathAt, (at + 2u) & 14u);
        if (rd8(b + kPathAt) == 0) {
          if (rd8(b + kFxVariant) == 2) {
            SetState(6);
          } else {
            SetSub(2);
            wr8(b + kTrioTimer, 2);
          }
        }
      }
      cedar_fx_add_offset();
      cedar_fx_anim_tick();
      break;
    case 2:
      if (!cedar_fx_count_down(b + kTrioTimer)) {
        cedar_fx_add_offset();
        cedar_fx_anim_tick();
      } else {
        wr8(b + kTrioTimer, 24);
        SetSub(4);
        StartAnim(Table(R::kTrioBurst), 0);
      }
      break;
    default:
      if (cedar_fx_count_down(b + kTrioTimer)) SetState(6);
      cedar_fx_anim_tick();
      break;
  }
  cedar_fx_draw();
}

void TrioRun() {
  if (rd8(B() + kFxVariant) == 0) HeadRun();
  else FollowerRun();
}

}  // namespace

void cedar_fx_stage_marker() { cedar_fx_by_state(MarkerSetup, MarkerRun); }
void cedar_fx_countdown() { cedar_fx_by_state(CountdownSetup, CountdownRun); }
void cedar_fx_still_pair() { cedar_fx_by_state(StillPairSetup, cedar_fx_draw); }
void cedar_fx_countdown_digit() { cedar_fx_by_state(DigitSetup, DigitRun); }
void cedar_fx_path_trio() { cedar_fx_by_state(TrioSetup, TrioRun); }
