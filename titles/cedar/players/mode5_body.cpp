// Mode 5: a body thrown from the player stops, then falls faster and
// faster until it meets the background (or leaves the screen); stopped,
// it stays up to 180 frames and every fourth frame strikes the objects of
// pools A and B that it overlaps (three wearing hits spend it) and leaves
// a short mark where the player or an object of pool F touches it. The
// stage's objects follow it through its address (+0xd122) and its active
// byte (+0xd12a).
#include "titles/cedar/data/player_data.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/boxes.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cp = cedar_players;

namespace {

// While kRising is set, the body checks for the background on each step of its fall; it goes up
// when the throw ends and down on contact.
constexpr uint32_t kState = 72, kSub = 73, kCount = 74, kRising = 75;

uint32_t Body() { return rd32(cedar_wram(cedar_stage::kWrRider2)); }

void Restart1(uint32_t o, const uint8_t* script) {
  wr32(o + kObjScript, Addr(script));
  cp::With(o, cedar_anim_restart);
}

void Move(uint32_t o) { cp::With(o, cedar_obj_move); }

void Clear(uint32_t o) {
  for (uint32_t f : {20u, 22u, 26u, 28u}) wr16(o + f, 0);
  wr16(o + kState, 0);
  // A word write, so it clears kRising along with kCount.
  wr16(o + kCount, 0);
}

// The closing animation of 32 frames.
void Closing(uint32_t o, const uint8_t* script) {
  wr8(o + kSub, 6);
  wr8(o + kCount, cp::kM5CloseFrames);
  Restart1(o, script);
}

// Whether a2 overlaps the body by the sizes at a4 (bytes 2 and 3).
bool Overlaps(uint32_t body, uint32_t a2, uint32_t a4) {
  // Passes its arguments in registers, as cedar_m5_overlap expects them. That routine answers 0 in
  // d0 for an overlap, which is turned into true here.
  CedarCpuState& c = cedar_cpu;
  c.a1 = body;
  c.a2 = a2;
  c.a4 = a4;
  cedar_m5_overlap();
  c.a1 = body;
  return (c.d0 & 0xffff) == 0;
}

// The hit-box entry of a2 by a lookup routine (a4 after it).
uint32_t BoxOf(uint32_t body, uint32_t a2, CedarRoutine lookup) {
  cedar_cpu.a1 = a2;
  lookup();
  // The lookup needs the other object in a1, so the body is put back there afterwards.
  cedar_cpu.a1 = body;
  return cedar_cpu.a4;
}

// Each object of a draw list, from the list's end down, count entries.
template <typename F>
void Walk(const CedarDrawList& l, F&& examine) {
  // The entries are 4-byte addresses lying just below the end: with a count of 3 they are read at
  // end - 4, end - 8 and end - 12. The count is read once, before the first call.
  const uint32_t n = rd8(cedar_wram(l.count));
  for (uint32_t k = 1; k <= n; ++k) examine(rd32(cedar_wram(l.end) - 4 * k));
}

// Counts below zero on purpose: from 2, three hits give 1, 0 and 255, and the set top bit of 255
// is what cedar_m5_body tests for a spent body.
void Wear(uint32_t body) { wr8(body + kObjHits, rd8(body + kObjHits) - 1u); }

}  // namespace

// The start stores the body's address too: pools E, F and A-D run between
// it and the body's first step, and read the address once the active byte
// is up.
void cedar_m5_start() {
  const uint32_t b = cp::Take96();
  if (b == 0) {
    cp::EndUntaken();
    return;
  }
  cp::OwnRoutine(b, cedar_m5_body);
  wr16(b + kObjMotionWord, kMotionFall);
  wr8(b + kObjType, 10);
  Clear(b);
  wr32(cedar_wram(cedar_stage::kWrRider2), b);
  cp::Set8(cedar_stage::kWrRider2Flag, 1);
}

