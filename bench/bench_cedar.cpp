// CEDAR benchmark: the whole module headless on the demo disc (start-up,
// the program's attract loop and a one-player game on the stand-in
// program's walk through the frame driver, the task threads, the renderer
// and the port's draw, sound), in five rounds of a fresh process each.
// A scripted pad leaves one attract cycle alone (the opening story, the
// title screen, the ranking, the demo), then starts a game through the
// shell's start screen and the pre-stage screen, walks firing with jumps
// (whose presses also take the checkpoint offers and end the stage
// openings early) through a lap of the game flow: stages 0, 1, 3, 5 and 7,
// the lap-end scene and the second lap's stage 0. Prints the attract cycle
// and the lap against real time. Then two
// busy play frames of the program's core on one core: pools A-E all but a
// few objects full, every object through the object step with its script,
// routines, collision test and draw, and the sprite table built; and the
// enemy families' busiest scene (four hoppers, three walkers, one with its
// rider, four flyers of a variant generator at rank 120, a gunner firing
// its volleys and the soldiers' shots, all in view); the step stage with
// its five rows out; the type-73 boss's destruction (seven waves of 19
// debris with the volleys out); the effect blocks' busiest scene (the
// pre-stage screen's twelve with the story's six orbiters and its drifters
  // every 16 frames, run and laid out each frame); stage 3's first section
  // with the descenders at the highest level; the multi-part enemies'
  // busiest scene (two ring cores attacking with their 24 parts and sparks,
  // three crawlers, two chains with their companions, two arms firing); the
  // object library's busiest frame (pools F, G and the 96-byte list full, a
  // hundred objects of pools A-E walking on slopes through the contact
  // modes, and a full layer set-up); the walker troop's busiest frame
// (four walkers at rank 120 with corpses and debris, a prowler throwing
// drips, two columns of pieces); the type-81 crawlers' (two fighting with
// a 15-limb chain out each, a third bursting into its 16 fragments); the
// first-stage guardian's death with all its bursts and falls beside two
// crawlers' arm chains of 15 limbs and a crawler's sixteen fragments.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "bench/per_second.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/boss_data.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/boss73.h"
#include "titles/cedar/enemies/crawler81.h"
#include "titles/cedar/enemies/creature11.h"
#include "titles/cedar/enemies/flyer23.h"
#include "titles/cedar/enemies/thrower74.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/data/burst_data.h"
#include "titles/cedar/enemies/guardian.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/parts.h"
#include "titles/cedar/enemies/prowler.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/items/carried.h"
#include "titles/cedar/objects/hit_effects.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/stage/placement.h"
#if AC_BENCH_BOT
#include "titles/cedar/tests/bot_player.h"
#endif
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/draw.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/shots.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/screens/fx_blocks.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/layers.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/stage/walk.h"
#include "titles/cedar/standins/shared.h"

namespace {

// The frames of the program's start task before the attract loop.
constexpr int kBoot = 64;

// One attract cycle untouched; then START in the story (the title
// screen), START at its prompt, the start screen's new game and cross past
// the pre-stage screen; right with a jump every second for a while, then
// standing until the time runs out three times.
std::string GameScript() {
  std::string s;
  const auto at = [&s](int frame) {
    s += '@';
    s += std::to_string(frame + kBoot);
    s += '\n';
  };
  at(5100);
  s += "2 start\n";
  at(5300);
  s += "3 start\n";
  at(5360);
  s += "3 cross\n";
  at(5460);
  s += "3 cross\n";
  at(5580);
  for (int i = 0; i < 450; ++i) s += "50 right circle\n10 right cross\n";
  return s;
}

// The program's core as the stage preparation leaves it, the hero in a
// game, no spawn records or triggers of the stage's.
void CoreInPlay() {
  std::memset(cedar_image(), 0, kCedarImageBytes);
  std::memset(&cedar_io_block, 0, sizeof cedar_io_block);
  wr16(cedar_io(kIoMapBase1), 0x1e80);
  cedar_setting_switch(0) = 0xbf;
  cedar_setting_switch(1) = 0xff;
  cedar_setting_switch(2) = 0xff;
  wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
  wr32(cedar_game_record(kGrExtraLifeEntry), Addr(cedar_extra_life_settings) + cedar_extra_life_settings[0]);
  wr8(cedar_wram(kWrInGame), 1);
  wr16(cedar_wram(kWrSpriteBase), 0x1d00);
  cedar_options = kCedarOptionDefaults;
  cedar_stage_state_reset();
  // The walk's ground in the map, where the families walk and land.
  cedar_walk::GroundBand(0);
  cedar_obj_pools_init();
  cedar_player_setup();
  cedar_player_state_init();
  // The stage's own placement done: the scenes below are the benches' own.
  wr16(cedar_wram(kWrPlace + kPlaceState), 6);
  wr16(cedar_wram(kWrTriggerState), 4);
  wr8(cedar_wram(kWrCtrlB + kCtrlMode), kCtrlFollow);
  wr16(cedar_wram(kWrStageTimer), 99);
}

// Every pool but two objects a pool full of the walk's slimes, placed in
// view as the placement places them, each entering through its set-up at
// the first step.
int BusyScene() {
  CoreInPlay();
  int objects = 0;
  for (int p = 0; p < 5; ++p) {
    static void (*const kAlloc[5])() = {cedar_obj_alloc_a, cedar_obj_alloc_b, cedar_obj_alloc_c, cedar_obj_alloc_d,
                                        cedar_obj_alloc_e};
    for (int i = 0; i < kCedarPools[p].count - 2; ++i, ++objects) {
      kAlloc[p]();
      const uint32_t o = cedar_cpu.a0;
      wr8(o + kObjOwnRoutine, 0);
      wr8(o + kObjState, kObjSetupPending);
      wr16(o + kObjX + 2, uint32_t(60 + (objects * 37) % 320));
      wr16(o + kObjY + 2, uint32_t(40 + (objects * 13) % 150));
      wr8(o + kObjVariant, uint32_t(objects & 3));
      wr8(o + kObjFlags, 0x60);
      wr8(o + kObjSize, 4);
      wr32(o + kObjScript, cedar_routine_addr(cedar_walk_slime_setup));
    }
  }
  return objects;
}

void BusyFrame() {
  const int objects = BusyScene();
  constexpr int kFrames = 3000;
  const double cpu0 = CpuSeconds();
  const double rate = PerSecond(kFrames, [] {
    cedar_play_frame();
    // The hero stays in the stage: the creatures keep striking him.
    wr16(cedar_wram(kWrStageTimer), 99);
  });
  const double cpu = CpuSeconds() - cpu0;
  int out = 0;
  for (int p = 0; p < kCedarPoolsAE; ++p) out += rd8(cedar_wram(kCedarPools[p].used_count));
  std::printf("cedar busy play frame: %d objects through the object step (%d at the end): %.0f frames/s (%.0fx real time, "
              "%.0fx by processor time)\n",
              objects, out, rate, rate * modulebench::kFrameSeconds, kFrames / cpu * modulebench::kFrameSeconds);
}

// The families' busiest scene, kept full: each frame the generators' actions
// run with their delays spent and the hoppers' ready flag set, so that a
// soldier that leaves is made again (four hoppers and three walkers at
// most, a rider on every walker of cycle 0) and the variant flyer
// generator's countdown runs out (four flyers at rank 120); the gunner in
// view fires its volleys; the hero keeps his hearts and stands still.
struct FamilyTriggers {
  uint32_t hoppers, walkers, flyers;
};

FamilyTriggers FamiliesScene() {
  CoreInPlay();
  wr16(cedar_game_record(kGrRank), 120);
  wr32(cedar_player() + kObjX, 200u << 16);
  wr32(cedar_player() + kObjY, uint32_t(cedar_walk::kGroundWorldY) << 16);
  cedar_player_pos_update();
  FamilyTriggers t{};
  for (uint32_t* r : {&t.hoppers, &t.walkers, &t.flyers}) {
    cedar_obj_alloc_h();
    *r = cedar_cpu.a0;
  }
  wr32(t.hoppers + kTrigValue, cedar_routine_addr(cedar_hopper_gen_start));
  wr32(t.walkers + kTrigValue, cedar_routine_addr(cedar_walker_gen_start));
  // The variant: a routine reference in the action value.
  wr32(t.flyers + kTrigValue, cedar_routine_addr(cedar_nop));
  // A gunner in view, entering at once.
  cedar_obj_alloc_a();
  const uint32_t g = cedar_cpu.a0;
  wr16(g + kObjX + 2, 300);
  wr16(g + kObjY + 2, uint32_t(cedar_walk::kGroundWorldY));
  cedar_cpu.a1 = g;
  cedar_gunner61_enter();
  return t;
}

void FamiliesFrame(const FamilyTriggers& t) {
  wr8(cedar_wram(kWrHopperDelay), 0);
  wr8(cedar_wram(kWrWalkerDelay), 0);
  wr8(cedar_wram(kWrHopperReady), 1);
  for (uint32_t r : {t.hoppers, t.walkers}) {
    cedar_cpu.a1 = r;
    cedar_routine_at(rd32(r + kTrigValue))();
  }
  wr16(t.flyers + 28, 1);
  cedar_cpu.a1 = t.flyers;
  cedar_gen38_step();
  cedar_play_frame();
  cedar_standin::strike_guard = true;  // nothing strikes the hero
  wr16(cedar_wram(kWrStageTimer), 99);
}

// `each` for every active object of pools A-E.
template <typename F>
void EachActive(F&& each) {
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < kCedarPools[k].count; ++i)
      if (const uint32_t o = cedar_pool_object(k, i); rd8(o + kObjState) & kObjActive) each(o);
}

