// The knock-out: the player flies backwards off whatever it rides,
// bounces, lies, blinks for its last ticks and comes back by a drop-in
// while a life is left, else leaves play for the panel's continue.
#include "titles/birch/players/character.h"
#include "translate68k/runtime/instr.h"

namespace birch::chr {

using namespace birch::obj;

namespace {

// Both KnockoutStart and substate 0 come through here. It cuts the link to the ride on the
// player's side, sets the flight's speeds and leaves substate 2, so the next Knockout call starts
// the fall.
void Step0(const Pl& x) {
  const uint32_t p = x.p;
  wr8(p + kSubstate, 2);
  wr8(p + kStatus, 3);
  // The ride is told before the link is cleared below, as its address comes from that link. A ride
  // state of 3 or more is left to run on.
  if (rd8(p + kCarrier) != 0 && rd16(p + kRideLink) != 0) {
    const uint32_t r = BirchHandleAddr(rd16(p + kRideLink));
    wr8(r + kVariant, 0);
    if (rd8(r + kRideState) < 3) {
      wr8(r + kRideState, 4);
      wr8(r + kRideStep, 0);
      wr8(r + kStep, 0);
    }
  }
  wr8(p + kCarrier, 0);
  wr16(p + kRideLink, 0);
  wr8(p + kExtraDraw, 1);
  if (rd8(BirchA5() + kBanner) == 0) {
    cpu.a0 = p;
    birch_hud_clear_panel();
  }
  birch_sound(38);
  wr32(p + kVy, uint32_t(Fx(4, 0x8000)));
  wr32(p + kGravity, uint32_t(Fx(-1, 0xD800)));
  // Nonzero facing flies toward larger X and zero toward smaller X, so the body goes backwards.
  wr32(p + kVx, uint32_t(rd8(p + kFacing) != 0 ? Fx(1, 0x8000) : Fx(-2, 0x8000)));
  SelectAnim(x, kAnimKnockOut);
  Show(p);
}

// Packed decimal minus one: 0x10 becomes 0x09. The flags are cleared first because sbcd also
// subtracts the extend bit.
uint8_t BcdDown(uint8_t v) {
  const uint8_t one = 1;
  ccr_set(0);
  sbcd(&one, &v);
  return v;
}

void LastTicks(uint32_t p) {
  const uint32_t t = (rd8(p + kTimer) - 1) & 0xFF;
  wr8(p + kTimer, t);
  if (t != 0) {
    // Bit 1 of the counter hides the player for two counts out of every four. The timer above has
    // already run, so hidden passes count too.
    if (rd8(BirchA5() + kGameFrameCounter) & 2) return;
    wr16(p + kAttribute, (rd16(p + kAttribute) & ~0x1Fu) | (rd8(p + pl::kBodyPalette) & 31));
    cpu.a0 = p;
    birch_bg_collide();
    cpu.a0 = p;
    birch_obj_link_display3();
    return;
  }
  wr16(p + kStatus, 2);
  wr16(p + kStep, 0);
  if (rd8(p + kLives) != 0) {
    // The test for zero above keeps the decimal count from wrapping to 99.
    wr8(p + kLives, BcdDown(uint8_t(rd8(p + kLives))));
    wr8(p + kTopState, 0);
    wr8(p + kSubstate, 2);
    birch_play_clock_min2();
    return;
  }
  wr8(p + kTopState, 6);
  wr8(p + kSubstate, 0);
  wr8(p + kStep2, 0);
  wr8(p + kPanelState, 6);
  wr8(p + kPanelStep, 0);
  for (uint32_t at : {kHitTaken, kInReaction, kReaction, kByte235}) wr8(p + at, 0);
}

}  // namespace

void KnockoutStart(const Pl& x) {
  wr8(x.p + kTopState, 4);
  Step0(x);
}

// Substates run 2 (flight), 4 (bounce), 6 (lying), 8 (LastTicks, by the default case).
void Knockout(const Pl& x) {
  const uint32_t p = x.p;
  switch (rd8(p + kSubstate)) {
    case 0: return Step0(x);
    case 2: {
      const uint32_t stop = rd8(p + kHitEffect);
      // While the hit effect counts down, the body hangs still: neither Fall nor the animation
      // runs.
      if (stop != 0) {
        wr8(p + kHitEffect, stop - 1);
        return Show(p);
      }
      if (Fall(p)) return TickShow(p);
      wr8(p + kSubstate, 4);
      wr32(p + kVy, uint32_t(Fx(2)));
      wr32(p + kGravity, uint32_t(Fx(-1, 0xD800)));
      birch_sound(94);
      SelectAnim(x, kAnimKnockOutBounce);
      return Show(p);
    }
    case 4:
      if (Fall(p)) return TickShow(p);
      wr8(p + kSubstate, 6);
      wr8(p + kExtraDraw, 0);
      birch_sound(94);
      SelectAnim(x, kAnimKnockOutLying);
      return Show(p);
    case 6:
      if (!ActionEnds(p)) return TickShow(p);
      wr8(p + kSubstate, 8);
      wr8(p + kTimer, 20);
      return Show(p);
    default: return LastTicks(p);
  }
}

}  // namespace birch::chr

void birch_player_knockout_c0() { birch::chr::KnockoutStart({cpu.a0, BirchCharData[0]}); }
void birch_player_knockout_c1() { birch::chr::KnockoutStart({cpu.a0, BirchCharData[1]}); }
void birch_player_knockout_c2() { birch::chr::KnockoutStart({cpu.a0, BirchCharData[2]}); }
