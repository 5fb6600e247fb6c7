// Mode 0: an unseen emitter 288 pixels above the player sends down a
// column of six pieces, then a centre piece at the player, then eight
// pairs spreading out to both sides, 48 pixels apart; it holds the player
// in its two poses until it ends. While it runs its flag (+0xd120) stops
// the stage's platforms and steps that read it.
#include "titles/cedar/data/player_data.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cp = cedar_players;

namespace {

// kLeft counts the pieces or pairs still to send; kLife is used by the pieces alone. The emitter
// keeps the x of the left-hand front in the word at kLeftX, while its own x serves as the
// right-hand front.
constexpr uint32_t kState = 72, kSub = 73, kLeft = 74, kPhase = 75, kLife = 76, kLeftX = 20, kAttribute = 37;

void SetActionRoutine(CedarRoutine r) { wr32(cedar_wram(kWrModeRoutine), cedar_routine_addr(r)); }

// Goes up in NewPiece and down in cedar_m0_piece_end, so a piece that finds it at 1 on ending
// knows it is the last.
void Pieces(int by) { cp::Set8(kWrM0Pieces, uint32_t(cp::W8(kWrM0Pieces) + by)); }

void NextPhase(uint32_t e) { wr8(e + kPhase, rd8(e + kPhase) >= 2 ? 0 : rd8(e + kPhase) + 1u); }

// What every piece takes.
void NewPiece(uint32_t f, char kind, uint8_t variant) {
  cp::OwnRoutine(f, cedar_m0_piece);
  wr8(f + kObjType, 9);
  Pieces(1);
  wr8(f + kObjKind, uint8_t(kind));
  wr8(f + kObjFlags, 96);
  wr8(f + kState, 0);
  wr8(f + kSub, 0);
  wr8(f + kObjVariant, variant);
}

// A column or pair piece takes the emitter's serial and phase.
void FromEmitter(uint32_t f, uint32_t e) {
  // This has to come before NextPhase, so that the piece gets the phase that was current when it
  // was made.
  wr8(f + 39, rd8(e + 39));
  wr8(f + kLeft, rd8(e + kLeft));
  wr8(f + kPhase, rd8(e + kPhase));
}

}  // namespace

// The flag goes up only with the emitter: without one nothing would end
// it, and the platforms reading it would stay frozen.
void cedar_m0_start() {
  const uint32_t p = cedar_cpu.a1;
  const uint32_t e = cp::TakeF();
  if (e == 0) {
    cp::EndUntaken();
    return;
  }
  cp::Set8(kWrHold, 1);
  cp::OwnRoutine(e, cedar_m0_emitter);
  wr8(e + kObjType, 0);
  wr8(e + kObjKind, 'B');
  wr8(e + kObjFlags, 96);
  wr8(e + kState, 0);
  wr8(e + kSub, 0);
  cp::SetX(e, cp::X(p));
  cp::SetY(e, cp::Y(p));
}

// The states run 0 (set-up), 2 (sending), 4 (flag down) and 6 (release and free). Within state 2
// the sub-state is 0 for the column, 2 for the pause, 4 for the pairs and 6 for a last wait. a1
// holds the emitter on entry.
void cedar_m0_emitter() {
  const uint32_t e = cedar_cpu.a1, p = cp::Player();
  switch (rd8(e + kState)) {
    case 0:
      cp::BankRequest(2);
      cedar_m0_column_flag = 1;
      wr8(e + kState, 2);
      wr32(e + kObjFrames, Addr(cp::cedar_m0_sprites));
      wr32(e + kObjScript, Addr(cp::cedar_m0_hold_script));
      wr16(e + kObjRoutineOffset, 0);
      // Heights grow upward. From 288 above, steps of 48 put the six pieces at 288, 240, 192, 144,
      // 96 and 48, and leave the emitter level with where it started.
      cp::SetY(e, cp::Y(e) + cp::kM0Height);
      wr8(e + kObjCountdown, 1);
      wr8(e + kLeft, cp::kM0Column);
      wr8(e + kPhase, 0);
      cedar_snd_req_63_rumble();
      return;
    case 2:
      switch (rd8(e + kSub)) {
        case 0:
          if (rd8(e + kLeft) != 0) {
            if (cp::CountDown(e + kObjCountdown)) {
              wr8(e + kObjCountdown, cp::kM0Every);
              cedar_cpu.a1 = e;
              cedar_m0_column_emit();
            }
            return;
          }
          wr8(e + kSub, 2);
          wr8(e + kObjCountdown, cp::kM0Pause);
          cp::Set8(kWrHold, 1);
          // The two-frame loop first, the three-frame one after the pause.
          cedar_cpu.a1 = cp::Player();
          cp::cedar_special_loop_setup();
          cedar_cpu.a1 = e;
          cedar_m0_centre_emit();
          return;
        case 2:
          if (!cp::CountDown(e + kObjCountdown)) return;
          wr8(e + kSub, 4);
          SetActionRoutine(cp::cedar_special_loop3);
          // The player's place is read afresh after the pause. Both fronts start at his x, so the
          // pairs come out at 48, 96 and so on up to 384 on either side.
          cp::SetX(e, cp::X(p));
          wr16(e + kLeftX, uint32_t(cp::X(p)));
          cp::SetY(e, cp::Y(p));
          wr8(e + kObjCountdown, 1);
          wr8(e + kLeft, cp::kM0Pairs);
          wr8(e + kPhase, 0);
          return;
        case 4:
          if (rd8(e + kLeft) != 0) {
            if (cp::CountDown(e + kObjCountdown)) {
              wr8(e + kObjCountdown, cp::kM0Every);
              cedar_cpu.a1 = e;
              cedar_m0_pair_emit();
            }
            return;
          }
          wr8(e + kSub, 6);
          wr8(e + kObjCountdown, cp::kM0Every);
          return;
        default:
          if (cp::CountDown(e + kObjCountdown)) wr8(e + kState, 4);
          return;
      }
    case 4:
      wr8(e + kState, 6);
      cedar_m0_column_flag = 0;
      return;
    default:
      // The bank slot is not put back here, because pieces may still be out; the last of them does
      // that.
      cp::Set8(kWrHold, 0);
      cp::Release();
      cp::Set8(kWrActionActive, 0);
      cp::FreeF(e);
      return;
  }
}