// State 0 throws, 2 does the work, 4 clears the action bytes and 6 retires the record. Within
// state 2 the sub-state is 0 for the throw, 2 for the fall, 4 while stopped and 6 for the closing
// animation.
void cedar_m5_body() {
  const uint32_t b = cedar_cpu.a1, p = cp::Player();
  switch (rd8(b + kState)) {
    case 0:
      cp::BankRequest(3);
      wr8(b + kState, 2);
      wr8(b + kObjKind, 'A');
      wr32(b + kObjFrames, Addr(cp::cedar_m5_sprites));
      wr8(b + kObjBoxKind, cp::kM5ProbeBox);
      wr8(b + kObjHits, cp::kM5Durability);
      cp::SetX(b, cp::X(p));
      cp::SetY(b, cp::Y(p));
      cp::Set8(kWrM5Mode, rd8(p + kPlMode));
      wr8(b + kCount, cp::kM5ThrowFrames);
      wr16(b + kObjSpeedX, uint32_t(cp::kM5ThrowX));
      wr16(b + kObjSpeedY, uint32_t(cp::kM5ThrowY));
      wr16(cedar_wram(kWrM5MarkOut), 0);
      wr8(b + kObjFlags, 160);
      // The speed and flags set above are for a player with bit 0x80 set; otherwise both are
      // mirrored. kWrM5ThrownLeft is only raised here, so state 4 has to clear it before the next
      // throw.
      if (!(rd8(p + kObjFlags) & 0x80)) {
        wr16(b + kObjSpeedX, uint32_t(-cp::kM5ThrowX));
        cp::Set8(kWrM5ThrownLeft, 1);
        wr8(b + kObjFlags, 96);
      }
      wr32(cedar_wram(cedar_stage::kWrRider2), b);
      Restart1(b, cp::cedar_m5_throw_script);
      return;
    case 2:
      switch (rd8(b + kSub)) {
        case 0:
          if (!cp::CountDown(b + kCount)) {
            Move(b);
            cp::Step3(b);
            return;
          }
          wr8(b + kSub, 2);
          // The fall starts from rest, with the speed left from the throw wiped, so the body drops
          // straight down.
          wr16(b + kObjAccelY, uint32_t(cp::kM5Gravity));
          wr8(b + kRising, 1);
          wr16(b + kObjSpeedY, 0);
          wr16(b + kObjSpeedX, 0);
          Restart1(b, cp::cedar_m5_fall_script);
          return;
        case 2: {
          bool contact = true;
          if (rd8(b + kRising) != 0) {
            cedar_cpu.a1 = b;
            cedar_obj_jump_by_word();
            // A nonzero answer in d0 counts as contact.
            contact = (cedar_cpu.d0 & 0xffff) != 0;
          }
          if (!contact) {
            if (rd8(b + kObjVisible) != 0) {
              // Falling speeds are negative. The limit is applied after gravity is added: -1000
              // with -48 gives -1048, which is past -1023 and becomes kM5MaxFall.
              int32_t vy = int16_t(rd16(b + kObjSpeedY)) + int16_t(rd16(b + kObjAccelY));
              if (vy < -1023) vy = cp::kM5MaxFall;
              wr16(b + kObjSpeedY, uint32_t(vy));
              Move(b);
            } else {
              // Off the screen the body never reaches the contact branch, so the player has to be
              // released here instead.
              wr8(b + kState, 4);
              cp::Release();
              cp::Set8(kWrActionActive, 0);
            }
            return;
          }
          wr8(b + kSub, 4);
          // The player is free from this point, but kWrActionActive stays up until the body has
          // closed and reached state 4.
          cp::Release();
          wr8(b + kCount, cp::kM5StopFrames);
          wr8(b + kObjKind, 'B');
          wr16(b + kObjSpeedX, 0);
          wr16(b + kObjSpeedY, 0);
          wr8(b + kRising, 0);
          cedar_snd_req_65();
          return;
        }
        case 4:
          Move(b);
          if (cp::CountDown(b + kCount)) {
            // These are the reverse of the flags given at the throw, where a body thrown left took
            // 96 and the other 160.
            wr8(b + kObjFlags, cp::W8(kWrM5ThrownLeft) != 0 ? 160 : 96);
            Closing(b, cp::cedar_m5_timeout_script);
            return;
          }
          if (rd8(b + kObjHits) & 0x80) {
            Closing(b, cp::cedar_m5_spent_script);
            return;
          }
          // Cuts the stay short: with the count at 1, the next step runs into the timeout above.
          if (rd8(p + kPlMode) == 6) wr8(b + kCount, 1);
          if (cp::Staggered()) {
            if (cp::W8(kWrM5MarkOut) == 0) {
              cedar_cpu.a1 = b;
              cedar_m5_scan_f();
              cedar_cpu.a1 = b;
              cedar_m5_touch_player();
            }
            cedar_cpu.a1 = b;
            cedar_m5_scan_ab();
          }
          cp::Step3(b);
          return;
        default:
          if (!cp::CountDown(b + kCount)) {
            cp::Step3(b);
            return;
          }
          wr8(b + kState, 4);
          return;
      }
    case 4:
      wr8(b + kState, 6);
      cp::Set8(kWrActionActive, 0);
      cp::Set8(kWrM5ThrownLeft, 0);
      wr8(b + 76, 0);
      return;
    default:
      cp::Set8(cedar_stage::kWrRider2Flag, 0);
      wr8(b + kObjState, kObjRetiring);
      cp::BankRestore();
      return;
  }
}

