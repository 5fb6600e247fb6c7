// The animation frame library: frame records loaded into an object's
// sprite fields, selected from animation tables and counted down once a
// frame. Four loaders differ in what they copy; each has its selector and
// tick.
#include "titles/birch/objects/object_library.h"

namespace {

using namespace birch;
using namespace birch::obj;

enum class Loader { kFull, kStart, kSub, kShort };

// The frame record's fields.
constexpr uint32_t kRecB38 = 6, kRecAttackId = 8, kRecPieces = 9, kRecAttribute = 10, kRecDuration = 12;
constexpr uint32_t kRecPieceWords = 14;

void AttackId(uint32_t o, uint32_t id, bool detect) {
  wr8(o + kAttackId, id);
  if (!detect || id == rd8(o + kAttackIdLast)) return;
  wr8(o + kAttackIdLast, id);
  wr8(o + kAttackIdNew, 1);
}

void OrFacing(uint32_t o, bool clear_first) {
  uint32_t low = rd8(o + kAttribute);
  if (clear_first) low &= ~0x20u;
  wr8(o + kAttribute, low | rd8(o + kFacing));
}

void Load(Loader kind, uint32_t rec) {
  const uint32_t o = cpu.a0;
  wr32(o + (kind == Loader::kSub ? kFrameSub : kFrame), rec);
  if (kind != Loader::kSub) {
    wr16(o + kSpriteDef, rd16(rec));
    wr16(o + kBodyBox, rd16(rec + 2));
    wr16(o + kAttackBox, rd16(rec + 4));
  }
  if (kind != Loader::kShort) {
    wr8(o + kFrameB38, rd8(rec + kRecB38));
    wr8(o + kFrameB39, rd8(rec + kRecB38 + 1));
    AttackId(o, rd8(rec + kRecAttackId), kind != Loader::kStart);
  }
  const uint32_t pieces = rd8(rec + kRecPieces), attribute = rd16(rec + kRecAttribute);
  if (kind != Loader::kSub) {
    wr8(o + kPieceCount, pieces);
    wr16(o + kAttribute, attribute);
  }
  if (kind == Loader::kShort) return OrFacing(o, false);
  // One piece word for a block of the board's (high byte set), else one a
  // piece.
  const uint32_t skip = (attribute & 0xFF00) != 0 ? 2 : 2 * pieces;
  const uint32_t duration = rd16(rec + kRecDuration);
  wr16(o + kFrameTime, duration);
  if ((duration & 0x8000) != 0) {
    // A last frame: its time is the low byte, its jump follows the pieces
    // (a long at any byte, read a byte at a time).
    wr16(o + kFrameTime, duration & 0xFF);
    wr32(o + kFrameNext, rd32(rec + kRecPieceWords + skip));
    OrFacing(o, kind == Loader::kSub);
  } else {
    wr32(o + kFrameNext, rec + kRecPieceWords + skip);
    OrFacing(o, true);
  }
}

void Select(Loader kind, bool restart) {
  const int32_t k = int8_t(uint8_t(cpu.d0));
  cpu.a4 = rd32(cpu.a4 + uint32_t(4 * k));
  if (restart) wr8(cpu.a0 + kAttackIdLast, 255);
  Load(kind, cpu.a4);
}

void Tick(Loader kind) {
  const uint32_t o = cpu.a0;
  // A time of 0 wraps: 65536 ticks.
  const uint32_t time = (rd16(o + kFrameTime) - 1) & 0xFFFF;
  wr16(o + kFrameTime, time);
  if (time != 0) return OrFacing(o, true);
  cpu.a4 = rd32(o + kFrameNext);
  Load(kind, cpu.a4);
}

}  // namespace

void birch_anim_set_frame() { Load(Loader::kFull, cpu.a4); }
void birch_anim_start() { Load(Loader::kStart, cpu.a4); }
void birch_anim_set_frame_sub() { Load(Loader::kSub, cpu.a4); }
void birch_anim_set_frame_short() { Load(Loader::kShort, cpu.a4); }

void birch_anim_restart() {
  wr8(cpu.a0 + kAttackIdLast, 255);
  Load(Loader::kFull, cpu.a4);
}

void birch_anim_select() { Select(Loader::kFull, true); }
void birch_anim_select_chained() { Select(Loader::kStart, false); }
void birch_anim_select_sub() { Select(Loader::kSub, false); }
void birch_anim_select_short() { Select(Loader::kShort, false); }

void birch_anim_tick() { Tick(Loader::kFull); }
void birch_anim_tick_chained() { Tick(Loader::kStart); }
void birch_anim_tick_alt() { Tick(Loader::kSub); }
void birch_anim_refresh_facing() { OrFacing(cpu.a0, true); }
