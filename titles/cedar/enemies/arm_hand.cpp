// The jointed arm's root and hand. The root keeps the arm's place: it
// waits for a free arm slot and for the view (or the player), gives the
// start signal and then orders the outer links in and out in turn. The
// hand shows itself, aims at the player, swings out, then tracks the
// player or wanders and fires aimed shots; it alone can be hurt, and its
// death ends the arm.
#include "titles/cedar/data/arm_data.h"
#include "titles/cedar/enemies/arm_common.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/segments.h"
#include "titles/cedar/enemies/shots.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace ad = cedar_arm_data;
using namespace cedar_arm;
using cedar_segments::Draw;
using cedar_segments::Drawn;
using cs::LoadFrames;
void Tick(uint32_t s) { cs::TickFrames(s); }

// The root's.
constexpr uint32_t kSetupStep = 66;
// The hand's.
constexpr uint32_t kAimStep = 66, kFireStep = 67, kLastTurn = 68, kCanBeHit = 72, kSeenHits = 84, kFireTimer = 83;

int Level8() {
  const int l = cs::I16(cedar_game_record(kGrRank)) / 8;
  return l < 0 ? 0 : l > 15 ? 15 : l;
}

uint16_t CountWord(uint32_t at) {
  const uint16_t v = uint16_t(rd16(at) - 1);
  wr16(at, v);
  return v;
}

void AtController(uint32_t s) {
  const uint32_t c = Ctrl(s);
  wr16(s + kObjX + 2, rd16(c + kObjX + 2));
  wr16(s + kObjY + 2, rd16(c + kObjY + 2));
}

// ---- The root -----------------------------------------------------------------------------------

void RootEnd(uint32_t s) {
  cs::SetState(s, 8);
  cedar_enemy::CountDown(kArmType);
}

void RootWait(uint32_t s) {
  const uint32_t c = Ctrl(s);
  switch (cs::Sub(s)) {
    case 0:
      if (rd8(s + kSetupStep) != 2 && rd8(s + kSetupStep) != 3) {
        wr8(s + kSetupStep, rd8(s + kSetupStep) + 2u);
        SegmentCommon(s, 2, 'C');
        AtController(s);
        wr8(s + kSegDir, 0);
        LoadFrames(s, ad::cedar_arm_root_frames);
        return;
      }
      // A slot among the arms the level lets be active at once.
      if (int(rd8(cedar_type_count(kArmType))) >= ad::cedar_arm_limit[Level8()]) return;
      cedar_enemy::CountUp(kArmType);
      wr8(s + kSetupStep, 0);
      cs::SetSub(s, rd8(c + kObjVariant) > 3 ? 6 : 2);
      return;
    case 2:
      if ((rd8(cedar_wram(kWrFrameCounter)) & 15) != 0) return;
      if (cs::U16(cs::X(s) - cs::ScrollX() + 32) >= 448) return;
      cs::SetSub(s, 4);
      wr8(s + kSegTimer, (Draw(1) != 0) ? 80 : 50);
      return;
    case 6:
      // The player from 32 left to 95 right of the root.
      if (cs::U16(cs::PlayerCopyX() - cs::X(s) + 32) > 127) return;
      cs::SetSub(s, 8);
      wr8(s + kSegTimer, 90);
      if (Draw(1) != 0) {
        wr16(c + kObjX + 2, cs::U16(cs::X(c) - 48));
        wr16(s + kObjX + 2, cs::U16(cs::X(s) - 48));
      }
      return;
    case 4:
    case 8:
      if (!cs::CountDown(s + kSegTimer)) return;
      cs::SetState(s, 2);
      cs::SetSub(s, 0);
      wr8(s + kSegDrawn, 1);
      return;
    default:
      return;
  }
}

void Order(uint32_t s, uint8_t next, uint16_t long_mask, uint8_t order, uint8_t turn) {
  if (CountWord(s + kSegTimer) != 0) return;
  const uint32_t c = Ctrl(s);
  cs::SetSub(s, next);
  wr16(s + kSegTimer, Drawn(long_mask) ? 180 : 100);
  wr8(c + kCtrlOrder, order);
  wr8(c + kCtrlTurn, turn);
}

