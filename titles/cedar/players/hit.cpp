// The player's hit sequence and the stage-clear start (players/states.h).
#include "titles/cedar/data/hero_frames.h"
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

// Knocks the player back when he is hit, lets him blink, and leads him from the end item into the
// stage clear. After cedar_player_hit_start he flies until he lands, then blinks while moving as
// usual, and cedar_player_control gets the hook back. The end item undoes a morph, lets a fall
// finish and stands him up, then goes to the clear walk or to a plain wait ending in
// cedar_player_clear_done. Each stage hands over by replacing kWrPlayerHook, and kWrBlinkSave
// holds his sprite words while he is hidden.
uint32_t cedar_player_hit_list = Addr(cedar_hero_hit_list.data());
uint32_t cedar_player_frame_sets = Addr(cedar_hero_frame_sets.data());

namespace {

using namespace plr;

void Attr(bool mirrored) {
  const uint32_t a = P() + kPlrAttr;
  wr16(a, mirrored ? rd16(a) | 0x20u : rd16(a) & ~0x20u);
}

// The spread's frame count and mode 4's refire wait, as the control
// counts them.
void CountShotWords() {
  if (rd8(Wram(kWrSpreadOn)) != 0) wr8(Wram(kWrSpreadFrames), rd8(Wram(kWrSpreadFrames)) + 1u);
  if (const uint32_t refire = Wram(kWrShotM4Refire); rd8(refire) != 0) wr8(refire, rd8(refire) - 1u);
}

// The player's words +10 and +12 kept while he is hidden.
void Save() {
  wr16(Wram(kWrBlinkSave), rd16(P() + kPlrSpriteBase));
  wr16(Wram(kWrBlinkSave + 2), rd16(P() + kPlrAttr));
}
void Show() {
  wr16(P() + kPlrSpriteBase, rd16(Wram(kWrBlinkSave)));
  wr16(P() + kPlrAttr, rd16(Wram(kWrBlinkSave + 2)));
}

// Standing from the frame set's first list.
void StandFrames(uint8_t motion) {
  SetB(kPlrMotion, motion);
  Posture(kPostureWalk);
  // a2 must hold the base of his frame set when this is called, as the list pointer is taken
  // straight from it.
  wr32(P() + kPlrFrames, cedar_cpu.a2);
  SetB(kPlrFrameNo, 0);
  cedar_player_load_frame();
}

}  // namespace

void cedar_player_hit_start() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t p = P();
  c.d0 = 0;
  wr16(Wram(kWrPlayerInput), 0);
  wr8(Wram(kWrSpreadFrames), 0);
  wr8(Wram(kWrPlayerHidden), 0);
  SetW(kPlrSpeedX, kKnockSpeedX);
  SetW(kPlrSpeedY, kKnockSpeedY);
  SetW(kPlrAccelY, kKnockGravity);
  SetW(kPlrAccelX, kKnockDrift);
  wr32(p + kPlrFrames, cedar_player_hit_list);
  SetB(kPlrFrameNo, 0);
  // Knocked away from the side he faces, still facing it.
  if (B(kPlrMotion) & 0x40) {
    // 0x40 is facing -x, so he flies towards +x with the speeds as set above. The mirror bit
    // follows the load, so it stands whatever the load writes.
    SetB(kPlrMotion, 0x84);
    wr32(p + kPlrContact, cedar_routine_addr(cedar_player_air_right));
    cedar_player_load_frame();
    Attr(true);
  } else {
    SetB(kPlrMotion, 0x44);
    wr32(p + kPlrContact, cedar_routine_addr(cedar_player_air_left));
    cedar_player_load_frame();
    Attr(false);
    // The knock's values are for +x, so this side needs speed and drift negated.
    SetW(kPlrSpeedX, -kKnockSpeedX);
    SetW(kPlrAccelX, -kKnockDrift);
  }
  // The hit bit 4 must already be set and is kept: with the 1 added here it makes the 5 that
  // cedar_player_hit_air tests for.
  SetB(kPlrState, B(kPlrState) | 1u);
  cedar_obj_layer_update();
  c.a1 = p;
  cedar_player_apply_motion();
  cedar_player_contact_step();
  cedar_player_set_hook(kWrPlayerHook, cedar_player_hit_air);
  cedar_player_set_hook(kWrInputHook, cedar_player_move);
  cedar_armour_burst();
  c.a1 = p;
  wr8(Wram(kWrStatusEffectOn), 0);
  cedar_status_draw_both();
  cedar_status_update();
  c.a1 = p;
  SetB(kPlrForm, 1);
  SetB(kPlrPhase, 1);
  cedar_snd_req_69_pattern();
  c.a1 = p;
}