// The families in view: hoppers, walkers (riders counted with them), flyers,
// gunners' and soldiers' shots.
struct FamilyCounts {
  int hoppers, walkers, riders, flyers, gunner_shots, soldier_shots;
};
FamilyCounts CountFamilies() {
  FamilyCounts n{};
  EachActive([&](uint32_t o) {
    if (rd8(o + kObjVisible) == 0) return;
    const uint8_t type = rd8(o + kObjType);
    n.hoppers += type == kCedarHopperType;
    n.walkers += type == kCedarWalkerType;
    n.riders += type == kCedarWalkerType && rd8(o + kSolRider) != 0;
    n.flyers += type == kCedarFlyerType;
    n.gunner_shots += type == kCedarGunnerShotType;
    n.soldier_shots += type == kCedarSoldierShotType;
  });
  return n;
}

void BusyFamilies() {
  const FamilyTriggers t = FamiliesScene();
  // The scene fills first.
  for (int f = 0; f < 600; ++f) FamiliesFrame(t);
  constexpr int kFrames = 6000;
  FamilyCounts sum{}, most{};
  double cpu = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) {
    const double c0 = CpuSeconds();
    FamiliesFrame(t);
    cpu += CpuSeconds() - c0;
    const FamilyCounts n = CountFamilies();
    int* s = &sum.hoppers;
    int* m = &most.hoppers;
    const int* v = &n.hoppers;
    for (int k = 0; k < 6; ++k) {
      s[k] += v[k];
      m[k] = std::max(m[k], v[k]);
    }
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - t0;
  const auto mean = [](int total) { return double(total) / kFrames; };
  std::printf("cedar families' busiest scene: in view on average (most) %.1f (%d) hoppers, %.1f (%d) walkers with %.1f (%d) "
              "riders, %.1f (%d) flyers, %.1f (%d) gunner's shots, %.1f (%d) soldiers' shots: %.0fx real time by processor "
              "time (%.0fx by the wall clock, the counting included)\n",
              mean(sum.hoppers), most.hoppers, mean(sum.walkers), most.walkers, mean(sum.riders), most.riders, mean(sum.flyers),
              most.flyers, mean(sum.gunner_shots), most.gunner_shots, mean(sum.soldier_shots), most.soldier_shots,
              kFrames / cpu * modulebench::kFrameSeconds, kFrames / wall.count() * modulebench::kFrameSeconds);
}

// The busiest mode actions among the families' scene: mode 2's twelve
// flyers and mode 3's ten objects in turn, each asked for again as soon as
// the last has ended (a gunner's shots aside; the hero holds still while
// one runs); timed over the
// frames with the action's objects out.
void BusyActions() {
  const FamilyTriggers t = FamiliesScene();
  for (int f = 0; f < 600; ++f) FamiliesFrame(t);
  constexpr int kFrames = 6000;
  const uint32_t p = cedar_player();
  double cpu = 0;
  int timed = 0, most = 0, asked = 0;
  for (int f = 0; f < kFrames; ++f) {
    if (rd8(cedar_wram(kWrActionActive)) == 0 && rd8(cedar_wram(kWrActionRequest)) == 0 &&
        rd8(cedar_wram(kWrModeHold)) == 0 && rd8(cedar_wram(kCedarPools[kPoolF].used_count)) <= 2) {
      wr8(p + kPlMode, asked++ % 2 == 0 ? 2 : 3);
      wr8(cedar_wram(kWrActionRequest), 1);
    }
    wr32(p + kObjX, 200u << 16);
    const double c0 = CpuSeconds();
    FamiliesFrame(t);
    const int out = rd8(cedar_wram(kCedarPools[kPoolF].used_count));
    if (out >= 10) {
      cpu += CpuSeconds() - c0;
      ++timed;
    }
    most = std::max(most, out);
  }
  std::printf("cedar mode actions among the families: %d actions of modes 2 and 3, at most %d pool-F objects out: %.0fx real "
              "time by processor time over the %d frames with ten or more out\n",
              asked, most, timed / cpu * modulebench::kFrameSeconds, timed);
}

// Pool E's object made the emitter of `routine`, set up at once.
void Emitter(CedarRoutine routine, int16_t x, int16_t y) {
  cedar_obj_alloc_e();
  const uint32_t o = cedar_cpu.a0;
  wr16(o + kObjX + 2, uint16_t(x));
  wr16(o + kObjY + 2, uint16_t(y));
  cedar_cpu.a1 = o;
  routine();
}

// The step stage with all five rows out: each emitter made again when its
// row is gone; the hero where types 57 and 54 both run.
void BusySteps() {
  CoreInPlay();
  struct Row {
    CedarRoutine emitter;
    uint8_t type, step;
  };
  static constexpr Row kRows[5] = {{cedar_stepgen55, 55, 56}, {cedar_stepgen57, 57, 58}, {cedar_stepgen59, 59, 60},
                                   {cedar_stepgen54, 54, 54}, {cedar_stepgen46, 46, 47}};
  const uint32_t p = cedar_player();
  constexpr int kFrames = 6000;
  int steps = 0, most = 0;
  double cpu = 0;
  for (int f = 0; f < kFrames; ++f) {
    wr16(p + kObjX + 2, 2300);
    wr16(cedar_wram(kWrStageTimer), 99);
    wr8(cedar_wram(cedar_stage::kWrBoarded47), 1);
    for (const Row& r : kRows) {
      if (rd8(cedar_type_count(r.type)) == 0 && rd8(cedar_type_count(r.step)) == 0) Emitter(r.emitter, 2400, 1650);
    }
    const double c0 = CpuSeconds();
    cedar_play_frame();
    cpu += CpuSeconds() - c0;
    int n = 0;
    for (const Row& r : kRows) n += rd8(cedar_type_count(r.step));
    steps += n;
    most = std::max(most, n);
  }
  std::printf("cedar step stage, five rows out: %.1f (%d) steps on average (most): %.0fx real time by processor time\n",
              double(steps) / kFrames, most, kFrames / cpu * modulebench::kFrameSeconds);
}

