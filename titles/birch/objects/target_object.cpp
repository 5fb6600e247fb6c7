// Pool C type 3: a small target that stands until a blow strikes it, then
// flies off away from the striker, blinking, gives its score and an item,
// and is gone when it lands; a variant brings a companion effect once.
#include <array>

#include "titles/birch/objects/object_library.h"

uint8_t& birch_spawn_hold = birch_sys.effects_hold;

namespace {

using namespace birch;
using namespace birch::obj;

constexpr uint32_t kFlag = 176;  // the companion has come (or was due)

// The frames (ours): five standing frames of 14 pieces, 6 ticks each, the
// last back to the first; the struck one of 30 ticks, then one that
// repeats itself every 30.
constexpr uint32_t kStandBytes = 14 + 28, kStruckBytes = 14 + 30;
struct Frames {
  std::array<uint8_t, 5 * kStandBytes + 4 + kStruckBytes + kStruckBytes + 4> bytes{};
  uint32_t stand = 0, struck = 0;
};

uint32_t Write(uint8_t* at, uint16_t sprite, uint16_t body, uint8_t pieces, uint16_t duration, uint16_t tile) {
  const uint16_t words[7] = {sprite, body, 0, 0, uint16_t(pieces << 8), 0x0003, duration};
  for (uint32_t i = 0; i < 7; ++i) {
    at[2 * i] = uint8_t(words[i]);
    at[2 * i + 1] = uint8_t(words[i] >> 8);
  }
  for (uint32_t i = 0; i < pieces; ++i) {
    at[14 + 2 * i] = uint8_t(tile + i);
    at[15 + 2 * i] = uint8_t((tile + i) >> 8);
  }
  return 14 + 2 * pieces;
}

const Frames& TheFrames() {
  static const Frames f = [] {
    Frames r;
    uint8_t* b = r.bytes.data();
    const uint32_t base = Addr(b);
    uint32_t at = 0;
    for (uint32_t i = 0; i < 5; ++i) at += Write(b + at, 4528, 2124, 14, i < 4 ? 6 : 0x8006, uint16_t(0x1740 + 16 * i));
    wr32(base + at, base);
    at += 4;
    r.stand = base;
    r.struck = base + at;
    at += Write(b + at, 4532, 0, 15, 30, 0x17A0);
    const uint32_t repeat = base + at;
    at += Write(b + at, 4532, 0, 15, 0x801E, 0x17A0);
    wr32(base + at, repeat);
    return r;
  }();
  return f;
}

void Draw(uint32_t o) {
  cpu.a0 = o;
  birch_obj_draw_list2();
}

void Start(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kVisible, 1);
  wr8(o + kAttackIdLast, 255);
  for (uint32_t f : {kAttackIdNew, kInReaction, kHitGiven, kHitTaken, kHitKind, kExtraDraw, kFacing}) wr8(o + f, 0);
  wr32(o + kY, 0);
  wr8(o + kFlag, 0);
  wr16(o + kVitalityMax, 8);
  cpu.a0 = o;
  cpu.a4 = TheFrames().stand;
  birch_anim_restart();
  Draw(o);
}

void Companion(uint32_t o) {
  wr8(o + kFlag, 1);
  birch_obj_alloc_c();
  cpu.a0 = o;
  if (cpu.d0 != 0) return;
  const uint32_t r = cpu.a1;
  wr8(r + kType, 4);
  wr8(r + kVariant, 0);
  wr8(r + kStatus, 3);
  wr16(r + kXi, rd16(o + kXi));
  wr16(r + kZi, rd16(o + kZi) + 1);
  wr16(r + kYi, 52);
}

void Struck(uint32_t o) {
  wr16(o + kVitality, 0);
  wr8(o + kStatus, 3);
  cpu.a0 = o;
  cpu.d1 = 1;
  cpu.d2 = 24;
  cpu.d3 = 64;
  birch_spawn_spark();
  wr8(o + kRoutine, 4);
  birch_sound(85);
  const uint32_t striker = BirchHandleAddr(rd16(o + kPartner));
  wr32(o + kVy, 0x00038000);
  wr32(o + kGravity, 0xFFFFC800);
  wr32(o + kVx, rd8(striker + kFacing) != 0 ? 0xFFFF0000 : 0x00010000);
  cpu.a0 = o;
  cpu.a6 = striker;
  cpu.d1 = 0;
  birch_spawn_score_popup();
  cpu.a0 = o;
  cpu.d1 = 0x0901;
  birch_spawn_drop();
  cpu.a0 = o;
  cpu.a4 = TheFrames().struck;
  birch_anim_restart();
}

void Stand(uint32_t o) {
  if (rd8(o + kVariant) != 0 && rd8(o + kFlag) == 0 && birch_spawn_hold == 0) Companion(o);
  cpu.a0 = o;
  if (rd8(o + kHitTaken) != 0) {
    wr8(o + kHitTaken, 0);
    if (rd8(o + kHitKind) != 0) {
      Struck(o);
      return Draw(o);
    }
  }
  birch_anim_tick();
  Draw(o);
}

void Fly(uint32_t o) {
  cpu.a0 = o;
  birch_obj_move_fall();
  cpu.a0 = o;
  if (cpu.d0 == 0) return birch_obj_retire_free_c();
  birch_anim_tick();
  if ((rd8(BirchA5() + kGameFrameCounter) & 1) != 0) Draw(o);
}

}  // namespace

void birch_target_object() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine)) {
    case 0: return Start(o);
    case 2: return Stand(o);
    case 4: return Fly(o);
    case 6: return birch_obj_retire_free_c();
    default: return;
  }
}
