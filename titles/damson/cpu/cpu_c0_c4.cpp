// The computer modules of characters 0 and 4: one design built twice over
// a description of each (the projectile entry its init installs, its
// character's fighter routines); the kind-3 throw branches on the
// character number (0 the ground throw, 4 with a kick the leaping one).
#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

// Plays the attacks of two computer characters as step machines: a call takes the current work
// record, reads its special number or attack kind and advances the step kept in routine2, with
// routine3 counting inside the leaping throw. AttackRun deals with the hit pause and the throw
// conversion, then passes control to SpecialRun, the shared normals or Throw. Both routines are
// templates over a CpuModule, so the characters share this code and differ by what kModule0 and
// kModule4 hold. The init functions install a module first and its tables after it.
PlayerWork& Me() { return *AsPlayer(cur_work()); }

constexpr CpuChainRecord kChain[8] = {
    {41, 32, 4, 5, 2, -1, 2, 0}, {25, 32, 0, 1, 2, 2, 0, 0}, {25, 32, 4, 5, 0, -1, 2, 1}, {25, 32, 2, 2, 0, -1, 1, 1},
    {0, 35, 2, 2, 0, 0, 2, 1},   {0, 35, 2, 2, 0, 0, 1, 1},  {0, 35, 2, 2, 1, 1, 1, 0},  {0, 35, 0, 1, 1, 1, 0, 0},
};
constexpr CpuChainForm kChainForm = {kChain, 8, false, true};
const int16_t (&kPunchThresholds)[3] = kCpuC04PunchThresholds;
const int16_t (&kKickThresholds)[3] = kCpuC04KickThresholds;
constexpr int32_t kThrowDamage = 13;
// The rise is 16 times the gravity (0x20000 / 0x2000), so changing one of the two changes how long
// the leap climbs.
constexpr int32_t kLeapSpeedX = 0x48000, kLeapSpeedY = 0x20000, kLeapGravity = -0x2000;

// The first letter of the text picks the flag: 's' for the special number, anything else for the
// attack kind. Each flag is shared by both sides and both characters, so a later bad value of the
// same sort goes unprinted.
void Report(const char* what, unsigned value) {
  static bool reported[2] = {};
  bool& r = reported[what[0] == 's' ? 0 : 1];
  if (!r) FaultPrint("side %d: %s %u is outside its table; the move ends\n", int(Me().side), what, value);
  r = true;
}

// ---- Throws ----
// Turned round at the throw's end, facing_to_opp the same.
void TurnRound(PlayerWork& p) {
  p.work.facing ^= 1;
  // Copied after the flip, so a facing of 0 leaves both fields at 1.
  p.facing_to_opp = p.work.facing;
}
constexpr CpuQuickThrow kGroundThrow = {0, kThrowDamage, TurnRound};

void GroundThrowStep(PlayerWork&) { cpu_throw_quick(kGroundThrow); }

// Waits for the opening mark to go, flies until the next mark applies the hit, then falls with the
// frame held until the landing, and leaves the ending to the quick throw.
void LeapStep(PlayerWork& p, const CpuFighterMoves& m) {
  switch (p.work.routine3) {
    case 0:
      if ((p.work.frame_attr & 0xFF) == 0) p.work.routine3 = 1;
      anim_step();
      return;
    case 1:
      if (m.accum_add() < 0) plr_land_check();
      if ((p.work.frame_attr & 0xFF) != 0) {
        // Runs once, because routine3 moves on in the same call; step 2 has no anim_step, so this
        // frame stays up until the ground is reached.
        plr_hit_apply_set(0, p.work.facing ^ 1, kThrowDamage);
        p.work.routine3 = 2;
      } else {
        anim_step();
      }
      return;
    case 2:
      if (m.accum_add() < 0 && plr_land_check() != 0) {
        p.work.routine3 = 3;
        round_once_banner();
      }
      return;
    default: cpu_throw_quick(kGroundThrow); return;  // the turn at the last frame
  }
}

