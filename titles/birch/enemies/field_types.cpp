// What the pool A types outside the enemy frame share: the player test of
// a handle and the checked run of their tables.
#include "titles/birch/enemies/field_types.h"

#include "titles/birch/enemies/enemy_kit.h"

namespace birch::en {

bool IsPlayerHandle(uint32_t handle) {
  if (handle == 0) return false;
  const uint32_t r = At(handle);
  for (uint32_t i = 0; i < 3; ++i)
    if (r == PlayerAt(i)) return true;
  return false;
}

bool RunChecked(uint32_t type, uint32_t o, uint32_t byte, const FieldStep* table, uint32_t count, const char* what) {
  if ((byte & 1) == 0 && byte / 2 < count && table[byte / 2] != nullptr) {
    table[byte / 2](o);
    return true;
  }
  EnemyType t{};
  t.type = uint8_t(type);
  return Dispatch(t, o, byte, nullptr, 0, what);
}

bool CountDown16(uint32_t o, uint32_t field) {
  const uint32_t v = (rd16(o + field) - 1) & 0xFFFF;
  wr16(o + field, v);
  return v == 0;
}

void Release(uint32_t o) { Call(o, ::birch_enemy_release); }

}  // namespace birch::en
