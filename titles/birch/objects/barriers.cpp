// Pool C types 5 and 11: a barrier that blocks a strip of the play field by
// writing collision classes into the SCROLL 2 map until a player's blow
// breaks it, and a container that breaks into four flying pieces; both
// leave an item of the drop table.
#include "titles/birch/objects/pool_c.h"
#include "titles/birch/players/mount.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::pc;

// Barrier fields.
constexpr uint32_t kColumnX = kW176, kRowPos = kW178, kColumns = kW180, kRows = kW182;
constexpr uint32_t kBand = 0x3000, kBandBytes = 0x1000;

uint32_t A5() { return BirchA5(); }

// ---- The barrier's block --------------------------------------------------------------------------

// Writes `words` (column by column, top row first) over the attribute words
// of the barrier's strip, keeping their low ten bits; columns wrap at 64.
void WriteBlock(uint32_t o, const uint16_t* words) {
  const uint32_t band = BirchImageAddr(kScroll2Map) + kBand;
  uint32_t column = band + ((rd16(o + kColumnX) >> 4) & 63) * 64 + ((rd16(o + kRowPos) & 0xFF) >> 4) * 4;
  const uint32_t columns = rd16(o + kColumns) + 1, rows = rd16(o + kRows) + 1;
  for (uint32_t c = 0; c < columns; ++c) {
    for (uint32_t r = 0; r < rows; ++r) {
      const uint32_t at = column + 4 * r + 2;
      wr16(at, (rd16(at) & 0x03FF) | *words++);
    }
    column += 64;
    if (column >= band + kBandBytes) column -= kBandBytes;
  }
}

void ClearBlock(uint32_t o) {
  WriteBlock(o, BirchBarrierClearBlocks[rd8(o + kVariant) & 1][rd8(o + kSubvariant) & 1].data());
}

// The item the breakable object leaves, where it stands (none for the
// drop table's empty entry).
void DropItem(uint32_t o) {
  const uint32_t code = birch_item_drop_code(rd8(o + kDirection));
  if (code == 0) return;
  cpu.a0 = o;
  cpu.d1 = code;
  birch_spawn_drop();
  cpu.a0 = o;
}

void Spark(uint32_t o) {
  cpu.a0 = o;
  cpu.d1 = 1;
  cpu.d2 = 16;
  cpu.d3 = 32;
  birch_spawn_spark();
  cpu.a0 = o;
}

// A blow of the attacker a2 on the barrier a0: within 16 pixels of depth,
// with an attack box out.
bool Meets(uint32_t a2, uint32_t a0) {
  if (uint16_t(rd16(a2 + kZi) + 16 - rd16(a0 + kZi)) >= 32) return false;
  if (rd16(a2 + kAttackBox) == 0) return false;
  return birch_attack_meets_body(a2, a0);
}

// The handle of the player whose blow meets the barrier, or 0.
uint32_t Blow(uint32_t o) {
  const uint32_t a5 = A5();
  for (uint32_t p = 0; p < 3; ++p) {
    wr8(o + kPlayerRef, p);
    const uint32_t player = a5 + kPlayers + p * kPlayerBytes;
    if ((rd8(player + kStatus) & 1) == 0) continue;
    if (Meets(a5 + kCharacterObjects + p * kObjectBytes, o)) return BirchHandleOf(player);
  }
  // A ride object's blow counts while a player rides it (a free one's link
  // names nobody).
  for (uint32_t i = 0; i < 2; ++i) {
    const uint32_t m = a5 + kAuxObjects + i * kObjectBytes;
    if (rd8(m + kStatus) != 1 || rd8(m + kVisible) == 0 || !Meets(m, o)) continue;
    const uint32_t rider = birch_mount_rider(m);
    if (rider != 0 && rd8(rider + kPoolId) == kPoolIdPlayer) return BirchHandleOf(rider);
  }
  return 0;
}

void BarrierStart(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr16(o + kStatus, 259);
  ResetHits(o);
  wr8(o + kFacing, 0);
  wr32(o + kY, 0);
  wr16(o + kVitalityMax, 8);
  wr16(o + kColumnX, (rd16(o + kXi) - 32) & 0xFFF0);
  wr16(o + kRowPos, rd8(o + kSubvariant) != 0 ? 160 : 208);
  const uint16_t* block = BirchBarrierBlocks[rd8(o + kVariant) & 1][rd8(o + kSubvariant) & 1].data();
  wr16(o + kColumns, block[0]);
  wr16(o + kRows, block[1]);
  WriteBlock(o, block + 2);
  Select(o, birch_pool_c_anims().barrier, rd8(o + kVariant) & 1);
  Draw3(o);
}

void BarrierStanding(uint32_t o) {
  const uint32_t a5 = A5();
  bool blow = false;
  if (rd8(a5 + kRoundEnded) == 0 && rd8(a5 + kStageTransition) == 0) {
    if (sx16(rd16(o + kXi)) <= sx16(rd16(a5 + kCameraX)) - 32) {
      ClearBlock(o);
      return Free(o);
    }
    const uint32_t partner = Blow(o);
    if (partner == 0) {
      Tick(o);
      return Draw3(o);
    }
    wr16(o + kPartner, partner);
    blow = true;
  }
  if (blow) {
    wr16(o + kVitality, 0);
    cpu.a0 = o;
    birch_obj_post_hit();
    Spark(o);
    birch_sound(82);
  }
  wr8(o + kRoutine, 4);
  wr8(o + kTimer, 12);
  Select(o, birch_pool_c_anims().barrier_broken, rd8(o + kVariant) & 1);
  Draw3(o);
}

