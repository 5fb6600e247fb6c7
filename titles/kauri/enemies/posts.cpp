// The missile the soldiers and grenadiers lob (kind 13), rising over its
// straight path and landing where it was aimed, and the gun turret (kind
// 38), which turns to the player and fires in its slot's frames.
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/enemies/kinds.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/players/grenades.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/players/shots.h"

namespace {

using namespace kobj;

constexpr int16_t kHeightSteps[8] = {-384, -288, -192, -64, 64, 192, 288, 384};
constexpr uint8_t kMissileTiles[8] = {0xB4, 0xB3, 0xB3, 0xB2, 0xB2, 0xB3, 0xB3, 0xB4};
constexpr uint8_t kTurret[8][2] = {{0xA3, 8}, {0xA3, 8}, {0xA2, 8}, {0xA1, 8}, {0xA0, 0}, {0xA1, 0}, {0xA2, 0}, {0xA3, 0}};
constexpr int8_t kTurretMuzzles[8][2] = {{-14, -12}, {-14, -12}, {-12, -12}, {-4, -12},
                                         {1, -12},   {4, -12},   {12, -12},  {14, -12}};

void Free(const KauriObject& o) {
  o[kState] = kFree;
  kauri_sprite_hide(kauri_spr);
}

}  // namespace

void kauri_missile_step() {
  const KauriObject o = kauri_current();
  if (--o[kTimer] == 0) {
    Free(o);
    kauri_explosion(o[kX], o[kY]);
    return;
  }
  kauri_move_with_scroll();
  if (o[kX] < 16 || o[kX] > 248 || o[kY] < 1 || o[kY] > 248) {
    o[kX] = o[kY] = 0;
    Free(o);
    return;
  }
  o.SetWord(kY, uint16_t(o.Word(kY) + uint16_t(kHeightSteps[(o[kTimer] / 16) % 8])));
  if (o[kY] >= 248) {
    Free(o);
    return;
  }
  kauri_put_sprite(uint16_t(0x10 << 8 | kMissileTiles[(o[kTimer] / 16) % 8]));
}

void kauri_turret_step() {
  const KauriObject o = kauri_current();
  if (arcade_byte(kplayer::kExit) != 0) {
    kauri_remove_typed();
    return;
  }
  if (arcade_byte(ktyped::kBlastReport) != 0) kauri_blast_hits(0x1021, 0x1021);
  if (kauri_scroll_or_remove()) return;
  if ((arcade_byte(kram::kFrameCounter) & 7) == (o[kSlot] & 7)) {
    const uint8_t a = kauri_aim_at_player().angle;
    o[kFacing] = a;
    o[kCandXFraction] = (uint8_t(a + 7) / 16) % 8;
    const int8_t* m = kTurretMuzzles[o[kCandXFraction]];
    kauri_enemy_fire_offset(uint16_t(uint8_t(m[0]) << 8 | uint8_t(m[1])));
  }
  const uint8_t* t = kTurret[o[kCandXFraction] & 7];
  kauri_put_sprite(uint16_t(t[1] << 8 | t[0]));
}
