// The player records as the scene mode's puppets (the attract's character
// presentations and story): a puppet walks in from the right, stops twice
// to level up with its poses, palettes and a message graphic, and stands;
// or, with variant +12 set, it takes its character's stance.
#include "titles/birch/players/character.h"
#include "titles/birch/players/sequences.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::chr;

// Moves the three player records through a scripted scene, one step for a record at a call.
// birch_scene_players puts a record in a0 and dispatches by character, but the three table entries
// share ScenePlayerRun, so the characters differ through the small tables here and the tests for
// character 1. Top state 0 runs Init, which clears the record and sets top state 2; after that Run
// chooses between stance and walk by kVariant. Walk and the two level-up routines pass control
// through kLevelUpPending, with kSubstate as the walk's phase and kStep2 as the step inside a
// level-up.
constexpr uint32_t kSceneLevel = 93;
// By character: character 1 goes to level 1 and then 2, the others to 2 and then 3.
constexpr uint32_t kFirstLevel[3] = {2, 1, 2}, kSecondLevel[3] = {3, 2, 3};
constexpr uint32_t kMessages[3][2] = {{27, 28}, {29, 30}, {31, 32}};
struct Stance {
  int32_t x, z, stop_x;
};
// Character 1 starts on its stop X and does not walk; character 0 covers 160, which is 80 steps of
// 2.
constexpr Stance kStances[3] = {{400, 56, 240}, {224, 115, 224}, {432, 69, 288}};

uint32_t Character(uint32_t p) { return rd8(p + pl::kCharacter) % 3; }
const Pl Puppet(uint32_t p) { return {p, BirchCharData[Character(p)]}; }

void Select(uint32_t p, Anim role) { SelectAnim(Puppet(p), role); }

// Every tick that draws: the body palette into the attribute, display
// list 3, no ground.
void Draw(uint32_t p) {
  // The top three bits stay and the low five come from kWork44: 0xE3 with 5 gives 0xE5.
  wr8(p + kAttribute, (rd8(p + kAttribute) & 0xE0) | (rd8(p + kWork44) & 0x1F));
  cpu.a0 = p;
  birch_obj_link_display3();
}

void Animate(uint32_t p) {
  cpu.a0 = p;
  birch_anim_tick();
  Draw(p);
}

bool Ended(uint32_t p) { return ActionEnds(p); }

void Level(uint32_t p, uint32_t message) {
  wr8(p + pl::kLevel, rd8(p + kSceneLevel) & 15);
  cpu.a0 = p;
  birch_player_by_character();
  birch_sound(68);
  birch_print_big(message);
}

void Reload(uint32_t p) {
  wr8(p + pl::kLevel, 0);
  cpu.a0 = p;
  birch_player_char_params();
  wr8(p + pl::kLook, 255);
  wr8(p + pl::kPower, 255);
  for (Routine r : {birch_player_by_character, birch_player_attach_obj}) {
    cpu.a0 = p;
    r();
  }
}

void StanceStep(uint32_t p) {
  const uint32_t c = Character(p);
  // Character 1 holds its place. Init leaves the substate at 0, so it is drawn without an
  // animation tick until the substate becomes 2.
  if (c == 1) {
    switch (rd8(p + kSubstate)) {
      case 2:
        wr8(p + kSubstate, 4);
        Select(p, kAnimStance2);
        return Draw(p);
      default: return Draw(p);
    }
  }
  if (sx16(rd16(p + kXi)) > kStances[c].stop_x) {
    wr16(p + kXi, rd16(p + kXi) - 2);
    return Animate(p);
  }
  Select(p, kAnimDemoStand);
  Draw(p);
}

void Init(uint32_t p) {
  wr16(p + kStatus, 0x0103);
  wr8(p + kTopState, 2);
  for (uint32_t f : {kSubstate, kStep, kStep2, kLevelUpPending, kInReaction, kDamage, kImpact, kWork103,
                     kAttackIdNew, kCarrier, 204u, 213u, pl::kFace, pl::kHeld, kHeldStep, kExtraDraw, kSceneLevel})
    wr8(p + f, 0);
  for (uint32_t f : {kHitGiven, kLink, kHolder}) wr16(p + f, 0);
  wr8(p + kAttackIdLast, 255);
  const uint32_t c = Character(p);
  wr32(p + kY, 0);
  wr8(p + kFacing, 0x20);
  if (rd8(p + kVariant) != 0) {
    wr32(p + kX, uint32_t(kStances[c].x) << 16);
    wr32(p + kZ, uint32_t(kStances[c].z) << 16);
    Reload(p);
    if (c == 1) {
      Select(p, kAnimDemoStand);
      return Draw(p);
    }
    Select(p, kAnimWalk);
    // The first stance step runs in the same tick, so character 0 is already at X 398 when it is
    // first drawn.
    return StanceStep(p);
  }
  wr32(p + kX, 416u << 16);
  wr32(p + kZ, 32u << 16);
  Reload(p);
  wr32(p + kWalkSpeedX, uint32_t(Fx(-2, 0x8000)));
  wr32(p + kWalkSpeedZ, 0xC000);
  Select(p, kAnimWalk);
  Draw(p);
}