void Throw(PlayerWork& p, const CpuFighterMoves& m) {
  // Worked out again on each call, so character and attack_is_kick must not change while a throw
  // is running.
  const bool leap = p.character == 4 && p.attack_is_kick != 0;
  if (p.work.routine2 == 0) {
    if (leap) {
      C0Area& a = c0_area(p);
      a.c0_vx = p.work.facing != 0 ? -kLeapSpeedX : kLeapSpeedX;
      a.c0_vy = kLeapSpeedY;
      a.c0_ay = kLeapGravity;
    }
    snd_request(&p.work, 71, p.side);
    anim_set(42, p.move_sequence);
    p.work.routine2 = 1;
    return;
  }
  if (leap) LeapStep(p, m);
  else GroundThrowStep(p);
}

// ---- Specials ----
template <const CpuModule& M>
void SpecialRun(int32_t, int32_t, WorkRecord*);

// Gives the chain a plain function without arguments to call back; the template above is declared
// early because the two routines refer to each other.
template <const CpuModule& M>
void SpecialAgain() {
  SpecialRun<M>(0, 1, cur_work());
}

template <const CpuModule& M>
void SpecialRun(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  const CpuFighterMoves& m = *M.moves;
  // Read once before a move routine is called, so the tests below go by the step this call began
  // with.
  const uint8_t step = p.work.routine2;
  switch (p.attack_is_kick) {
    case 0:
      if (step == 0) return m.move38_start();
      if (step == 1) return m.shot_spawn();
      if (m.hold_tick() == 0) plr_to_neutral();
      return;
    case 1:
      // The rush is entered on the ground or, with the air mark, in the air.
      if (step == 0) {
        c0_area(p).c0_air_rush = p.air_special_mark != 0 ? 1 : 0;
        return m.rush_move();
      }
      if (step == 1) return m.substate_run2();
      return plr_to_neutral();
    case 2:
      if (step == 0) return m.lunge_move();
      if (step == 1) return m.substate_run();
      return plr_to_neutral();
    case 3: return cpu_chain_special(kChainForm, SpecialAgain<M>);
    default:
      Report("special number", p.attack_is_kick);
      cpu_attack_end();
      return;
  }
}

template <const CpuModule& M>
void AttackRun(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (cpu_module_hit_pause(p)) return;
  // Comes before special_flag and posture are read, so whatever it changes in them counts in this
  // same call.
  cpu_throw_conversion(p, true);
  if (p.special_flag != 0) return SpecialRun<M>(0, 1, &p.work);
  switch (p.posture) {
    case 0: return cpu_normal_standing(kPunchThresholds, kKickThresholds);
    case 1: return cpu_normal_crouching();
    case 2: return;
    case 3: return Throw(p, *M.moves);
    default:
      Report("attack kind", p.posture);
      cpu_attack_end();
      return;
  }
}

// The standing kick's start (slots 19 and 20, which nothing reads).
void KickStart() {
  PlayerWork& p = Me();
  p.attack_is_kick = 1;
  p.work.routine2 = 0;
  cpu_normal_standing(kPunchThresholds, kKickThresholds);
}

// Declared ahead of their definitions because the initialisers name SpecialRun and AttackRun with
// these very objects as template arguments.
extern const CpuModule kModule0, kModule4;
const CpuModule kModule0 = {0,
                            cpu_c0_init,
                            SpecialRun<kModule0>,
                            AttackRun<kModule0>,
                            cpu_jump_attack_start,
                            KickStart,
                            &kFighterMoves0,
                            0,
                            0};
// Character 4's projectile goes in entry 5 (its spawn names that routine).
const CpuModule kModule4 = {4,
                            cpu_c4_init,
                            SpecialRun<kModule4>,
                            AttackRun<kModule4>,
                            cpu_jump_attack_start,
                            KickStart,
                            &kFighterMoves4,
                            5,
                            4};

}  // namespace

// Defined outside the unnamed namespace; the two references near the top are bound to these same
// arrays.
const int16_t kCpuC04PunchThresholds[3] = {25, 31, 41}, kCpuC04KickThresholds[3] = {0, 0, 40};

// The modules take DAMSON's animation and shot tables of their character.
void cpu_c0_init() {
  cpu_module_init(kModule0);
  fgt_c0_cpu_tables_set(0);
}
void cpu_c4_init() {
  cpu_module_init(kModule4);
  fgt_c0_cpu_tables_set(4);
}