// The boss's destruction with its volleys out: the fight runs until the
// cannons and the core have fired, then the core's end as its destruction
// starts it (its ending state, the destroyed flag, the explosion), the
// seven waves of 19 debris and the shots; again, a boss a round.
void BusyBossEnd() {
  namespace cb = cedar_boss;
  constexpr int kRounds = 20, kFight = 400, kEnd = 120;
  double cpu = 0;
  int frames = 0, debris = 0, shots = 0;
  for (int round = 0; round < kRounds; ++round) {
    CoreInPlay();
    wr8(cedar_wram(kWrOpeningDone), 1);
    wr16(cedar_player() + kObjX + 2, 360);
    cedar_obj_alloc_c();
    cedar_cpu.a1 = cedar_cpu.a0;
    cedar_boss73_start();
    for (int f = 0; f < kFight + kEnd; ++f) {
      wr16(cedar_wram(kWrStageTimer), 99);
      if (f == kFight) {
        const uint32_t core = rd32(cedar_wram(cb::kWrCore));
        wr8(core + kObjStep, 4);
        wr8(core + kObjCountdown, cb::kCoreEndFrames);
        wr8(cedar_wram(cb::kWrDestroyed), 1);
        cedar_obj_alloc_a();
        const uint32_t e = cedar_cpu.a0;
        wr8(e + kObjState, kObjActive);
        wr8(e + kObjOwnRoutine, 1);
        wr8(e + kObjType, cb::kBossType);
        wr32(e + kObjRoutine, cedar_routine_addr(cedar_boss73_explosion));
      }
      const double c0 = CpuSeconds();
      cedar_play_frame();
      if (f >= kFight) {
        cpu += CpuSeconds() - c0;
        ++frames;
        debris = std::max(debris, int(rd8(cedar_type_count(cb::kDebrisType))));
        shots = std::max(shots, int(rd8(cedar_type_count(cb::kVolleyType))));
      }
    }
  }
  std::printf("cedar boss's destruction: at most %d debris and %d volley objects out: %.0fx real time by processor time\n",
              debris, shots, frames / cpu * modulebench::kFrameSeconds);
}

// Stage 3's first section at its busiest: the rising floor with its
// twelve pieces carrying the hero, a platform spawner (its platforms made
// again as they end) and pool F full of type-3 objects, which the floor
// and the platforms walk every frame; the view climbs a pixel a frame.
void BusyStage3() {
  CoreInPlay();
  const auto place = [](CedarRoutine start, int16_t x, int16_t y, uint8_t sub) {
    cedar_obj_alloc_e();
    const uint32_t o = cedar_cpu.a0;
    wr16(o + kObjX + 2, uint16_t(x));
    wr16(o + kObjY + 2, uint16_t(y));
    wr8(o + kObjVariant, sub);
    cedar_cpu.a1 = o;
    start();
  };
  place(cedar_floor_start, 192, 64, 0);
  for (int i = 0; i < kCedarPools[kPoolF].count; ++i) {
    cedar_obj_alloc_f();
    const uint32_t f = cedar_cpu.a0;
    wr8(f + kObjState, kObjActive);
    wr8(f + kObjType, 3);
    wr8(f + kObjVariant, uint8_t(i % 3));
    wr32(f + kObjRoutine, cedar_routine_addr(cedar_nop));
    wr16(f + kObjX + 2, uint16_t(100 + 100 * i));
    wr16(f + kObjY + 2, 60);
  }
  const uint32_t p = cedar_player();
  constexpr int kFrames = 6000;
  double cpu = 0;
  int most = 0;
  for (int f = 0; f < kFrames; ++f) {
    if (rd8(cedar_type_count(41)) == 0) place(cedar_platform_spawner_setup, 900, int16_t(f % 1400 + 80), uint8_t(f & 1));
    wr16(cedar_wram(kWrStageTimer), 99);
    wr16(cedar_wram(kWrCameraY + 2), uint16_t(f % 1400));
    wr16(p + kObjX + 2, 600);
    const double c0 = CpuSeconds();
    cedar_play_frame();
    cpu += CpuSeconds() - c0;
    most = std::max(most, int(rd8(cedar_wram(kCedarPools[kPoolE].used_count))));
  }
  std::printf("cedar stage 3's first section: the floor's twelve pieces, the platforms and a full pool F, at most %d pool-E "
              "objects: %.0fx real time by processor time\n",
              most, kFrames / cpu * modulebench::kFrameSeconds);
}

// Stage 3's first section at the highest level: the descenders' event
// releasing up to ten, which sink with the view, wander, dive and fire
// their dropping shots; the hero stands in their area.
void BusyDescenders() {
  CoreInPlay();
  wr16(cedar_game_record(kGrRank), 120);
  wr16(cedar_wram(kWrTriggerSelect), 16);
  const uint32_t e = cedar_wram(kWrPoolH) + kCedarTriggerRecordBytes * (kCedarTriggerRecords - 1);
  wr8(e + kTrigState, 2);
  wr16(e + kTrigAction, 0);
  wr32(e + kTrigValue, cedar_routine_addr(cedar_event_descenders));
  const uint32_t p = cedar_player();
  constexpr int kFrames = 6000;
  double cpu = 0;
  int most = 0, most_shots = 0;
  long sum = 0;
  // The walk's script step sets the section word from the stage byte (4 x
  // 4: stage 3's first section).
  wr8(p + kPlStage, 4);
  for (int f = 0; f < kFrames; ++f) {
    wr16(cedar_wram(kWrStageTimer), 99);
    wr16(cedar_wram(kWrCameraX + 2), 1000);
    wr16(cedar_wram(kWrCameraY + 2), 400);
    wr16(p + kObjX + 2, 1200);
    wr16(p + kObjY + 2, 440);
    const double c0 = CpuSeconds();
    cedar_play_frame();
    cpu += CpuSeconds() - c0;
    const int alive = rd8(cedar_type_count(36));
    sum += alive;
    most = std::max(most, alive);
    most_shots = std::max(most_shots, int(rd8(cedar_type_count(37))));
  }
  std::printf("cedar stage 3's descenders at the highest level: %.1f on average, at most %d, with at most %d shots: %.0fx "
              "real time by processor time\n",
              double(sum) / kFrames, most, most_shots, kFrames / cpu * modulebench::kFrameSeconds);
}

// Stage 1's events at once: the rising and the side type-22 flyers' events
// (at most four flyers alive), the quake shaking and its debris falling,
// and the loopers of both place tables released while it shakes; the hero
// stands firing among them, the camera kept where the quake goes on.
// A record the trigger loader would have made, its rectangle over the
// whole stage.
void TriggerOverTheStage(uint16_t action, uint32_t value) {
  cedar_obj_alloc_h();
  const uint32_t r = cedar_cpu.a0;
  wr8(r + kTrigState, 1);
  wr16(r + kTrigLeft, 0);
  wr16(r + kTrigWidth, 0xffff);
  wr16(r + kTrigBottom, 0);
  wr16(r + kTrigHeight, 0xffff);
  wr16(r + kTrigAction, action);
  wr32(r + kTrigValue, value);
}

void BusyStage1Events() {
  CoreInPlay();
  wr8(cedar_wram(kWrStage), 1);
  wr8(cedar_player() + kPlStage, 1);
  struct Event {
    uint16_t action;
    uint32_t value;
  };
  const Event events[] = {{0, cedar_routine_addr(cedar_flyer_event)},   {0, cedar_routine_addr(cedar_sideflyer_event)},
                          {0, cedar_routine_addr(cedar_quake_event)},   {0, cedar_routine_addr(cedar_debris_event)},
                          {12, 0},                                       {12, 4}};
  for (const Event& ev : events) TriggerOverTheStage(ev.action, ev.value);
  const uint32_t p = cedar_player();
  constexpr int kFrames = 6000;
  double cpu = 0;
  int flyers = 0, debris = 0, loopers = 0;
  for (int f = 0; f < kFrames; ++f) {
    wr16(cedar_wram(kWrStageTimer), 99);
    wr16(cedar_wram(kWrCameraX + 2), 2400);
    wr16(p + kObjX + 2, 2592);
    const double c0 = CpuSeconds();
    cedar_play_frame();
    cpu += CpuSeconds() - c0;
    flyers = std::max(flyers, int(rd8(cedar_type_count(cedar_foes::kFlyerType))));
    int d = 0, l = 0;
    EachActive([&](uint32_t o) {
      d += rd8(o + kObjType) == 14;
      l += rd32(o + kObjRoutine) == cedar_routine_addr(cedar_looper_run);
    });
    debris = std::max(debris, d);
    loopers = std::max(loopers, l);
  }
  std::printf("cedar stage 1's events: at most %d type-22 flyers, %d debris pieces and %d loopers: %.0fx real time by "
              "processor time\n",
              flyers, debris, loopers, kFrames / cpu * modulebench::kFrameSeconds);
}

