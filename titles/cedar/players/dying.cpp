// The player's dying, pit, sinking and stage-clear walk (players/states.h).
#include "titles/cedar/data/hero_frames.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/probes.h"
#include "titles/cedar/players/contact.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/record_access.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cedar_players {

// Carries the player through his deaths and the stage clear, one step for each call of the hook in
// kWrPlayerHook: a start routine sets up his record and installs the routine that goes on from
// there. The throw and the hops meet in cedar_player_dying_setup and play out in
// cedar_player_dying_run, while the pit and the sinking count on kWrBlinkTimer. The stage clear
// goes from wait to pose to walk on kWrEndItemWait and ends by raising kWrStageEnd. The record is
// found through cedar_cpu.a1, so a1 is put back after calls that may change it.
uint32_t cedar_player_dying_list = Addr(cedar_hero_dying_list.data());
uint32_t cedar_player_clear_poses[2] = {Addr(cedar_hero_clear_pose[0].data()), Addr(cedar_hero_clear_pose[1].data())};

namespace {

using namespace plr;

void NoInput() { wr16(Wram(kWrPlayerInput), 0); }

// The status effect off and the display redrawn.
void StatusOff() {
  const uint32_t p = P();
  wr8(Wram(kWrStatusEffectOn), 0);
  cedar_status_draw_both();
  cedar_status_update();
  cedar_cpu.a1 = p;
}

void DeathCue() {
  const uint32_t p = P();
  cedar_snd_req_8_pattern();
  cedar_cpu.a1 = p;
}

// The dying frame, mirrored while he faces +x (thrown that way from
// facing -x, he still looks back).
void LoadDying() {
  cedar_player_load_frame();
  const uint32_t a = P() + kPlrAttr;
  wr16(a, (B(kPlrMotion) & 0x80) ? rd16(a) | 0x20u : rd16(a) & ~0x20u);
}

// A countdown word at work RAM `at`: true while it ran.
bool WordCountDown(uint32_t at) {
  // A count of 2 gives true, true, then false; at zero the word stays there and doesn't wrap.
  const uint32_t w = Wram(at);
  if (rd16(w) == 0) return false;
  wr16(w, rd16(w) - 1u);
  return true;
}

// The start of a hop to death: the speeds y and gravity, x 0.
void Die(int16_t speed_y, int16_t gravity) {
  SetB(kPlrState, 8);
  for (uint32_t f : {kPlrTimer, kPlrForm, kPlrPhase}) SetB(f, 0);
  // The two facing bits are swapped because the setup turns him round again: 0x81 becomes 0x41
  // here, the setup finds 0x40 and writes 0x84, so in a hop he keeps his facing.
  SetB(kPlrMotion, B(kPlrMotion) ^ 0xc0u);
  StatusOff();
  wr8(Wram(kWrUntouchable), 255);
  NoInput();
  SetW(kPlrSpeedY, speed_y);
  SetW(kPlrAccelY, gravity);
  SetW(kPlrSpeedX, 0);
  cedar_player_dying_setup();
}

}  // namespace

void cedar_player_dying_start() {
  NoInput();
  SetW(kPlrSpeedX, cedar_player_death_speeds.speed_x);
  SetW(kPlrSpeedY, cedar_player_death_speeds.speed_y);
  SetW(kPlrAccelY, cedar_player_death_speeds.gravity);
  SetW(kPlrAccelX, cedar_player_death_speeds.drift);
  cedar_player_dying_setup();
}

void cedar_player_die() { Die(1024, -56); }
void cedar_player_die_soft() { Die(256, -40); }

void cedar_player_dying_setup() {
  const uint32_t p = P();
  cedar_pause_pad = 255;
  wr32(p + kPlrFrames, cedar_player_dying_list);
  SetB(kPlrFrameNo, 0);
  const uint32_t attr = p + kPlrAttr;
  if (B(kPlrMotion) & 0x40) {
    SetB(kPlrMotion, 0x84);
    wr32(p + kPlrContact, cedar_routine_addr(cedar_player_air_right));
    cedar_player_load_frame();
    // Written after the load, so the mirror bit stands whatever the load puts in the word.
    wr16(attr, rd16(attr) | 0x20u);
  } else {
    SetB(kPlrMotion, 0x44);
    wr32(p + kPlrContact, cedar_routine_addr(cedar_player_air_left));
    cedar_player_load_frame();
    wr16(attr, rd16(attr) & ~0x20u);
    // The speeds are given for a throw towards +x, so this side takes them negated.
    SetW(kPlrSpeedX, -int16_t(rd16(p + kPlrSpeedX)));
    SetW(kPlrAccelX, -int16_t(rd16(p + kPlrAccelX)));
  }
  SetB(kPlrState, 9);
  cedar_obj_layer_update();
  cedar_cpu.a1 = p;
  cedar_player_apply_motion();
  cedar_player_contact_step();
  cedar_player_set_hook(kWrPlayerHook, cedar_player_dying_run);
  DeathCue();
}