// Tests the mark byte again, because cedar_m5_scan_f runs just before it and may have put a mark
// out. The limits themselves count as touching.
void cedar_m5_touch_player() {
  const uint32_t b = cedar_cpu.a1, p = cp::Player();
  if (cp::W8(kWrM5MarkOut) != 0) return;
  const int32_t dx = cp::X(p) - cp::X(b);
  if (dx < -cp::kM5TouchX || dx > cp::kM5TouchX) return;
  const int32_t dy = cp::Y(p) - cp::Y(b);
  if (dy >= -cp::kM5TouchY && dy <= cp::kM5TouchY) cedar_m5_mark_spawn();
  cedar_cpu.a1 = b;
}

void cedar_m5_scan_f() {
  const uint32_t b = cedar_cpu.a1;
  for (const CedarDrawList& l : cedar_draw_lists_f) {
    Walk(l, [b](uint32_t a2) {
      if (Overlaps(b, a2, BoxOf(b, a2, cedar_obj_hitbox_center))) cedar_m5_mark_spawn();
    });
  }
  cedar_cpu.a1 = b;
}

// Lists 0 to 2 depend on the object's collide bits. Bit 8 costs only the body a hit, while bit 4
// also takes one from the object; an object that overlaps under both bits wears the body twice in
// one pass.
void cedar_m5_scan_ab() {
  const uint32_t b = cedar_cpu.a1;
  for (int k = 0; k < 3; ++k) {
    Walk(cedar_draw_lists[k], [b](uint32_t a2) {
      const uint8_t bits = rd8(a2 + kObjCollide);
      if ((bits & 8) && Overlaps(b, a2, BoxOf(b, a2, cedar_obj_box_origin2))) Wear(b);
      if ((bits & 4) && Overlaps(b, a2, BoxOf(b, a2, cedar_obj_hitbox_center2)) && rd8(a2 + kObjHits) != 0) {
        wr8(a2 + kObjFlags, rd8(a2 + kObjFlags) | 8u);
        wr8(a2 + kObjHits, rd8(a2 + kObjHits) - 1u);
        if (rd8(a2 + kObjHits) == 0) {
          // The object's last hit has gone; bit 16 is added to its collide byte and the others are
          // kept.
          wr8(a2 + kObjCollide, rd8(a2 + kObjCollide) | 16u);
          wr8(a2 + kObjFlags, rd8(a2 + kObjFlags) | 8u);
        }
        Wear(b);
      }
    });
  }
  // In lists 3 to 5 each overlap wears the body. An object with its own routine is moved to step 6
  // rather than retired, and type 24 is left as it is.
  for (int k = 3; k < 6; ++k) {
    Walk(cedar_draw_lists[k], [b](uint32_t a2) {
      if (!Overlaps(b, a2, BoxOf(b, a2, cedar_obj_hitbox_center))) return;
      Wear(b);
      if (rd8(a2 + kObjOwnRoutine) != 0) {
        wr8(a2 + kObjStep, 6);
      } else if (rd8(a2 + kObjType) != 24) {
        wr8(a2 + kObjState, kObjRetiring);
      }
    });
  }
  cedar_cpu.a1 = b;
}