// The effect blocks' busiest scene: the pre-stage screen's list (its
// leader spawning its followers and puffs), scene D's six orbiters and the
// story's drifters one each 16 frames, all runs and the sprite table built
// each frame; again from the start every 300 frames (before the cart
// starts its task).
void BusyBlocks() {
  CoreInPlay();
  wr8(cedar_wram(kWrInGame), 0);
  constexpr int kFrames = 6000;
  int most = 0;
  double cpu = 0;
  for (int f = 0; f < kFrames; ++f) {
    if (f % 300 == 0) {
      cedar_blocks_init();
      cedar_scene_blocks_spawn();
      for (uint8_t v = 0; v < 6; ++v) {
        cedar_block_alloc();
        const uint32_t b = cedar_cpu.a4;
        wr8(b + kFxActive, 129), wr8(b + kFxType, 16), wr8(b + kFxVariant, v);
        wr16(b + kFxX + 2, uint16_t(480 + 40 * v)), wr16(b + kFxY + 2, 0);
      }
    }
    wr8(cedar_wram(kWrVblankCount), uint8_t(f));
    const double c0 = CpuSeconds();
    cedar_story_sparkle();
    cedar_fx_run_all();
    cedar_sprites_build();
    cpu += CpuSeconds() - c0;
    int live = 0;
    for (uint32_t k = 0; k < kFxBlockCount; ++k) live += rd8(cedar_wram(kWrFxBlocks + kFxBlockBytes * k)) != 0;
    most = std::max(most, live);
  }
  std::printf("cedar effect blocks' busiest scene: at most %d blocks: %.0fx real time by processor time\n", most,
              kFrames / cpu * modulebench::kFrameSeconds);
}


// The multi-part enemies' busiest scene, kept so: two ring cores in their
// fight, kept attacking and unhurt, with their 24 parts orbiting and
// their sparks; three crawlers (a head made again when one has gone);
// variant 6's chain zone keeping two chains; two arms firing at the hero.
// The hero at (x, y) with the view's corner at (cx, cy), his copies made.
void HeroAt(uint16_t x, uint16_t y, uint16_t cx, uint16_t cy) {
  const uint32_t p = cedar_player();
  wr32(p + kObjX, uint32_t(x) << 16);
  wr32(p + kObjY, uint32_t(y) << 16);
  wr16(cedar_wram(kWrCameraX + 2), cx);
  wr16(cedar_wram(kWrCameraY + 2), cy);
  cedar_player_pos_update();
}
// A placed pool-A object of `sub` at (x, y), its start routine run as the
// placement's runner runs it.
uint32_t PlacedA(CedarRoutine start, int16_t x, int16_t y, uint8_t sub) {
  cedar_obj_alloc_a();
  const uint32_t o = cedar_cpu.a0;
  wr32(o + kObjX, uint32_t(uint16_t(x)) << 16);
  wr32(o + kObjY, uint32_t(uint16_t(y)) << 16);
  wr8(o + kObjVariant, sub);
  wr8(o + kObjSide, 4);
  wr8(o + kObjState, kObjSetupPending);
  cedar_cpu.a1 = o;
  start();
  return o;
}

void BusyMultiPart() {
  CoreInPlay();
  const auto hero = [] { HeroAt(2900, 1000, 2700, 880); };
  hero();
  const auto make = PlacedA;
  const uint32_t cores[2] = {make(cedar_ring_start, 2850, 1050, 0), make(cedar_ring_start, 2950, 1080, 2)};
  for (const int16_t x : {2760, 3050}) make(cedar_arm_ctrl_start, x, 1100, 0);
  cedar_obj_alloc_h();
  const uint32_t zone = cedar_cpu.a0;
  wr8(zone + 31, 6);
  wr8(zone + 30, 14);
  wr8(zone + 20, 6);
  constexpr int kWarm = 600, kFrames = 6000;
  double cpu = 0;
  int most_a = 0, most_c = 0, sparks = 0;
  for (int f = 0; f < kWarm + kFrames; ++f) {
    hero();
    wr16(cedar_wram(kWrStageTimer), 99);
    cedar_standin::strike_guard = true;  // nothing strikes the hero
    if (rd8(cedar_type_count(kCedarCrawlerType)) < 3 && rd8(cedar_wram(kCedarPools[kPoolA].free_count)) > 9) {
      wr8(cedar_type_count(kCedarCrawlerType), rd8(cedar_type_count(kCedarCrawlerType)) + 1u);
      make(cedar_crawler_start, int16_t(2760 + 60 * (f % 5)), int16_t(950 + 20 * (f % 7)), uint8_t(2 * (f % 3)));
    }
    if (rd8(cedar_wram(kWrChainLive + 3)) < 2) {
      cedar_cpu.a1 = zone;
      cedar_chain_zone_run();
    }
    for (const uint32_t c : cores) {
      wr8(c + kObjHits, 5);
      wr8(c + 72, 5);
      if (rd8(c + kObjStep) == 2 && rd8(c + kObjStep + 1) >= 2 && rd8(c + kObjStep + 1) != 16) {
        wr8(c + 119, 1);
        wr16(c + 116, 100);
      }
    }
    const double c0 = CpuSeconds();
    cedar_play_frame();
    if (f < kWarm) continue;
    cpu += CpuSeconds() - c0;
    most_a = std::max(most_a, int(rd8(cedar_wram(kCedarPools[kPoolA].used_count))));
    most_c = std::max(most_c, int(rd8(cedar_wram(kCedarPools[kPoolC].used_count))));
    sparks = std::max(sparks, int(rd8(cedar_wram(kCedarPools[kPoolB].used_count))));
  }
  std::printf("cedar multi-part enemies' busiest scene: at most %d pool-A objects (the cores, crawlers, chains, arms), %d "
              "pool-C (the parts), %d pool-B (sparks and shots): %.0fx real time by processor time\n",
              most_a, most_c, sparks, kFrames / cpu * modulebench::kFrameSeconds);
}

