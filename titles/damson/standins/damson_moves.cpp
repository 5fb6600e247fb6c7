// Stand-in until DAMSON's fighters replace it: the DAMSON routines of
// characters 0 and 4 the computer modules call, one form for both
// characters (its character's speeds and projectile routine by number).
#include "titles/damson/standins/damson_moves.h"

#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }
uint8_t Strength(const PlayerWork& p) { return p.attack_strength % 3; }
int32_t Signed(const PlayerWork& p, int32_t v) { return p.work.facing != 0 ? v : -v; }

constexpr uint8_t kShotFrames = 8;   // the spawn's hold
constexpr uint8_t kRushFrames = 16;
constexpr int32_t kRushSpeeds[3] = {0x28000, 0x32000, 0x3c000};
constexpr int32_t kLungeSpeeds[2][3] = {{0x40000, 0x60000, 0x80000}, {0x40000, 0x80000, 0xb0000}};
constexpr int32_t kLungeLift = 0x18000, kLungeGravity = -0x2000, kLungeDecel = 0x1000;
constexpr int32_t kShotSpeed = 4, kFieldWidth = 384;

// The projectile's frame: the fighter bank's picture of group 38, the
// medium punch's attack box, a push box for shots against shots, the
// reaction kind it offers.
FighterFrame ShotFrame() {
  FighterFrame f{};
  f.timer = 60;
  f.attribute = int16_t(0x8000);
  f.pattern = uint16_t(kStandinGroupPictures + 38);
  f.rest[kFrameAttack - 8] = 3;
  f.rest[kFramePush - 8] = 1;
  f.rest[16 - 8] = kShotReactionKind;
  return f;
}
const FighterFrame kShotFrame[2] = {ShotFrame(), FighterFrame{}};

// The picture and boxes of a projectile of the side's: its fighter's bank
// and colours, the shot frame.
void Dress(WorkRecord* w, const PlayerWork& p) {
  w->draw_kind = p.work.draw_kind;
  w->palette = p.work.palette;
  w->sprite_bank = p.work.sprite_bank;
  w->vitality = 0;
  for (int i = 0; i < 6; ++i) w->char_tables[i] = p.work.char_tables[i];
  w->frame_ptr = reinterpret_cast<const uint8_t*>(&kShotFrame[0]);
  w->frame_attr = kShotFrame[0].attribute;
  w->pattern = kShotFrame[0].pattern;
  w->frame_changed = 1;
}

void Spawn(PlayerWork& p, uint8_t routine) {
  WorkRecord* w = shot_alloc();
  if (w == nullptr) return;
  *w = WorkRecord{};
  w->active = 1;
  w->routine_no = routine;
  w->owner = &p.work;
  w->facing = p.work.facing;
  w->x = p.work.x + Signed(p, 40) * 65536;
  w->y = p.work.y;
  w->side = p.side;
  w->kind = Strength(p);
  Dress(w, p);
  p.shot = w;
}

void ShotRun() {
  WorkRecord* w = cur_shot();
  PlayerWork* owner = AsPlayer(w->owner.get());
  // A projectile a module took itself gets its picture on its first frame.
  if (w->frame_ptr.get() == nullptr && owner != nullptr) Dress(w, *owner);
  w->set_x_int(w->x_int() + (w->facing != 0 ? kShotSpeed : -kShotSpeed));
  shot_collide(w);
  const int32_t rel = w->x_int() - bg_layers[0].scroll_x;
  if (w->vitality < 0 || rel < 0 || rel >= kFieldWidth) {
    if (owner != nullptr && owner->shot.get() == w) owner->shot = nullptr;
    shot_free(w);
    return;
  }
  shot_draw(w);
}

void Move38Start() {
  PlayerWork& p = Me();
  ++p.work.routine2;
  anim_set(38, Strength(p));
}

void ShotSpawn(uint8_t routine) {
  PlayerWork& p = Me();
  if (p.work.frame_attr < 0) {
    ++p.work.routine2;
    Spawn(p, routine);
    p.work.set_timer(kShotFrames);
  }
  anim_step();
}

int32_t HoldTick() {
  PlayerWork& p = Me();
  const uint8_t t = p.work.timer();
  p.work.set_timer(t != 0 ? t - 1u : 0u);
  anim_step();
  return t <= 1 ? 0 : 1;
}

int32_t AccumAdd() {
  PlayerWork& p = Me();
  p.work.x += p.speed_x32;
  p.work.y += p.speed_y32;
  p.speed_y32 += p.gravity32;
  return p.speed_y32;
}

void RushMove() {
  PlayerWork& p = Me();
  ++p.work.routine2;
  snd_request(&p.work, 107, p.side);
  // The mark turns the facing along the motion (the computer never sets it).
  if (p.air_special_mark != 0) p.work.facing = p.facing_to_opp;
  p.speed_x32 = Signed(p, kRushSpeeds[Strength(p)]);
  p.speed_y32 = p.gravity32 = 0;
  p.work.routine3 = 0;
  p.work.set_timer(kRushFrames);
  anim_set(40, Strength(p));
}

// The rush: on at its speed, slowing to a stop, then the next step.
void RushSub() {
  PlayerWork& p = Me();
  switch (p.work.routine3) {
    case 0:
      p.work.x += p.speed_x32;
      if (p.work.timer() <= 1) p.work.routine3 = 1;
      else p.work.set_timer(p.work.timer() - 1u);
      anim_step();
      break;
    case 1:
      p.speed_x32 /= 2;
      p.work.x += p.speed_x32;
      if (p.speed_x32 > -0x4000 && p.speed_x32 < 0x4000) p.work.routine3 = 2;
      break;
    default: ++p.work.routine2; break;
  }
}