// Adding the half size and comparing as unsigned tests both sides at once. With h = 20, dy = -20
// gives 0 and 20 gives 40, both within 40; 21 gives 41 and -21 wraps to 65535, so both are apart.
void cedar_m5_overlap() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t b = c.a1, a2 = c.a2, a4 = c.a4;
  const uint32_t h = rd8(a4 + 2) + uint32_t(cp::kM5OverlapH), w = rd8(a4 + 3) + uint32_t(cp::kM5OverlapW);
  const uint32_t dy = uint32_t(cp::Y(a2) - cp::Y(b)), dx = uint32_t(cp::X(a2) - cp::X(b));
  const bool apart = ((dy + h) & 0xffff) > 2 * h || ((dx + w) & 0xffff) > 2 * w;
  set_w(c.d0, apart ? 1 : 0);
}

void cedar_m5_mark_spawn() {
  const uint32_t m = cp::Take96();
  if (m == 0) return;
  // Raised only once a record is in hand. Without one the byte stays down, and the next scan can
  // try again.
  cp::Set8(kWrM5MarkOut, 1);
  cp::OwnRoutine(m, cedar_m5_mark);
  wr8(m + kObjType, 10);
  Clear(m);
}

void cedar_m5_mark() {
  const uint32_t m = cedar_cpu.a1, p = cp::Player(), b = Body();
  // The mark is placed from the body again on each step, so that the offset does not add up. Its
  // side follows the player's flags at that moment, not those at the throw.
  const auto place = [m, p, b] {
    const bool left = !(rd8(p + kObjFlags) & 0x80);
    if (b != 0) {
      wr32(m + kObjX, rd32(b + kObjX));
      wr32(m + kObjY, rd32(b + kObjY));
    }
    cp::SetX(m, cp::X(m) + (left ? -cp::kM5MarkOffset : cp::kM5MarkOffset));
    return left;
  };
  switch (rd8(m + kState)) {
    case 0:
      wr8(m + kState, 2);
      wr8(m + kObjKind, 'A');
      wr32(m + kObjFrames, Addr(cp::cedar_m5_sprites));
      wr8(m + kCount, cp::kM5MarkFrames);
      wr8(m + kObjFlags, place() ? 96 : 160);
      Restart1(m, cp::cedar_m5_mark_script);
      return;
    case 2:
      cp::Step3(m);
      if (cp::CountDown(m + kCount)) {
        wr8(m + kState, 4);
        return;
      }
      if (place()) wr8(m + kObjFlags, 96);
      // Skips state 4, so the mark is retired on its next step.
      if (rd8(p + 73) == 6) wr8(m + kState, 6);
      return;
    case 4:
      wr8(m + kState, 6);
      return;
    default:
      wr8(m + kObjState, kObjRetiring);
      // Lets the body leave another mark; until this is cleared it skips both touch tests.
      cp::Set8(kWrM5MarkOut, 0);
      return;
  }
}