// The flyers', throwers' and creatures' busiest scene: two segmented
// creatures, of 19 and 13 segments, swaying in their stretch (the
// generator's roll steered: its channel's counter set each frame so that
// it draws a 19 while none lives, else a 13),
// three type-23 flyers perching, flying and firing volleys and lobs, and a
// thrower pair's bursts, all on screen; flyers and pairs made again as
// they die, the creatures as they leave. The flyers are the first variant:
// the second vanishes once the player is past x 1160, before the
// creatures' stretch.
void BusyFlyersCreatures() {
  CoreInPlay();
  const uint32_t p = cedar_player();
  wr8(p + kPlStage, 7);
  const auto hero = [p] {
    wr32(p + kObjX, 3800u << 16);
    wr32(p + kObjY, 100u << 16);
    wr16(cedar_wram(kWrCameraX + 2), 3620);
    wr16(cedar_wram(kWrCameraY + 2), 0);
    cedar_player_pos_update();
  };
  hero();
  const auto make = [](CedarRoutine start, int16_t x, int16_t y, uint8_t sub) {
    cedar_obj_alloc_a();
    if ((cedar_cpu.d0 & 0xffff) == 0) return;
    const uint32_t o = cedar_cpu.a0;
    wr32(o + kObjX, uint32_t(uint16_t(x)) << 16);
    wr32(o + kObjY, uint32_t(uint16_t(y)) << 16);
    wr8(o + kObjVariant, sub);
    wr8(o + kObjState, kObjSetupPending);
    cedar_cpu.a1 = o;
    start();
  };
  cedar_obj_alloc_h();
  const uint32_t gen = cedar_cpu.a0;
  cedar_cpu.a1 = gen;
  cedar_t11_gen_init();
  constexpr int kWarm = 600, kFrames = 6000;
  double cpu = 0;
  int most_a = 0, most_b = 0, segments = 0, together = 0, most_19 = 0, most_13 = 0;
  for (int f = 0; f < kWarm + kFrames; ++f) {
    hero();
    wr16(cedar_wram(kWrStageTimer), 99);
    cedar_standin::strike_guard = true;  // nothing strikes the hero
    if (rd8(cedar_type_count(23)) < 3) make(cedar_t23_init, int16_t(3700 + 65 * (f % 3)), 200, 0);
    if (rd8(cedar_type_count(74)) == 0) make(cedar_t74_init, 3900, 60, uint8_t(f & 7));
    // The sizes table's entries 2 (19) and 0 (13).
    wr8(cedar_wram(kWrRandom + 7), rd8(cedar_wram(kWrT11Big)) == 0 ? 2 : 0);
    const double c0 = CpuSeconds();
    cedar_cpu.a1 = gen;
    cedar_t11_gen_run();
    cedar_play_frame();
    if (f < kWarm) continue;
    cpu += CpuSeconds() - c0;
    most_a = std::max(most_a, int(rd8(cedar_wram(kCedarPools[kPoolA].used_count))));
    most_b = std::max(most_b, int(rd8(cedar_wram(kCedarPools[kPoolB].used_count))));
    // The segments active, and those of each creature's size out.
    int live = 0, of_19 = 0, of_13 = 0;
    EachActive([&](uint32_t o) {
      if (rd8(o + kObjType) != 11) return;
      live += rd8(o + kObjStep) == 2;
      of_19 += rd8(o + kT11Segments) == 19;
      of_13 += rd8(o + kT11Segments) == 13;
    });
    segments = std::max(segments, live);
    most_19 = std::max(most_19, of_19), most_13 = std::max(most_13, of_13);
    together += of_19 > 0 && of_13 > 0;
  }
  std::printf("cedar flyers', throwers' and creatures' busiest scene: creatures of 19 and 13 segments out together in %d "
              "of %d frames (at most %d and %d segments of those sizes), at most %d pool-A objects (%d segments "
              "active), %d pool-B (volleys, bursts, lobs, effects): %.0fx real time by processor time\n",
              together, kFrames, most_19, most_13, most_a, segments, most_b, kFrames / cpu * modulebench::kFrameSeconds);
}

// Every type-81 crawler's arm lashes its long chain (15 limbs) as soon as
// its turn comes.
void LashArms() {
  for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
    const uint32_t a = cedar_pool_object(kPoolA, k);
    if (rd8(a + kObjState) == 0 || rd8(a + kObjType) != 86 || rd8(a + kObjStep + 1) != 2) continue;
    if (rd8(a + kObjCountdown) > 31) wr8(a + kObjCountdown, 31);
    wr8(a + 93, 0);
    wr16(a + 124, 14);
  }
}

// The type-81 crawlers' busiest scene: two crawlers fighting in their
// arena, each arm lashing its 15-limb chain as soon as its turn comes (two
// chains of 15 out), and a third crawler bursting into its 16 fragments
// every 100 frames, made again as it is freed.
void BusyCrawlers() {
  CoreInPlay();
  const auto hero = [] { HeroAt(1500, 1000, 1150, 900); };
  hero();
  const auto make = [](int16_t x, int16_t y) { return PlacedA(cedar_t81_init, x, y, 0); };
  make(1260, 1000);
  make(1380, 1040);
  uint32_t dying = 0;
  constexpr int kWarm = 300, kFrames = 6000;
  double spent = 0;
  int most_limbs = 0, most_fragments = 0;
  for (int f = 0; f < kWarm + kFrames; ++f) {
    hero();
    wr16(cedar_wram(kWrStageTimer), 99);
    cedar_standin::strike_guard = true;
    if (f % 100 == 0) {
      if (dying == 0 || rd8(dying + kObjType) != 81) dying = make(1320, 1020);
      if (rd8(dying + kObjStep) == 2) wr8(dying + kObjHits, 0);
    }
    LashArms();
    const double c0 = CpuSeconds();
    cedar_play_frame();
    if (f < kWarm) continue;
    spent += CpuSeconds() - c0;
    most_limbs = std::max(most_limbs, int(rd8(cedar_type_count(85))));
    most_fragments = std::max(most_fragments, int(rd8(cedar_type_count(84))));
  }
  std::printf("cedar type-81 crawlers' busiest scene: at most %d limbs out and %d burst fragments: %.0fx real time by "
              "processor time\n",
              most_limbs, most_fragments, kFrames / spent * modulebench::kFrameSeconds);
}

// Stage 5's boss arena's busiest scenes: its fight (the five targets
// opening and shutting, fourteen launchers, two chain creatures of eleven
// objects each and three risers out at most), then its closing (the
// bridge's eleven blocks sliding in, sixteen sparks, the flying item),
// the hero held at x 3600 unhurt.
void BusyArena() {
  CoreInPlay();
  wr8(cedar_wram(kWrStage), 5);
  wr8(cedar_player() + kPlStage, 5);
  const auto hero = [] { HeroAt(3600, 104, 3400, 0); };
  hero();
  for (CedarRoutine start : {cedar_arena_master_setup, cedar_riser_master_setup, cedar_chain_master_setup,
                             cedar_bridge_setup})
    PlacedA(start, 3072, 256, 0);
  cedar_obj_alloc_e();
  const uint32_t arch = cedar_cpu.a0;
  wr32(arch + kObjX, 3072u << 16);
  wr32(arch + kObjY, 256u << 16);
  wr8(arch + kObjState, kObjSetupPending);
  cedar_cpu.a1 = arch;
  cedar_arch_setup();
  constexpr int kWarm = 400, kFight = 5000, kClosing = 600;
  double fight = 0, closing = 0;
  int chains = 0, risers = 0, targets = 0, blocks = 0;
  for (int f = 0; f < kWarm + kFight + kClosing; ++f) {
    hero();
    wr16(cedar_wram(kWrStageTimer), 99);
    cedar_standin::strike_guard = true;
    // The targets all gone at once: the closing.
    if (f == kWarm + kFight) wr8(cedar_wram(kWrArenaTargets), 0);
    const double c0 = CpuSeconds();
    cedar_play_frame();
    if (f < kWarm) continue;
    (f < kWarm + kFight ? fight : closing) += CpuSeconds() - c0;
    chains = std::max(chains, int(rd8(cedar_type_count(93))) / 11);
    risers = std::max(risers, int(rd8(cedar_type_count(cedar_arena::kRiserType))));
    targets = std::max(targets, int(rd8(cedar_type_count(cedar_arena::kTargetType))));
    int b = 0;
    for (int k = 0; k < kCedarPools[kPoolE].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolE, k);
      b += rd8(o + kObjState) != 0 && rd32(o + kObjRoutine) == cedar_routine_addr(cedar_bridge_block);
    }
    blocks = std::max(blocks, b);
  }
  std::printf("cedar stage 5's arena: its fight with at most %d chain creatures, %d risers and %d targets: %.0fx real "
              "time; its closing with %d bridge blocks: %.0fx real time, by processor time\n",
              chains, risers, targets, kFight / fight * modulebench::kFrameSeconds, blocks,
              kClosing / closing * modulebench::kFrameSeconds);
}

}  // namespace