// Stays in the air step while the airborne bit 1 and the hit bit 4 are both set. Once he is down
// it clears the hit, turns 0x84 into 0x44 or the reverse, and runs the movement in this frame with
// the input still zero.
void cedar_player_hit_air() {
  wr16(Wram(kWrPlayerInput), 0);
  if ((B(kPlrState) & 5) == 5) return cedar_player_air_step();
  SetB(kPlrState, B(kPlrState) & ~4u);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_hit_land);
  // His facing before the knock comes back.
  SetB(kPlrMotion, (B(kPlrMotion) & 0x40) ? 0x84 : 0x44);
  cedar_player_run_hook(kWrInputHook);
}

void cedar_player_hit_land() {
  // Two calls of the blink take this to 1 and 0 with him hidden, and the third shows him.
  wr8(Wram(kWrBlinkPhase), 2);
  Save();
  SetW(kPlrSpriteBase, 0);
  SetW(kPlrAttr, 32);
  wr16(Wram(kWrBlinkTimer), kHitBlinkFrames);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_hit_blink);
  cedar_player_hit_blink();
}

// Shown one frame in three while he moves on as ever.
void cedar_player_hit_blink() {
  CountShotWords();
  const uint32_t timer = Wram(kWrBlinkTimer), phase = Wram(kWrBlinkPhase);
  if (rd16(timer) == 0) {
    // A value of 1 is left standing; another one, such as 255, goes back to 0.
    if (rd8(Wram(kWrUntouchable)) != 1) wr8(Wram(kWrUntouchable), 0);
    cedar_player_set_hook(kWrPlayerHook, cedar_player_control);
    return cedar_player_run_hook(kWrInputHook);
  }
  wr8(timer, rd8(timer) - 1u);
  const bool shown = rd16(P() + kPlrSpriteBase) != 0;
  if (rd8(phase) != 0) {
    wr8(phase, rd8(phase) - 1u);
    // Saved afresh each time, because the movement may have loaded another frame since the last
    // save.
    if (shown) {
      Save();
      SetW(kPlrSpriteBase, 0);
      SetW(kPlrAttr, rd16(P() + kPlrAttr) & 0x20);
    }
  } else {
    wr8(phase, 2);
    // A sprite word that isn't zero here was loaded while he was hidden and is newer than the
    // saved one, so it is kept instead of being overwritten.
    shown ? Save() : Show();
  }
  cedar_player_run_hook(kWrInputHook);
}

void cedar_player_end_item() {
  CedarCpuState& c = cedar_cpu;
  // Comes before the branch below, so the fall and the stand both work with his own shape and
  // height.
  if (B(kPlrForm) & 4) cedar_player_morph_unshape();
  c.d0 = 0;
  for (uint32_t at : {uint32_t(kWrStatusEffectWork), uint32_t(kWrAuraReq), uint32_t(kWrAuraFull),
                      uint32_t(kWrPlayerHidden)}) {
    wr8(Wram(at), 0);
  }
  if (B(kPlrState) & 1) {
    cedar_player_set_hook(kWrPlayerHook, cedar_player_end_item_fall);
    return cedar_player_end_item_fall();
  }
  cedar_player_end_item_stand();
}

void cedar_player_end_item_fall() {
  cedar_player_air_step();
  cedar_player_contact_step();
  // Only the hook changes here, so the landed step comes with the next call.
  if (!(B(kPlrState) & 1)) cedar_player_set_hook(kWrPlayerHook, cedar_player_end_item_landed);
}

void cedar_player_end_item_landed() {
  cedar_player_set_hook(kWrPlayerHook, cedar_player_end_item_stand);
  StandFrames(0x81);
}

void cedar_player_end_item_stand() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t p = P();
  SetB(kPlrFrameNo, 0);
  SetB(kPlrMotion, 0x81);
  // The byte is taken as signed, so 0xff counts as -1 and is raised to 2 as well.
  if (int8_t(B(kPlrPhase)) < 2) {
    SetB(kPlrPhase, 2);
    SetB(kPlrForm, 1);
    SetB(kPlrTimer, 1);
    c.a2 = cedar_player_frame_sets;
  }
  wr8(Wram(kWrStageEndSeen), 255);
  StandFrames((B(kPlrMotion) & 0xc0u) | 1u);
  wr8(Wram(kWrStatusItemFlag), 0);
  cedar_status_item_end();
  c.a1 = p;
  // Stage 7 ends after a wait without the clear walk, but in mode 6 with
  // +59 set.
  const bool walk = B(kPlrStage) != kEndWaitStage || (B(59) != 0 && B(kPlrMode) == 6);
  // cedar_player_clear_start sets kWrUntouchable itself; the wait below has to do it on its own.
  if (walk) return cedar_player_clear_start();
  wr8(Wram(kWrUntouchable), 255);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_end_item_wait);
  wr16(Wram(kWrEndItemWait), kEndItemWaitFrames);
  cedar_player_end_item_wait();
}

void cedar_player_end_item_wait() {
  const uint32_t wait = Wram(kWrEndItemWait);
  // A wait of 2 returns twice and the third call ends the stage.
  if (rd16(wait) != 0) return wr16(wait, rd16(wait) - 1u);
  cedar_player_clear_done();
}

}  // namespace cedar_players