void cedar_m0_column_emit() {
  const uint32_t e = cedar_cpu.a1;
  const uint32_t f = cp::TakeF();
  // With no free record nothing is counted down, so the emitter tries the same height and phase
  // again after the next interval.
  if (f == 0) return;
  NewPiece(f, 'B', 2);
  wr8(f + kAttribute, 1);
  FromEmitter(f, e);
  cp::SetX(f, cp::X(e));
  cp::SetY(f, cp::Y(e));
  cp::SetY(e, cp::Y(e) - cp::kM0Gap);
  NextPhase(e);
  wr8(e + kLeft, rd8(e + kLeft) - 1u);
}

// The centre piece's hit attribute is 0, not what the record last held.
void cedar_m0_centre_emit() {
  const uint32_t p = cp::Player();
  const uint32_t f = cp::TakeF();
  if (f == 0) return;
  NewPiece(f, 'A', 3);
  wr8(f + kAttribute, 0);
  cp::SetX(f, cp::X(p));
  cp::SetY(f, cp::Y(p));
}

// k = 1 makes the right-hand half and k = 0 the left-hand one, and k is also the variant. The
// phase moves on after the loop, so both halves share one.
void cedar_m0_pair_emit() {
  const uint32_t e = cedar_cpu.a1;
  for (int k = 1; k >= 0; --k) {
    const uint32_t f = cp::TakeF();
    if (f == 0) return;
    NewPiece(f, 'B', uint8_t(k));
    FromEmitter(f, e);
    cp::SetY(f, cp::Y(e));
    if (k == 1) {
      wr8(f + kAttribute, 2);
      cp::SetX(f, cp::X(e) + cp::kM0Gap);
      cp::SetX(e, cp::X(e) + cp::kM0Gap);
    } else {
      wr8(f + kAttribute, 3);
      // The signed read lets the left front pass zero: 40 gives -8, stored as 0xfff8, which reads
      // back as -8 and gives -56 for the next pair.
      const int32_t x = int16_t(rd16(e + kLeftX)) - cp::kM0Gap;
      cp::SetX(f, x);
      wr16(e + kLeftX, uint32_t(x));
    }
  }
  NextPhase(e);
  wr8(e + kLeft, rd8(e + kLeft) - 1u);
}

void cedar_m0_piece() {
  const uint32_t f = cedar_cpu.a1;
  switch (rd8(f + kState)) {
    case 0: {
      wr8(f + kState, 2);
      wr32(f + kObjFrames, Addr(cp::cedar_m0_piece_sprites));
      wr16(f + kObjRoutineOffset, 0);
      wr8(f + kObjControl, rd8(f + kObjControl) | 1u);
      wr8(f + kObjCollide, 2);
      wr8(f + kObjHits, 2);
      // Variants 0 and 1 are the pair halves, 2 the column and 3 the centre; the mask keeps the
      // index within four entries.
      const cp::M0Variant& v = cp::cedar_m0_variants[rd8(f + kObjVariant) & 3];
      wr32(f + kObjScript, Addr(v.script[rd8(f + kPhase) % 3]));
      wr8(f + kObjHitBox, v.hit_box);
      wr8(f + kLife, v.life);
      cp::Restart3(f);
      return;
    }
    case 2:
      if (cp::CountDown(f + kLife)) {
        cedar_m0_piece_end();
        return;
      }
      // Written again on each live step, so that a change made to either since the last step does
      // not stick.
      wr8(f + kObjCollide, 2);
      wr8(f + kObjHits, 2);
      cp::Step3(f);
      cp::DrawF(f);
      return;
    case 4:
      wr8(f + kState, 6);
      return;
    default:
      cedar_m0_piece_end();
      return;
  }
}

void cedar_m0_piece_end() {
  const uint32_t f = cedar_cpu.a1;
  // Read before the count is lowered: 1 means this was the last piece, and the slot asked for with
  // BankRequest(2) can go back.
  const uint8_t was = cp::W8(kWrM0Pieces);
  Pieces(-1);
  if (was == 1) cp::BankRestore();
  cp::FreeF(f);
}
