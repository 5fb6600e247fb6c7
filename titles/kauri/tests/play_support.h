// What KAURI's play tests share, over the game tests' fixture: records
// placed by hand (soldiers, bullets, ground targets), a sprite entry read
// back, the main-loop queue read back, the unlocks switched, and the game
// set in play (mode 3, sub-mode 4) at a map position with the course built.
#pragma once

#include <string>
#include <vector>

#include "shell/save/save_buffers.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/kauri/flow/play.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/scroll.h"
#include "titles/kauri/objects/targets.h"
#include "titles/kauri/players/grenades.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/players/shots.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/enemies/waves.h"
#include "titles/kauri/tests/game_support.h"

namespace kauriplay {

struct Sprite {
  uint8_t tile, attribute, x, y;
  bool operator==(const Sprite&) const = default;
};
inline Sprite SpriteAt(uint32_t entry) {
  return {arcade_byte(entry), arcade_byte(entry + 1), arcade_byte(entry + 2), arcade_byte(entry + 3)};
}
inline std::ostream& operator<<(std::ostream& os, const Sprite& s) {
  return os << "{" << int(s.tile) << ", " << int(s.attribute) << ", " << int(s.x) << ", " << int(s.y) << "}";
}

// A record in state 255 at (x, y).
inline KauriObject Place(uint32_t at, uint8_t x, uint8_t y) {
  const KauriObject o{at};
  o[kobj::kState] = kobj::kActive;
  o[kobj::kX] = x;
  o[kobj::kY] = y;
  return o;
}
inline KauriObject Soldier(uint32_t k) { return KauriObject{klist::kSoldiers + klist::kRecordBytes * k}; }
inline KauriObject Bullet(uint32_t k) { return KauriObject{klist::kBullets + klist::kRecordBytes * k}; }
inline KauriObject Shot(uint32_t k) { return KauriObject{klist::kShots + klist::kRecordBytes * k}; }
inline KauriObject Target(uint32_t k) { return KauriObject{klist::kTargets + klist::kTargetBytes * k}; }
inline KauriObject PlayerRecord() { return KauriObject{kplayer::kRecord}; }

// A standing ground target as the placement leaves it.
inline KauriObject StandingTarget(uint32_t k, uint8_t x, uint8_t y, uint8_t shape, uint8_t tile = 10) {
  const KauriObject t = Target(k);
  t[ktarget::kState] = kobj::kActive;
  t[ktarget::kX] = x;
  t[ktarget::kYHigh] = 0;
  t[ktarget::kY] = y;
  t[ktarget::kShape] = shape;
  t[ktarget::kTile] = tile;
  t[ktarget::kAttribute] = 176;
  t[ktarget::kMargin] = shape & 1 ? 12 : 4;
  t[ktarget::kWidth] = shape & 1 ? 37 : 24;
  return t;
}

// The queued main-loop commands (high byte the code), oldest first.
inline std::vector<uint16_t> Queued() {
  std::vector<uint16_t> v;
  const KauriCommandQueue& q = kauri_commands;
  for (int32_t at = q.read; q.entries[at] != 0xFF && v.size() < 32; at = (at + 2) % 64) {
    v.push_back(uint16_t(q.entries[at] << 8 | q.entries[at + 1]));
  }
  return v;
}
inline int32_t CountQueued(uint16_t word) {
  int32_t n = 0;
  for (const uint16_t w : Queued()) n += w == word;
  return n;
}
inline void DropQueued() { kauri_reset_queues(); }

// The sound codes posted and not yet taken.
inline std::vector<uint8_t> Sounds() {
  std::vector<uint8_t> v;
  const KauriSoundRing& r = kauri_sound_ring;
  for (int32_t at = r.read; r.codes[at] != 0xFF && v.size() < 32; at = (at + 1) % 32) v.push_back(r.codes[at]);
  return v;
}

class KauriPlay : public kaurigame::KauriGame {
 protected:
  void SetUp() override {
    KauriGame::SetUp();
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    CreateTitleSettings();
    sd_ = CSystemData::Acquire();
    Unlock(0, false);
    Unlock(7, false);
    Init();
    arcade_byte(kram::kMainMode) = 3;
    arcade_byte(kram::kSubMode) = 4;
  }
  void TearDown() override {
    CSystemData::Release();
    DestroyTitleSettings();
    KauriGame::TearDown();
  }
  void Unlock(int32_t kind, bool on) { sd_->collectibles.switches.data()[kind] = on ? 1 : 0; }
  // The course built at a map position, the player reset, the queues empty.
  static void AtPosition(uint16_t position) {
    arcade_write_word(position, kram::kSavedMapPosition);
    kauri_scroll_restart();
    kauri_player_reset();
    DropQueued();
  }
  // One frame of the play as the frame routine runs it (its wait timer and
  // counter), then the main loop's commands.
  static void Frame() {
    if (kauri_wait_timer > 0) --kauri_wait_timer;
    ++arcade_byte(kram::kFrameCounter);
    kauri_play_mode();
    main_loop_commands();
  }
  static void Frames(int32_t n) {
    for (int32_t k = 0; k < n; ++k) Frame();
  }
  // The player's input byte as the frame routine turns the port into it,
  // with the histories shifted.
  static void Input(uint8_t bits) {
    arcade_byte(kram::kPlayer1In) = bits;
    for (uint32_t i = 0; i < 6; ++i) {
      arcade_byte(kram::kHistory1 + i) = uint8_t(arcade_byte(kram::kHistory1 + i) << 1 | ((bits >> i) & 1));
    }
  }
  CSystemData* sd_ = nullptr;
};

// Input bits: right, left, down, up, fire, grenade.
inline constexpr uint8_t kRight = 1, kLeft = 2, kDown = 4, kUp = 8, kFire = 16, kGrenade = 32;

}  // namespace kauriplay
