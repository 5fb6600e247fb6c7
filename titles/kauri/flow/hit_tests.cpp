// The in-game frame's hit tests: the player's shots against the soldiers
// (main-loop command 12, posted on even frames, at most two pending), and
// on odd frames the soldiers' contact and the enemy bullets against the
// player (while the setting switch's bit 7 is set).
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/modes.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/flow/play.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/players/player.h"

namespace {

using namespace kobj;

KauriObject Shot(uint32_t k) { return KauriObject{klist::kShots + klist::kRecordBytes * k}; }
KauriObject Soldier(uint32_t k) { return KauriObject{klist::kSoldiers + klist::kRecordBytes * k}; }
KauriObject Bullet(uint32_t k) { return KauriObject{klist::kBullets + klist::kRecordBytes * k}; }

// The 13 x 13 window: x within 6 of the player's, y from the player's to
// 12 above it.
bool Touches(const KauriObject& o) {
  return uint8_t(o[kY] - arcade_byte(kplayer::kY)) < 13 && uint8_t(o[kX] - arcade_byte(kplayer::kX) + 6) < 13;
}

bool PlayerOpen() { return kauri_contact_enabled == 1 && arcade_byte(kplayer::kState) == kActive; }

}  // namespace

void kauri_hit_tests() {
  if ((arcade_byte(kram::kFrameCounter) & 1) == 0) {
    if (arcade_byte(kplay::kShotTests) <= 1) {
      ++arcade_byte(kplay::kShotTests);
      kauri_post_command(0x0C00);
    }
    return;
  }
  if ((arcade_byte(kram::kSwitchesA) & 0x80) == 0) return;
  kauri_contact_test();
  kauri_bullet_test();
}

void kauri_contact_test() {
  if (!PlayerOpen()) return;
  for (uint32_t k = 0; k < klist::kSoldierCount; ++k) {
    const KauriObject s = Soldier(k);
    if (s[kState] == kActive && Touches(s)) {
      arcade_byte(kplayer::kState) = kStruck;
      return;
    }
  }
}

void kauri_bullet_test() {
  if (!PlayerOpen()) return;
  for (uint32_t k = 0; k < klist::kBulletCount; ++k) {
    const KauriObject b = Bullet(k);
    if (b[kState] == kActive && Touches(b)) {
      arcade_byte(kplayer::kState) = kStruck;
      b[kState] = 1;
      return;
    }
  }
}

void kauri_shot_test() {
  for (uint32_t k = 0; k < klist::kPlayerShots; ++k) {
    const KauriObject shot = Shot(k);
    if (shot[kState] != kActive) continue;
    for (uint32_t j = 0; j < klist::kSoldierCount; ++j) {
      const KauriObject s = Soldier(j);
      if (s[kState] == kActive && uint8_t(shot[kY] - s[kY] + 4) <= 20 && uint8_t(s[kX] - shot[kX] + 7) < 15) {
        shot[kState] = 1;
        s[kState] = kStruck;
        break;
      }
      kauri_irq_on();
    }
  }
  --arcade_byte(kplay::kShotTests);
}