// A level-up's first step: the flash of its palette and the pose.
void OpenPose(uint32_t p, Routine flash) {
  wr8(p + kStep2, 2);
  cpu.a0 = p;
  flash();
  Select(p, kAnimPose);
  Draw(p);
}

void FirstLevelUp(uint32_t p) {
  switch (rd8(p + kStep2)) {
    case 0: return OpenPose(p, birch_player_attached_v1);
    case 2:
      // The level rises in mid-pose, on a frame marked by bit 7 and at one exact frame time;
      // moving to step 4 keeps it from happening twice.
      if ((rd8(p + kFrameB38) & 0x80) != 0 && rd16(p + kFrameTime) == 4) {
        wr8(p + kStep2, 4);
        Level(p, kMessages[Character(p)][0]);
        wr8(p + kTimer, 20);
      }
      return Animate(p);
    case 4:
      // Set to 20 in step 2, the timer gives 19 more animated ticks here and changes the pose on
      // the 20th.
      wr8(p + kTimer, rd8(p + kTimer) - 1);
      if (rd8(p + kTimer) != 0) return Animate(p);
      wr8(p + kStep2, 6);
      Select(p, kAnimPose2);
      return Draw(p);
    default:
      if (!Ended(p)) return Animate(p);
      wr8(p + kLevelUpPending, 0);
      Select(p, kAnimWalk);
      return Draw(p);
  }
}

void SecondLevelUp(uint32_t p) {
  switch (rd8(p + kStep2)) {
    case 0: return OpenPose(p, birch_player_attached_v0);
    case 2:
      if (!Ended(p)) return Animate(p);
      wr8(p + kStep2, 4);
      Level(p, kMessages[Character(p)][1]);
      Select(p, kAnimPose2);
      return Draw(p);
    default:
      // kSubstate is 4 by now, so from the next tick Walk just draws and the puppet stays in this
      // pose.
      if (Ended(p)) wr8(p + kLevelUpPending, 0);
      return Animate(p);
  }
}

// The walk-in: to X 309, the first level-up; to X 234, the second; then it
// stands.
void Walk(uint32_t p) {
  const uint32_t c = Character(p);
  const uint32_t phase = rd8(p + kSubstate);
  if (phase >= 4) return Draw(p);
  const uint32_t stop = phase == 0 ? 308 : 233;
  if (rd16(p + kXi) <= stop) {
    wr8(p + kSubstate, phase + 2);
    // Placing X at 309 or 234 removes any overshoot of the walk speed. The second phase compares
    // with 233, so 309 does not stop the puppet again.
    wr16(p + kXi, stop + 1);
    wr8(p + kLevelUpPending, phase == 0 ? 1 : 2);
    // The first level-up leaves kStep2 at 6; without this reset the second would begin in its
    // default case, skipping its pose, level and message.
    wr8(p + kStep2, 0);
    wr8(p + kSceneLevel, phase == 0 ? kFirstLevel[c] : kSecondLevel[c]);
    return phase == 0 ? FirstLevelUp(p) : SecondLevelUp(p);
  }
  wr32(p + kX, rd32(p + kX) + rd32(p + kWalkSpeedX));
  Animate(p);
}

void Run(uint32_t p) {
  if (rd8(p + kVariant) != 0) return StanceStep(p);
  const uint32_t level_up = rd8(p + kLevelUpPending);
  if (level_up == 1) return FirstLevelUp(p);
  if (level_up >= 2) return SecondLevelUp(p);
  Walk(p);
}

void ScenePlayerRun() {
  // The record is copied out of a0 first, since the routines below load a0 for their own calls.
  const uint32_t p = cpu.a0;
  if (rd8(p + kStatus) == 0) return;
  switch (rd8(p + kTopState)) {
    case 0: return Init(p);
    case 2: return Run(p);
    default: return;
  }
}

}  // namespace

void birch_scene_player_run_c0() { ScenePlayerRun(); }
void birch_scene_player_run_c1() { ScenePlayerRun(); }
void birch_scene_player_run_c2() { ScenePlayerRun(); }

const Routine BirchScenePlayerTable[3] = {birch_scene_player_run_c0, birch_scene_player_run_c1,
                                          birch_scene_player_run_c2};

void birch_scene_player() { BirchScenePlayerTable[rd8(cpu.a0 + pl::kCharacter) % 3](); }

void birch_scene_players() {
  for (uint32_t i = 0; i < 3; ++i) {
    cpu.a0 = BirchA5() + kPlayers + i * kPlayerBytes;
    birch_scene_player();
  }
}
