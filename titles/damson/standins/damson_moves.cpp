// Stand-in until DAMSON's fighters replace it: the DAMSON routines of
// characters 8-10 that the computer modules call, and the plain forms
// of the projectile's wind-up, spawn, hold and flight the others' stand-ins
// share.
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
void fgt_d9_shot_run() { ShotRun(); }

const CpuFighterMoves kDamsonMoves8 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fgt_c8_pose_v, nullptr};
const CpuFighterMoves kDamsonMoves9 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fgt_c9_pose_v, fgt_d9_shot_run};
