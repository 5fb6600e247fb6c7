// The enemies' frame records: one record a frame, the last one's jump
// after its piece word.
#include "titles/birch/enemies/enemy_anims.h"

#include "titles/birch/birch.h"

namespace birch::en {

namespace {

// Stores the low 16 bits low byte first, so 0x1234 becomes 34 12 whatever the host's byte order.
void Put16(uint8_t* at, uint32_t v) {
  at[0] = uint8_t(v);
  at[1] = uint8_t(v >> 8);
}

}  // namespace

uint32_t ChainWriter::Chain(std::initializer_list<EnemyFrame> frames, ChainEnd end, uint8_t mark) {
  constexpr size_t kRecord = 16, kJump = 4;
  // Room for the whole chain is checked before the first write, so a refused chain leaves the area
  // untouched. Three frames need 3 * 16 + 4 = 52 bytes.
  if (frames.size() == 0 || used_ + frames.size() * kRecord + kJump > size_) return 0;
  const uint32_t first = Addr(area_) + uint32_t(used_);
  size_t i = 0;
  for (const EnemyFrame& f : frames) {
    const bool last = ++i == frames.size();
    uint8_t* r = area_ + used_;
    Put16(r, 4 * part_list_);
    Put16(r + 2, kEnemyBody);
    Put16(r + 4, f.hits ? kEnemyAttack : 0);
    r[6] = uint8_t(f.b38 | (last && (mark & kMark38) != 0 ? 0x80 : 0));
    r[7] = uint8_t(f.b39 | (last && (mark & kMark39) != 0 ? 0x80 : 0));
    r[8] = f.code;
    r[9] = 1;
    Put16(r + 10, attribute_);
    // Bit 15 marks the record that the jump follows; ticks is one byte and cannot reach it.
    Put16(r + 12, last ? (0x8000u | f.ticks) : f.ticks);
    Put16(r + 14, f.tile);
    used_ += kRecord;
  }
  const uint32_t last_record = Addr(area_) + uint32_t(used_ - kRecord);
  // With two frames at A, the jump at A + 32 holds A when looped and A + 16 when held.
  const uint32_t jump = end == ChainEnd::kLoop ? first : last_record;
  Put16(area_ + used_, jump & 0xFFFF);
  Put16(area_ + used_ + 2, jump >> 16);
  used_ += kJump;
  return first;
}

}  // namespace birch::en