// The object library's objects: a walker of pools A-E (walks by its
// contact mode, turning where it is blocked or falls), pool F's shots (a
// looping script, moved by the loop), pool G's and the 96-byte list's
// drifters.
void LibWalker() {
  const uint32_t o = cedar_cpu.a1;
  cedar_obj_accel_move();
  cedar_cpu.a1 = o;
  cedar_obj_jump_by_word();
  cedar_cpu.a1 = o;
  const uint16_t mode = rd16(o + obj_contact_mode);
  const int16_t x = int16_t(rd16(o + obj_x + 2));
  if (mode == kCedarContactFall) {
    // Landed far below: back on top.
    if (int16_t(rd16(o + obj_y + 2)) < -400) wr16(o + obj_y + 2, 200);
  } else if ((cedar_cpu.d0 & 0xffff) == 1 || x < 40 || x > 1000) {
    const bool right = mode == kCedarContactWalkLeft;
    wr16(o + obj_contact_mode, right ? kCedarContactWalkRight : kCedarContactWalkLeft);
    wr16(o + obj_speed_x, uint16_t(right ? 0x180 : -0x180));
  }
  cedar_obj_draw();
}
void LibDrifter() { wr16(cedar_cpu.a1 + obj_x + 2, uint16_t(64 + (rd16(cedar_cpu.a1 + obj_x + 2) + 1) % 320)); }
const CedarRoutine kLibFamily[] = {LibWalker, LibDrifter};
CEDAR_FAMILY(kLibFamily);
#define LE32(v) uint8_t((v) & 255), uint8_t(((v) >> 8) & 255), uint8_t(((v) >> 16) & 255), uint8_t(((v) >> 24) & 255)
alignas(4) const uint8_t kLibShot[] = {2, 1, 0, 0, 0, 5, 0, 0, 2, 2, 0, 0, 0, 5, 0, 0, 253, 0, 0, 0x02,
                                       254, 0, LE32(uint32_t(-20))};

// The map: the walk's ground at row 984 with slopes up and down every
// other pair of cells, in every column.
void SlopedGround() {
  for (uint32_t x = 0; x < 1024; x += 16) {
    const uint32_t k = (x / 16) % 8;
    const uint16_t top = k < 2 ? 1 : k < 4 ? 2 : k < 6 ? 3 : 1;
    for (uint32_t r = 976; r < 1024; r += 16) {
      const uint32_t at = cedar_image_addr(kCedarPlane2 + (r & 0x300) * 16 + (r & 0xf0) / 4 + (x & 0x3f0) * 4) + 2;
      wr16(at, uint16_t((r == 976 ? top : 1) << 10));
    }
  }
}

void BusyLibrary() {
  CoreInPlay();
  cedar_obj_pools_init2();
  SlopedGround();
  const auto take = [](void (*alloc)(), int count, auto&& set) {
    for (int i = 0; i < count; ++i) {
      alloc();
      if ((cedar_cpu.d0 & 0xffff) == 0) return;
      set(cedar_cpu.a0, i);
    }
  };
  int walkers = 0;
  static void (*const kAlloc[5])() = {cedar_obj_alloc_a, cedar_obj_alloc_b, cedar_obj_alloc_c, cedar_obj_alloc_d,
                                      cedar_obj_alloc_e};
  for (int p = 0; p < 5; ++p) {
    take(kAlloc[p], 20, [&walkers](uint32_t o, int i) {
      ++walkers;
      wr8(o + obj_state, 1);
      wr8(o + obj_plain, 1);
      wr32(o + obj_code, cedar_routine_addr(LibWalker));
      wr16(o + obj_state_offset, 0);
      wr16(o + obj_x + 2, uint16_t(60 + (walkers * 37) % 900));
      wr16(o + obj_y + 2, 40);
      wr8(o + obj_box_kind, 63);
      wr8(o + obj_kind, uint8_t('A' + i % 4));
      wr8(o + obj_size_class, 4);
      wr16(o + obj_contact_mode, i & 1 ? kCedarContactWalkLeft : kCedarContactWalkRight);
      wr16(o + obj_speed_x, uint16_t(i & 1 ? -0x180 : 0x180));
    });
  }
  take(cedar_obj_alloc_f, 18, [](uint32_t o, int i) {
    wr8(o + obj_state, 1);
    wr8(o + obj_kind, uint8_t('A' + i % 3));
    wr8(o + obj_control, kCtlScript);
    wr8(o + obj_hit_flags, 1);
    wr16(o + obj_contact_mode, kCedarContactFall);
    wr32(o + obj_script, Addr(kLibShot));
    wr32(o + obj_code, cedar_routine_addr(LibWalker));
    wr16(o + obj_x + 2, uint16_t(80 + 16 * i));
    wr16(o + obj_y + 2, uint16_t(60 + 4 * i));
    wr16(o + obj_speed_x, 0x100);
  });
  for (void (*alloc)() : {cedar_obj_alloc_g, cedar_obj_alloc_96}) {
    take(alloc, 9, [](uint32_t o, int i) {
      wr8(o + obj_state, 1);
      wr8(o + obj_kind, uint8_t('A' + i % 3));
      wr32(o + obj_code, cedar_routine_addr(LibWalker));
      wr16(o + obj_state_offset, 1);
      wr16(o + obj_x + 2, uint16_t(70 + 30 * i));
      wr16(o + obj_y + 2, 120);
    });
  }
  wr8(cedar_wram(kWrStage), 0);
  constexpr int kFrames = 2000;
  const double cpu0 = CpuSeconds();
  const double rate = PerSecond(kFrames, [] {
    cedar_obj_run_f();
    cedar_obj_run_abcd();
    cedar_obj_run_e();
    cedar_obj_run_96();
    cedar_obj_run_g();
    cedar_layers_setup();
    for (const CedarDrawList* g : {cedar_draw_lists, cedar_draw_lists_f, cedar_draw_lists_g, cedar_draw_lists_96}) {
      const int n = g == cedar_draw_lists ? kCedarDrawLists : g == cedar_draw_lists_96 ? kCedarDrawLists96 : 3;
      for (int k = 0; k < n; ++k) cedar_draw_list_reset(g[k]);
    }
  });
  const double seconds = CpuSeconds() - cpu0;
  std::printf("cedar object library's busy frame: %d walkers of pools A-E, pools F, G and the 96-byte list full, a layer "
              "set-up: %.0f frames/s (%.0fx real time, %.0fx by processor time)\n",
              walkers, rate, rate * modulebench::kFrameSeconds, kFrames / seconds * modulebench::kFrameSeconds);
}

// The items' and hit effects' busiest frame: pool B kept full of hit
// effects (a new one for each that ends), five pool-D items falling onto
// the walk's ground (thrown again once landed) and the pool passes.
// The player's shots kept filling pool F: mode-5 crawlers along the
// sloped ground and mode-1 spreads in the four directions, the family
// counters cleared before each so that no limit holds them.
void RefillShots() {
  const uint32_t p = cedar_wram(kWrPlayer1);
  for (int n = 0; rd8(cedar_wram(kCedarPoolFFree)) != 0 && n < 18; ++n) {
    for (uint32_t f = 0; f < 7; ++f) wr8(cedar_wram(0x992 + f), 0);
    const bool crawler = n % 3 != 2;
    wr8(p + 17, uint8_t(n % 2));
    cedar_cpu.a1 = p;
    cedar_cpu.d0 = crawler ? 3u : uint32_t(n % 4);
    crawler ? (n % 2 ? cedar_shot_m5_fire() : cedar_shot_m5_fire_f0()) : cedar_shot_m1_fire();
  }
}