void RootRun(uint32_t s) {
  const uint32_t c = Ctrl(s);
  switch (cs::Sub(s)) {
    case 0:
      // The start signal; an arm of subtype bit 1 starts with its outer
      // links drawn in, so its first order is to extend.
      cs::SetSub(s, (rd8(c + kObjVariant) & 2) ? 2 : 4);
      wr8(c + kCtrlStart, 1);
      wr16(s + kSegTimer, 100);
      break;
    case 2: Order(s, 4, 0x9CCC, kOrderExtend, 6); break;
    case 4: Order(s, 2, 0x3CF0, kOrderRetract, 10); break;
    default: break;
  }
  Tick(s);
  if (rd8(c + kCtrlHandAlive) == 0) return cs::SetState(s, 6);
  if ((rd8(cedar_wram(kWrFrameCounter)) & 15) != 0) return;
  if (cs::U16(cs::X(s) - cs::ScrollX() + 512) < 1408 && cs::U16(cs::Y(s) - cs::ScrollY()) < 256) return;
  // Out of the view: the whole arm goes.
  cs::SetState(c, 6);
  RootEnd(s);
}

// ---- The hand -----------------------------------------------------------------------------------

uint8_t AimAtPlayer(uint32_t s) {
  cedar_cpu.a1 = s;
  cedar_obj_dir_to_player();
  cedar_cpu.a1 = s;
  return uint8_t(((((cedar_cpu.d6 & 0xff) / 8) + 1) / 2) & 15);
}

// One step toward t; an aligned hand steps by its last turn, so its aim
// dithers one step back and forth.
void TurnToward(uint32_t s, uint8_t t) {
  const uint8_t dir = rd8(s + kSegDir);
  const uint8_t diff = (t - dir) & 15;
  uint8_t next;
  if (diff == 0) {
    next = uint8_t(dir + rd8(s + kLastTurn));
  } else if (diff >= 8) {
    next = uint8_t(dir - 1);
    wr8(s + kLastTurn, 1);
  } else {
    next = uint8_t(dir + 1);
    wr8(s + kLastTurn, 255);
  }
  wr8(s + kSegDir, next & 15);
}

void Aiming(uint32_t s) {
  const bool beat = (rd8(cedar_wram(kWrFrameCounter)) & 15) == 0;
  switch (rd8(s + kAimStep) / 2) {
    case 0:
      wr8(s + kAimStep, 2);
      wr16(s + kSegTimer, ad::cedar_arm_track_times[Draw(3)]);
      [[fallthrough]];
    case 1:
      if (CountWord(s + kSegTimer) == 0) wr8(s + kAimStep, 4);
      if (beat) TurnToward(s, AimAtPlayer(s));
      break;
    case 2:
      wr8(s + kAimStep, 6);
      wr16(s + kSegTimer, ad::cedar_arm_wander_times[Draw(3)]);
      [[fallthrough]];
    default:
      if (CountWord(s + kSegTimer) == 0) wr8(s + kAimStep, 0);
      if (beat) TurnToward(s, Draw(15));
      break;
  }
  Place(s);
}

void Fire(uint32_t s) {
  switch (rd8(s + kFireStep) / 2) {
    case 0:
      wr8(s + kFireStep, rd8(s + kFireStep) + 2u);
      wr8(s + kFireTimer, Drawn(0xCB99) ? 100 : 160);
      wr8(s + kFireTimer, uint8_t(rd8(s + kFireTimer) + ad::cedar_arm_fire_adjust[Level8()]));
      Tick(s);
      return;
    case 1:
      Tick(s);
      if (!cs::CountDown(s + kFireTimer)) return;
      wr8(s + kFireTimer, 43);
      wr8(s + kFireStep, 4);
      LoadFrames(s, ad::cedar_arm_fire_frames);
      return;
    default:
      Tick(s);
      if (!cs::CountDown(s + kFireTimer)) return;
      wr8(s + kFireStep, 0);
      cedar_cpu.a1 = s;
      cedar_spawn_b_aimed_shot();
      cedar_snd_req_114();
      cedar_cpu.a1 = s;
      return;
  }
}

