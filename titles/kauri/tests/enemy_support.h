// What KAURI's enemy tests share, over the play tests' fixture: open ground
// (no scenery, no ground targets), the player in play, soldiers and typed
// objects placed by hand, one soldier step or typed walk a frame, and a
// script found in the script data.
#pragma once

#include <cstring>

#include "titles/kauri/data/enemy_data.h"
#include "titles/kauri/enemies/kinds.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/enemies/waves.h"
#include "titles/kauri/tests/play_support.h"

namespace kaurifoes {

using namespace kauriplay;

inline KauriObject Typed(uint32_t k) { return KauriObject{klist::kTyped + klist::kRecordBytes * k}; }

class KauriFoes : public KauriPlay {
 protected:
  void SetUp() override {
    KauriPlay::SetUp();
    std::memset(&arcade_byte(0xF800), 0, 0x400);
    std::memset(&arcade_byte(0xE800), 0, 0x120);
    kauri_clear_objects();
    kauri_player_reset();
    arcade_byte(kram::kFrameCounter) = 0;
    arcade_byte(kscroll::kScrolled) = 0;
    DropQueued();
  }
  // A soldier of a kind in slot k, facing and heading `direction`.
  static KauriObject Foot(uint32_t k, uint8_t x, uint8_t y, uint8_t kind, uint8_t direction = 192) {
    const KauriObject s = Place(klist::kSoldiers + klist::kRecordBytes * k, x, y);
    s[kobj::kCandX] = x;
    s[kobj::kCandY] = y;
    s[kobj::kKind] = kind;
    s[kobj::kDirection] = s[kobj::kFacing] = direction;
    return s;
  }
  // A typed object of a kind in slot k, its sprites from `sprite`.
  static KauriObject Object(uint32_t k, uint8_t x, uint8_t y, uint8_t kind, uint16_t sprite = 0xFE40) {
    const KauriObject o = Place(klist::kTyped + klist::kRecordBytes * k, x, y);
    o[kobj::kKind] = kind;
    o[kobj::kXFraction] = 0;
    o[ktyped::kSprites] = kauri::kauri_typed_sprite_counts[kind];
    o.SetWord(kobj::kSpriteHigh, sprite);
    o[kobj::kSlot] = uint8_t(8 - k);
    return o;
  }
  static void Tick() { ++arcade_byte(kram::kFrameCounter); }
  static void SoldierFrame() {
    Tick();
    kauri_step_soldiers();
  }
  static void TypedFrame() {
    Tick();
    kauri_step_typed();
  }
  // The current object set on a record with its sprites.
  static void On(const KauriObject& o) {
    kauri_cur = o.at;
    kauri_spr = o.at >= klist::kSoldiers ? klist::kSoldierSprites + 12 * ((o.at - klist::kSoldiers) / 32)
                                         : o.Word(kobj::kSpriteHigh);
  }
  static void Player(uint8_t x, uint8_t y) {
    arcade_byte(kplayer::kX) = x;
    arcade_byte(kplayer::kY) = y;
  }
  // The offset of the first script byte sequence in the script data.
  static int32_t Find(std::initializer_list<uint8_t> bytes) {
    for (int32_t at = 0; at + int32_t(bytes.size()) <= kauri::kEnemyScriptBytes; ++at) {
      if (std::memcmp(kauri::kEnemyScripts + at, bytes.begin(), bytes.size()) == 0) return at;
    }
    return -1;
  }
};

}  // namespace kaurifoes