void BusyItems(bool with_shots) {
  CoreInPlay();
  cedar_obj_pools_init2();
  if (with_shots) {
    SlopedGround();
    const uint32_t p = cedar_wram(kWrPlayer1);
    wr16(p + obj_x + 2, 120);
    wr16(p + obj_y + 2, 52);  // the crawlers' feet on the ground at y 40
    wr8(p + obj_motion, 0x81);
    wr8(p + obj_state, 0);
  }
  cedar_obj_alloc_f();
  const uint32_t shot = cedar_cpu.a0;
  const auto refill = [shot] {
    static const int8_t kBox[8] = {0, 0, 16, 8, 0, 0, 0, 0};
    for (int n = 0; rd8(cedar_wram(kCedarPools[kPoolB].free_count)) != 0 && n < 64; ++n) {
      wr8(shot + obj_dir, uint8_t(n & 3));
      cedar_cpu.a0 = shot;
      cedar_cpu.a1 = cedar_wram(kWrPlayer1);
      cedar_cpu.a4 = Addr(kBox);
      cedar_cpu.d3 = uint32_t(80 + 5 * n) << 16 | uint32_t(60 + 3 * n);
      cedar_cpu.d4 = uint32_t(120 + 4 * n) << 16 | 90u;
      n & 1 ? cedar_hit_effect_spawn_dmg() : cedar_hit_effect_spawn();
    }
  };
  uint32_t items[5];
  for (int i = 0; i < 5; ++i) {
    cedar_obj_alloc_d();
    items[i] = cedar_cpu.a0;
    wr8(items[i] + obj_state, 1);
    wr8(items[i] + obj_plain, 1);
    wr8(items[i] + obj_family, 0);
    wr8(items[i] + obj_variant, uint8_t(7 + i % 4));
    wr16(items[i] + obj_x + 2, uint16_t(100 + 50 * i));
    wr16(items[i] + obj_y + 2, 200);
    wr32(items[i] + 96, 0);  // no carrier: thrown at once
  }
  wr16(cedar_wram(kWrPlayerX), 300);
  wr16(cedar_wram(kWrPlayerY), 40);
  constexpr int kFrames = 4000;
  const double cpu0 = CpuSeconds();
  const double rate = PerSecond(kFrames, [&items, &refill, with_shots] {
    refill();
    wr8(cedar_wram(kWrFrameCounter), rd8(cedar_wram(kWrFrameCounter)) + 1u);
    if (with_shots) {
      RefillShots();
      cedar_obj_run_f();
    }
    cedar_obj_run_abcd();
    for (const uint32_t o : items) {
      if (rd8(o + obj_routine) == 2 && rd8(o + obj_substate) != 4) continue;
      wr8(o + obj_state, 1);
      wr8(o + obj_plain, 1);
      wr8(o + obj_routine, 2);
      wr8(o + obj_substate, 0);
      wr8(o + obj_substate2, 0);
      wr16(o + obj_y + 2, 200);
      wr32(o + 96, 0);
    }
    for (int k = 0; k < kCedarDrawLists; ++k) cedar_draw_list_reset(cedar_draw_lists[k]);
  });
  const double seconds = CpuSeconds() - cpu0;
  std::printf("(pool B in use %u, hit effects counted %u, items' states %u/%u/%u)\n",
              unsigned(rd8(cedar_wram(kCedarPools[kPoolB].used_count))), unsigned(rd8(cedar_type_count(kCedarHitEffectType))),
              unsigned(rd8(items[0] + obj_routine)), unsigned(rd8(items[0] + obj_substate)), unsigned(rd8(items[0] + obj_substate2)));
  if (with_shots) {
    std::printf("(pool F in use %u at the last frame's end)\n", unsigned(rd8(cedar_wram(kCedarPoolFUsed))));
  }
  std::printf("cedar items' and hit effects' busy frame: %spool B full of hit effects, five items falling: %.0f frames/s "
              "(%.0fx real time, %.0fx by processor time)\n",
              with_shots ? "pool F full of the player's crawling and spread shots, " : "", rate,
              rate * modulebench::kFrameSeconds, kFrames / seconds * modulebench::kFrameSeconds);
}

// The walker troop's busiest frame: the first-form generator at rank 120
// keeping four walkers out (its period held at every frame, a walker
// killed every 24 frames for its corpse and debris), a prowler with its
// drip attack kept throwing, two columns of pieces let out by two
// generators of ours, all in view.
void BusyTroop() {
  CoreInPlay();
  wr16(cedar_game_record(kGrRank), 120);
  const uint32_t p = cedar_player();
  TriggerOverTheStage(0, cedar_routine_addr(cedar_walker_gen_a_start));
  // The prowler, placed in view.
  cedar_obj_alloc_a();
  const uint32_t prowler = cedar_cpu.a0;
  wr8(prowler + obj_plain, 0);
  wr8(prowler + obj_state, kObjSetupPending);
  wr16(prowler + obj_x + 2, 2700);
  wr16(prowler + obj_y + 2, 40);
  wr8(prowler + obj_motion, 96);
  wr8(prowler + obj_size_class, 4);
  wr32(prowler + obj_script, cedar_routine_addr(cedar_t18_init));
  // Two generators of ours for the columns: plain objects of pool A.
  uint32_t columns[2];
  for (int k = 0; k < 2; ++k) {
    cedar_obj_alloc_a();
    const uint32_t g = columns[k] = cedar_cpu.a0;
    wr8(g + obj_state, kObjHeld);  // never run: plain and not active
    wr8(g + obj_plain, 1);
    wr8(g + obj_family, 22);
    wr8(g + obj_motion, k ? 0x10 : 0);
    wr16(g + obj_x + 2, uint16_t(2500 + 150 * k));
    wr16(g + obj_y + 2, uint16_t(k ? 200 : 60));
    wr8(g + kPieceGroup, uint8_t(k));
    wr8(g + 67, 1);
    wr16(g + kPieceRange, 60);
    wr32(g + kPieceNewest, 0);
  }
  constexpr int kFrames = 6000;
  double spent = 0;
  int walkers = 0, corpses = 0, drips = 0, pieces = 0;
  for (int f = 0; f < kFrames; ++f) {
    wr16(cedar_wram(kWrStageTimer), 99);
    wr16(cedar_wram(kWrCameraX + 2), 2400);
    wr16(p + kObjX + 2, 2592);
    const double c0 = CpuSeconds();
    if (const uint32_t g = rd32(cedar_wram(kWrWalkerGenObj)); g != 0) wr8(g + 9, 0);
    // A drip emitter at the prowler while none is out.
    int emitters = 0, live[8] = {}, n_live = 0;
    EachActive([&](uint32_t o) {
      const uint32_t r = rd32(o + obj_code);
      emitters += r == cedar_routine_addr(cedar_t50_emitter_run);
      if (r == cedar_routine_addr(cedar_walker_run) && rd8(o + obj_family) == kWalkerType && rd8(o + obj_hp) != 0 &&
          rd8(o + obj_kind) == 'A' && n_live < 8)
        live[n_live++] = int(o);
    });
    if (emitters == 0 && rd32(prowler + obj_code) == cedar_routine_addr(cedar_t18_init)) {
      wr8(prowler + 112, 0);
      wr8(prowler + 113, 0);
      cedar_cpu.a2 = prowler;
      cedar_t50_spawn_emitter();
    }
    if (f % 24 == 0 && n_live > 0) {
      const uint32_t w = uint32_t(live[f / 24 % n_live]);
      cedar_cpu.a1 = w;
      cedar_walker_die();
      wr32(w + obj_script, cedar_cpu.a0);  // where the runner would go on reading
    }
    // Each column's next piece 14 behind its newest.
    for (int k = 0; k < 2; ++k) {
      const uint32_t g = columns[k], last = rd32(g + kPieceNewest);
      if (last != 0 && std::abs(int16_t(rd16(last + obj_y + 2)) - int16_t(rd16(g + obj_y + 2))) < 14) continue;
      cedar_cpu.a1 = g;
      cedar_spawn_pair_b_keep();
      if ((cedar_cpu.d0 & 0xffff) == 0 || last != 0) continue;
      const uint32_t first = rd32(g + kPieceNewest);
      wr32(first + obj_x, rd32(g + obj_x));
      wr32(first + obj_y, rd32(g + obj_y));
      wr16(first + obj_speed_y, uint16_t(k ? -192 : 192));
    }
    cedar_play_frame();
    spent += CpuSeconds() - c0;
    int w = 0, c = 0, dr = 0, pc = 0;
    EachActive([&](uint32_t o) {
      const uint32_t r = rd32(o + obj_code);
      // The walkers (a dying one is of kind 'B').
      w += r == cedar_routine_addr(cedar_walker_run) && rd8(o + obj_family) == kWalkerType && rd8(o + obj_hp) != 0 &&
           rd8(o + obj_kind) == 'A';
      // The corpses and their debris: the troop's family without hit points.
      c += rd8(o + obj_family) == kWalkerType && rd8(o + obj_hp) == 0 && r == cedar_routine_addr(cedar_walker_run);
      dr += r == cedar_routine_addr(cedar_t50_drop_run);
      pc += r == cedar_routine_addr(cedar_spawn_pair_b_keep);
    });
    walkers = std::max(walkers, w);
    corpses = std::max(corpses, c);
    drips = std::max(drips, dr);
    pieces = std::max(pieces, pc);
  }
  std::printf("cedar walker troop's busy frame: at most %d walkers, %d corpses and debris pieces, %d drips, %d column "
              "pieces: %.0fx real time by processor time\n",
              walkers, corpses, drips, pieces, kFrames / spent * modulebench::kFrameSeconds);
}