void cedar_player_dying_run() {
  NoInput();
  // Dying is 8 and airborne 1. Read before the air step below, so a landing in this call counts
  // from the next one.
  const bool air = (B(kPlrState) & 9) == 9;
  if (B(kPlrFrameTag) != 0) {
    SetB(kPlrFrameTag, B(kPlrFrameTag) - 1u);
  } else if (air) {
    // In the air the list holds at kDyingAirLast; the frames after it wait for the ground.
    if (B(kPlrFrameNo) < kDyingAirLast) SetB(kPlrFrameNo, B(kPlrFrameNo) + 1u);
    LoadDying();
  } else if (B(kPlrFrameNo) >= kDyingLast) {
    SetB(kPlrFrameNo, kDyingLast);
    wr8(Wram(kWrLifeLost), 255);
  } else {
    SetB(kPlrFrameNo, B(kPlrFrameNo) + 1u);
    LoadDying();
  }
  if (air) cedar_player_air_step();
}

void cedar_player_pit_fall() {
  cedar_pause_pad = 255;
  StatusOff();
  SetB(kPlrTimer, 0);
  SetB(kPlrForm, 1);
  SetB(kPlrPhase, 1);
  // Tested before the state is overwritten, so a fall into the pit while already dying doesn't
  // start the cue again.
  if (!(B(kPlrState) & 8)) DeathCue();
  SetB(kPlrState, 8);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_pit_wait);
  wr16(Wram(kWrBlinkTimer), kPitFrames);
}

void cedar_player_pit_wait() {
  if (!WordCountDown(kWrBlinkTimer)) wr8(Wram(kWrLifeLost), 255);
}

void cedar_player_sink_start() {
  cedar_pause_pad = 255;
  SetW(kPlrSpeedY, kSinkSpeed);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_sink);
  wr16(Wram(kWrBlinkTimer), kSinkFrames);
  SetW(kPlrSpeedX, 0);
  DeathCue();
}

// What follows the sinking is the stage routine's that started it.
void cedar_player_sink() {
  // With the timer tested before the motion, he moves on kSinkFrames calls and then stays put.
  if (rd16(Wram(kWrBlinkTimer)) == 0) return;
  cedar_player_apply_motion();
  WordCountDown(kWrBlinkTimer);
}

void cedar_player_clear_start() {
  wr8(Wram(kWrUntouchable), 255);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_clear_wait);
  cedar_player_clear_wait();
}

void cedar_player_clear_wait() {
  const uint32_t p = P(), a2 = cedar_cpu.a2;
  cedar_stage_events();
  cedar_cpu.a1 = p;
  cedar_cpu.a2 = a2;
  // The low word of d0 is the answer of cedar_stage_events; while it is zero the hook stays here
  // and asks again on the next call.
  if ((cedar_cpu.d0 & 0xffff) == 0) return;
  wr16(Wram(kWrEndItemWait), kClearPoseFrames);
  wr32(p + kPlrFrames, cedar_player_clear_poses[B(kPlrPhase) == 3 ? 1 : 0]);
  SetB(kPlrFrameNo, 0);
  cedar_player_load_frame();
  cedar_player_set_hook(kWrPlayerHook, cedar_player_clear_pose);
  cedar_player_clear_pose();
}

void cedar_player_clear_pose() {
  // The first count falls in the call that set the pose, and the walk likewise starts in the call
  // that finds the count at zero.
  if (WordCountDown(kWrEndItemWait)) return;
  wr16(Wram(kWrEndItemWait), kClearWalkFrames);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_clear_walk);
  cedar_player_clear_walk();
}

void cedar_player_clear_walk() {
  if (WordCountDown(kWrEndItemWait)) return cedar_player_auto_right();
  cedar_player_clear_done();
}

void cedar_player_clear_done() {
  wr8(Wram(kWrStageEnd), 255);
  cedar_input_hands_off();
}

}  // namespace cedar_players