void HandInit(uint32_t s) {
  if (cs::Sub(s) < 2 || cs::Sub(s) > 3) {
    cs::SetSub(s, cs::Sub(s) + 2u);
    SegmentCommon(s, 4, 'A');
    wr8(s + kObjHits, 3);
    wr8(s + kSeenHits, 3);
    wr8(s + kObjHitBox, 143);
    wr8(s + kCanBeHit, 0);
    wr8(s + kSegReach, 0);
    wr8(s + kSegFullReach, 44);
    wr8(s + kLastTurn, 1);
    wr16(s + kSegHistAt, 0);
    LoadFrames(s, ad::cedar_arm_hand_frames);
    return;
  }
  if (rd8(Ctrl(s) + kCtrlStart) == 0) return;
  cs::SetState(s, 2);
  cs::SetSub(s, 0);
  AtController(s);
}

void HandMove(uint32_t s) {
  const uint32_t c = Ctrl(s);
  switch (cs::Sub(s)) {
    case 0:
      cs::SetSub(s, 2);
      wr8(s + kSegTimer, 60);
      wr8(s + kSegDrawn, 1);
      cedar_snd_req_113();
      return;
    case 2: {
      if (cs::CountDown(s + kSegTimer)) {
        cs::SetSub(s, 4);
        wr8(s + kCanBeHit, 1);
        const uint8_t aim = AimAtPlayer(s);
        wr8(s + kSegDir, aim);
        wr8(c + kCtrlAim, aim);
        HistFill(s);
      }
      return Tick(s);
    }
    case 4:
      Tick(s);
      wr8(s + kSegReach, rd8(s + kSegReach) + 4u);
      if (rd8(s + kSegReach) > rd8(s + kSegFullReach)) {
        cs::SetSub(s, 6);
        wr8(s + kSegReach, rd8(s + kSegFullReach));
        wr8(c + kCtrlTurn, rd8(c + kCtrlTurn) + 2u);  // link 1's turn
      }
      return Reach(s);
    case 6:
      Aiming(s);
      return Fire(s);
    default:
      return;
  }
}

void HandRun(uint32_t s) {
  CedarCpuState& r = cedar_cpu;
  const uint32_t d7 = r.d7;
  HandMove(s);
  HistPush(s);
  wr8(s + kObjFlags, cs::X(s) < cs::PlayerCopyX() ? 160 : 96);
  if (!cs::Beat(d7 & 0xff, 3) || rd8(s + kObjVisible) == 0 || rd8(s + kCanBeHit) == 0) return;
  r.a1 = s;
  cedar_obj_damage_by_shots();
  r.a1 = s;
  if (rd8(s + kObjHits) == rd8(s + kSeenHits)) {
    cedar_obj_touch_player();
    r.a1 = s;
    return;
  }
  wr8(s + kSeenHits, rd8(s + kObjHits));
  if (rd8(s + kObjHits) != 0) return cedar_snd_req_103();
  cs::SetState(s, 4);
  cs::SetSub(s, 0);
  wr8(Ctrl(s) + kCtrlHandAlive, 0);
}

void HandDying(uint32_t s) {
  if (!Dying(s) || !cs::CountDown(s + kSegTimer)) return;
  cs::SetState(s, 6);
  cs::SetState(Ctrl(s), 6);
  cedar_enemy::AwardKill(8);
}

}  // namespace

void cedar_arm_root_step() {
  const uint32_t s = cedar_cpu.a1;
  switch (cs::State(s) >> 1) {
    case 0: return RootWait(s);
    case 1: return RootRun(s);
    case 2:
    case 3: return RootEnd(s);
    default: return;
  }
}

void cedar_arm_hand_step() {
  const uint32_t s = cedar_cpu.a1;
  switch (cs::State(s) >> 1) {
    case 0: return HandInit(s);
    case 1: return HandRun(s);
    case 2: return HandDying(s);
    default: return;
  }
}