// Routine 4 of both types: 12 frames broken, then the item, then the
// broken animation to its end, blinking.
void Broken(uint32_t o, void (*draw)(uint32_t), void (*at_drop)(uint32_t)) {
  if (rd8(o + kSubroutine) == 0) {
    if (!CountDown8(o + kTimer)) {
      Tick(o);
      return draw(o);
    }
    wr8(o + kSubroutine, 2);
    DropItem(o);
    if (at_drop != nullptr) at_drop(o);
    return;
  }
  Tick(o);
  if (rd16(o + kFrameTime) == 1) return Free(o);
  if (OddTick()) draw(o);
}

// ---- The container --------------------------------------------------------------------------------

struct Piece {
  int16_t dx, dz;
  int16_t vx;
  int32_t vz;
};
constexpr Piece kPieces[4] = {{8, -4, 1, -0x6800}, {-8, -4, -1, -0x6800}, {-8, 4, -1, 0x6800}, {8, 4, 1, 0x6800}};

void ContainerStart(uint32_t o) {
  wr8(o + kRoutine, 2);
  if (rd8(o + kVariant) != 0) {
    SelectChained(o, birch_pool_c_anims().pieces, rd8(o + kVariant) & 7);
    return Draw3(o);
  }
  wr16(o + kStatus, 257);
  ResetHits(o);
  wr8(o + kFacing, 0);
  wr32(o + kY, 0);
  wr16(o + kVitalityMax, 8);
  Restart(o, birch_pool_c_anims().container);
  DrawList2(o);
}

void ContainerStanding(uint32_t o) {
  if (rd8(o + kVariant) != 0) {
    wr32(o + kZ, rd32(o + kZ) + rd32(o + kVz));
    cpu.a0 = o;
    birch_obj_move_fall();
    if (cpu.d0 == 0) return Free(o);
    TickChained(o);
    return Draw3(o);
  }
  if (rd8(o + kHitTaken) != 0) {
    wr8(o + kHitTaken, 0);
    if (rd8(o + kHitKind) != 0) {
      wr16(o + kVitality, 0);
      wr8(o + kStatus, 3);
      Spark(o);
      wr8(o + kRoutine, 4);
      wr8(o + kTimer, 12);
      birch_sound(92);
      birch_container_throw_pieces(o);
      Restart(o, birch_pool_c_anims().container_broken);
      return DrawList2(o);
    }
  }
  Tick(o);
  DrawList2(o);
}

}  // namespace

void birch_container_throw_pieces(uint32_t o) {
  for (uint32_t i = 0; i < 4; ++i) {
    birch_obj_alloc_c();
    cpu.a0 = o;
    if (cpu.d0 != 0) return;
    const uint32_t r = cpu.a1;
    const Piece& p = kPieces[i];
    wr8(r + kStatus, 3);
    wr8(r + kType, 11);
    wr8(r + kVariant, 4 + i);
    wr16(r + kYi, 32);
    wr16(r + kXi, rd16(o + kXi) + uint32_t(p.dx));
    wr16(r + kZi, rd16(o + kZi) + uint32_t(p.dz));
    // Only the integer halves: the fractions stay as the record last held
    // them.
    wr16(r + kVx + 2, uint32_t(p.vx));
    wr16(r + kVy + 2, 1);
    wr32(r + kVz, uint32_t(p.vz));
    wr32(r + kGravity, 0xFFFFD800u);  // -0.15625
  }
}


// Variants 0 and 1 hold the same blocks.
constexpr std::array<uint16_t, 14> kBlockLow = {5, 1, 0x0800, 0x8000, 0x0400, 0x0400, 0x0400, 0x0400,
                                                0x0400, 0x0400, 0x0400, 0x0400, 0x2400, 0x8C00};
constexpr std::array<uint16_t, 14> kBlockHigh = {5, 0, 0x8000, 0x4000, 0x4000, 0x4000, 0x4000, 0x8C00};
const std::array<std::array<std::array<uint16_t, 14>, 2>, 2> BirchBarrierBlocks = {{
    {kBlockLow, kBlockHigh},
    {kBlockLow, kBlockHigh},
}};
constexpr std::array<uint16_t, 12> kClearLow = {0, 0x9800, 0, 0x9800, 0, 0x9800, 0, 0x9800, 0, 0x9800, 0, 0x9800};
constexpr std::array<uint16_t, 12> kClearHigh = {};
const std::array<std::array<std::array<uint16_t, 12>, 2>, 2> BirchBarrierClearBlocks = {{
    {kClearLow, kClearHigh},
    {kClearLow, kClearHigh},
}};

void birch_pc_floor_barrier() {
  Dispatch(BarrierStart, BarrierStanding, [](uint32_t o) { Broken(o, Draw3, ClearBlock); }, Free);
}

void birch_pc_container() {
  Dispatch(ContainerStart, ContainerStanding, [](uint32_t o) { Broken(o, DrawList2, nullptr); }, Free);
}