// The first-stage guardian's death at its busiest: the six members placed
// as the stage places them, gathered and fighting, then the core's last
// point gone: its six bursts, the base's seventeen, the turret's, mount's
// and mount part's cyclic bursts and their falls; beside them two type-81
// crawlers lashing their two arm chains of 15 limbs, and a crawler's
// burst of sixteen fragments; timed from the death to the last member
// gone. Five tries of three rounds, the best.
void BusyGuardian() {
  constexpr int kTries = 5, kRounds = 3;
  double best = 0;
  int frames = 0, bursts = 0, fragments = 0, limbs = 0, death_limbs = 99;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    double spent = 0;
    int counted = 0;
    for (int round = 0; round < kRounds; ++round) {
      CoreInPlay();
      wr8(cedar_wram(kWrOpeningDone), 1);
      cedar_standin::strike_guard = true;
      // The hero before the base's place (its start comes into view), then
      // up to the core's.
      wr16(cedar_player() + kObjX + 2, 4800);
      const struct {
        CedarRoutine start;
        int16_t x;
      } kPlaced[] = {{cedar_gd_base_setup, 4704}, {cedar_gd_core_setup, 5234}, {cedar_gd_mount_part_setup, 5234},
                     {cedar_gd_base_part_setup, 5234}};
      for (const auto& m : kPlaced) {
        cedar_obj_alloc_a();
        const uint32_t o = cedar_cpu.a0;
        wr8(o + kObjState, kObjSetupPending);
        wr8(o + kObjOwnRoutine, 0);
        wr16(o + kObjX + 2, uint32_t(m.x));
        wr16(o + kObjY + 2, 112);
        wr8(o + kObjVariant, 0);
        wr8(o + kObjFlags, 64);
        wr8(o + kObjSize, 2);
        wr32(o + kObjScript, cedar_routine_addr(m.start));
      }
      const auto core = [] { return rd32(cedar_wram(kWrGdCore)); };
      for (int f = 0; f < 900 && (core() == 0 || rd8(core() + kObjStep) != 2); ++f) {
        wr16(cedar_wram(kWrStageTimer), 99);
        if (f == 60) {
          wr16(cedar_player() + kObjX + 2, 5060);
          // Variant 2: its entry waits for no arena height.
          for (const int16_t x : {4990, 5130}) PlacedA(cedar_t81_init, x, 60, 2);
        }
        LashArms();
        cedar_play_frame();
      }
      if (core() == 0) continue;
      // The chains out before the death.
      for (int f = 0; f < 600 && rd8(cedar_type_count(85)) < 30; ++f) {
        wr16(cedar_wram(kWrStageTimer), 99);
        LashArms();
        cedar_play_frame();
      }
      death_limbs = std::min(death_limbs, int(rd8(cedar_type_count(85))));
      wr8(core() + kObjHits, 0);
      for (uint32_t i = 0; i < 16; ++i) {
        cedar_cpu.a1 = core();
        cedar_cpu.d1 = i;
        cedar_spawn_kind84();
      }
      for (int f = 0; f < 600 && rd8(cedar_type_count(kGuardType)) != 0; ++f) {
        wr16(cedar_wram(kWrStageTimer), 99);
        LashArms();
        const double c0 = CpuSeconds();
        cedar_play_frame();
        spent += CpuSeconds() - c0;
        ++counted;
        int b = 0;
        EachActive([&](uint32_t o) { b += rd32(o + obj_code) == cedar_routine_addr(cedar_burst_run); });
        bursts = std::max(bursts, b);
        fragments = std::max(fragments, int(rd8(cedar_type_count(cedar_burst::kFragmentType))));
        limbs = std::max(limbs, int(rd8(cedar_type_count(85))));
      }
    }
    frames = counted / kRounds;
    if (spent > 0) best = std::max(best, counted / spent * modulebench::kFrameSeconds);
  }
  cedar_standin::strike_guard = false;
  std::printf("cedar first-stage guardian's death beside two crawlers' arm chains: at most %d burst effects, %d "
              "fragments and %d limbs out (at least %d as the core dies), %d frames a round: %.0fx real time by "
              "processor time, the best of %d tries\n",
              bursts, fragments, limbs, death_limbs, frames, best, kTries);
}

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the CEDAR module headless on the demo disc, in rounds of a fresh process each, and says how"
      " much faster than real time its attract cycle and a lap of a one-player game run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_cedar", kSummary, status)) return status;
  // BENCH_ONLY=multipart runs the multi-part enemies' scene alone, and
  // BENCH_ONLY=stage1 stage 1's events, for profiling.
  if (const char* only = std::getenv("BENCH_ONLY"); only != nullptr && std::string(only) == "multipart") {
    BusyMultiPart();
    return 0;
  }
  // BENCH_ONLY=stage1, items, shots (the items' case with pool F full of
  // the player's shots), troop, crawlers, arena, flyers (the flyers',
  // throwers' and creatures' scene) or guardian (the first-stage guardian's
  // death): that case alone.
  if (const char* only = std::getenv("BENCH_ONLY"); only != nullptr) {
    const std::string what = only;
    if (what == "stage1") {
      BusyStage1Events();
      return 0;
    }
    if (what == "troop") {
      BusyTroop();
      return 0;
    }
    if (what == "crawlers") {
      BusyCrawlers();
      return 0;
    }
    if (what == "arena") {
      BusyArena();
      return 0;
    }
    if (what == "flyers") {
      BusyFlyersCreatures();
      return 0;
    }
    if (what == "guardian") {
      BusyGuardian();
      return 0;
    }
    if (what == "items" || what == "shots") {
      BusyItems(what == "shots");
      return 0;
    }
  }
  // Start-up, the start task and data loading (60 + 64 frames) are not
  // timed; the attract cycle runs to frame 5074, the lap from the
  // pre-stage screen's end to the second lap's first stage (about frame
  // 21564).
  const std::vector<modulebench::Window> windows = {
      {60 + kBoot, 5010 + kBoot, "cedar headless, one attract cycle"},
      {5460 + kBoot, 21500 + kBoot, "a lap of the game flow"},
  };
  const bool ok =
      modulebench::Run("cedar", cedar_main, "PSP_GAME/USRDIR/cedar/PSX_DATA/PAL_USA/CZQ0000.DAT", windows, GameScript());
  modulebench::PrintBusiest("cedar");
#if AC_BENCH_BOT
  // A game from the attract on, played by the tests' player: 4,700 frames
  // of his first stage, and the whole game (both laps, the final stage, the
  // ending and cast screens, the name entry; the game over at frame 98234).
  const std::vector<modulebench::Window> bot = {{500, 5200, "cedar_bot's first stage"},
                                                {500, 98218, "cedar_bot's whole game"}};
  const bool bot_ok = modulebench::Run("cedar_bot", cedartest::BotPlayedMain, "PSP_GAME/USRDIR/cedar/PSX_DATA/PAL_USA/CZQ0000.DAT", bot);
#else
  const bool bot_ok = true;
#endif
  BusyFrame();
  BusyFamilies();
  BusyActions();
  BusySteps();
  BusyBossEnd();
  BusyStage3();
  BusyDescenders();
  BusyStage1Events();
  BusyBlocks();
  BusyItems(false);
  BusyItems(true);
  BusyTroop();
  BusyCrawlers();
  BusyArena();
  // The multi-part enemies' busiest scene (two ring cores attacking with
  // their 24 parts and sparks, three crawlers, two chains with their
  // companions, two arms firing) and the object library's busiest frame
  // (pools F, G and the 96-byte list full, a hundred objects of pools A-E
  // walking on slopes through the contact modes, and a full layer set-up).
  BusyMultiPart();
  BusyFlyersCreatures();
  BusyGuardian();
  BusyLibrary();
  return ok && bot_ok ? 0 : 1;
}