void LungeMove(int character) {
  PlayerWork& p = Me();
  ++p.work.routine2;
  snd_request(&p.work, 106, p.side);
  p.speed_x32 = Signed(p, kLungeSpeeds[character == 0 ? 0 : 1][Strength(p)]);
  p.speed_y32 = kLungeLift;
  p.gravity32 = kLungeGravity;
  p.work.routine3 = 0;
  anim_set(39, Strength(p));
}

// The lunge: in the air until it lands, slowing, then a short recovery.
void LungeSub() {
  PlayerWork& p = Me();
  switch (p.work.routine3) {
    case 0:
      p.work.routine3 = 1;
      [[fallthrough]];
    case 1:
      p.speed_x32 += p.speed_x32 > 0 ? -kLungeDecel : kLungeDecel;
      if (AccumAdd() < 0 && plr_land_check() != 0) {
        p.work.routine3 = 2;
        p.work.set_timer(6);
      }
      anim_step();
      break;
    case 2:
      if (p.work.timer() <= 1) p.work.routine3 = 3;
      else p.work.set_timer(p.work.timer() - 1u);
      break;
    default: ++p.work.routine2; break;
  }
}

// The plain fighter's win pose.
void WinPose() {
  SideRoutineSlots plain{};
  standin_routines_fill(plain);
  if (auto r = slot_routine<SlotHook>(plain, kSlotRoundOverPose)) r();
}

// The version dispatcher of characters 8-10's pose: no pose for NORMAL (the
// pose is marked done, so that the round flow that waits on it goes on).
void PoseByVersion() {
  if (Me().work.version != kVersionNormal) return WinPose();
  Me().pose_done = 1;
}


}  // namespace

void fgt_standin_move38_start() { Move38Start(); }
void fgt_standin_shot_spawn(uint8_t routine) { ShotSpawn(routine); }
int32_t fgt_standin_hold_tick() { return HoldTick(); }
void fgt_standin_shot_run() { ShotRun(); }
void fgt_standin_win_pose() { WinPose(); }

void fgt_c8_pose_v() { PoseByVersion(); }
void fgt_c9_pose_v() { PoseByVersion(); }
void fgt_c10_pose_v() { PoseByVersion(); }
void fgt_d9_shot_run() { ShotRun(); }
void fgt_c10_effect_pulse_v() {
  PlayerWork& p = Me();
  if (p.work.version != kVersionNormal) ++p.move_counter2;
}

void fgt_d0_move38_start() { Move38Start(); }
void fgt_d4_move38_start() { Move38Start(); }
void fgt_d0_shot_spawn() { ShotSpawn(0); }
void fgt_d4_shot_spawn() { ShotSpawn(5); }
int32_t fgt_d0_hold_tick() { return HoldTick(); }
int32_t fgt_d4_hold_tick() { return HoldTick(); }
void fgt_d0_rush_move() { RushMove(); }
void fgt_d4_rush_move() { RushMove(); }
void fgt_d0_substate_run2() { RushSub(); }
void fgt_d4_substate_run2() { RushSub(); }
void fgt_d0_lunge_move() { LungeMove(0); }
void fgt_d4_lunge_move() { LungeMove(4); }
void fgt_d0_substate_run() { LungeSub(); }
// Stand-in: character 2's throw, group 32 from the side's throw sequence.
void fgt_d2_substate_run(PlayerWork& p) {
  switch (p.work.routine3) {
    case 0:
      anim_set(32, p.move_sequence);
      p.work.routine3 = 1;
      return;
    case 1:
      if ((p.work.frame_attr & 0xFF) != 0) {
        plr_hit_apply_set(0, p.work.facing ^ 1, 13);
        snd_request(&p.work, 71, p.side);
        p.work.routine3 = 2;
      }
      anim_step();
      return;
    default:
      if (p.work.frame_attr < 0) return plr_to_neutral();
      anim_step();
      return;
  }
}
void fgt_d4_substate_run() { LungeSub(); }
int32_t fgt_d0_accum_add() { return AccumAdd(); }
int32_t fgt_d4_accum_add() { return AccumAdd(); }
void fgt_d0_shot_run() { ShotRun(); }
void fgt_d4_shot_run() { ShotRun(); }

const CpuFighterMoves kDamsonMoves0 = {fgt_d0_move38_start, fgt_d0_shot_spawn,   fgt_d0_hold_tick,
                                       fgt_d0_rush_move,    fgt_d0_substate_run2, fgt_d0_lunge_move,
                                       fgt_d0_substate_run, fgt_d0_accum_add,     WinPose,
                                       fgt_d0_shot_run};
const CpuFighterMoves kDamsonMoves4 = {fgt_d4_move38_start, fgt_d4_shot_spawn,   fgt_d4_hold_tick,
                                       fgt_d4_rush_move,    fgt_d4_substate_run2, fgt_d4_lunge_move,
                                       fgt_d4_substate_run, fgt_d4_accum_add,     WinPose,
                                       fgt_d4_shot_run};
const CpuFighterMoves kDamsonMoves8 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fgt_c8_pose_v, nullptr};
const CpuFighterMoves kDamsonMoves9 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fgt_c9_pose_v, fgt_d9_shot_run};
const CpuFighterMoves kDamsonMoves10 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fgt_c10_pose_v, nullptr};
