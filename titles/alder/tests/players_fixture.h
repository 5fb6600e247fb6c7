// The fixture of the player side's tests: the machine as a game in play
// leaves it, the program image with its lists (which a test may replace),
// and a look at the sound commands the bridge queued.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/players/players.h"
#include "titles/alder/board/references.h"
#include "titles/alder/adapters/sound_bridge.h"
#include "titles/alder/board/switches.h"
#include "titles/alder/tests/alder_test_support.h"
#include "tools/alder_data/alder_data.h"
#include "translate68k/board/board_input.h"

namespace playertest {

inline std::string ReadData(const char* name) {
  std::ifstream in(std::string(ALDER_DATA_DIR) + "/" + name);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The image the data builder makes from the title's sources.
inline std::vector<uint8_t>& Image() {
  static std::vector<uint8_t> image;
  return image;
}

// Image offsets from here on are free for a test's own lists.
inline constexpr uint32_t kTestLists = 0x7f000;

// The image's big-endian fields.
inline void Put16(uint32_t at, uint32_t v) { pf::PutBe16(&Image().at(at), v); }
inline void Put32(uint32_t at, uint32_t v) { pf::PutBe32(&Image().at(at), v); }
inline uint32_t Be32(uint32_t at) { return pf::Be32(&Image().at(at)); }

class Players : public testing::Test {
 protected:
  void SetUp() override {
    aldertest::FreshMachine();
    static const std::vector<uint8_t> built = [] {
      std::vector<uint8_t> image;
      std::string err;
      EXPECT_TRUE(alder_data::BuildProgramImage(ReadData("palettes.txt"),
                                                ReadData("patterns.txt") + alder_data::TurretPatternsText() +
                                                    alder_data::ShipPatternsText(),
                                                image, err))
          << err;
      return image;
    }();
    Image() = built;
    alder_program_image = Image().data();
    alder_program_lists_index();
    alder_object_lists_reset();
    alder_game_frozen = 0;
    alder_lists_stop_flag = 0;
    alder_enemy_shot_stop = 0;
    alder_timer_next = nullptr;
    alder_item_chain_reset();
    std::memset(alder_button_table, 0, sizeof alder_button_table);
    wr16(cpu.a5 + kGameState, 3);
    wr8(cpu.a5 + kVersionFlag, 1);
    wr16(cpu.a5 + kScene, 1);
    alder_sound_write_offset = 0;
    seen_ = 0;
    // No extra life comes in the way.
    for (uint32_t extend : {0x831cu, 0x8328u}) wr32(cpu.a5 + extend, 0x99999999);
    board_input.words[0] = &words_[0];
    board_input.words[1] = &words_[1];
  }
  void TearDown() override { board_input.words[0] = board_input.words[1] = nullptr; }

  // A player in play with its ship at (x, y) in state 2.
  uint32_t ShipInPlay(uint32_t player, int32_t x, int32_t y) {
    const uint32_t ship = cpu.a5 + (player ? kPlayer2 : kPlayer1);
    wr8(ship + kPlState, 14);
    wr8(ship + kObjOwner, player);
    wr8(ship + kPlShipState, 2);
    wr32(ship + kObjX, uint32_t(x) << 16);
    wr32(ship + kObjY, uint32_t(y) << 16);
    wr8(ship + kPlTilt, 64);
    wr8(ship + kPlWeapon, 1);
    wr8(ship + kPlWeaponTaken, 1);
    const uint32_t pod = ship + kRecPod;
    wr8(pod + kObjActive, 14);
    wr8(pod + kObjKind, 3);
    wr8(pod + kObjOwner, player);
    wr16(pod + kObjLink, alder_short_address(ship - cpu.a5));
    wr8(pod + 0x50, 1);
    for (uint32_t o : {kRecOverlay, kRecThruster, kRecCharge, kRecTurret}) {
      wr16(ship + o + kObjLink, alder_short_address(ship - cpu.a5));
      wr8(ship + o + kObjOwner, player);
    }
    return ship;
  }

  // One frame of a player's control with the held input `held` as the
  // record takes it (bit 4: a button of the fire function, bit 0 of the
  // input word) and the pod direction.
  void Control(uint32_t ship, uint32_t held, uint32_t direction = 64) {
    const bool second = rd8(ship + kObjOwner) != 0;
    alder_button_table[second][0] = 1;
    words_[second] = (held & kFireBit) ? 0xfffe : 0xffff;
    wr8(cpu.a5 + (second ? kHeldP2 : kHeldP1), held & ~0x30u);
    wr8(cpu.a5 + (second ? kPodDirP2 : kPodDirP1), direction);
    cpu.a6 = ship;
    alder_player_control();
  }

  // The sound codes queued since the last look.
  std::vector<uint32_t> Sounds() {
    std::vector<uint32_t> v;
    for (; seen_ != alder_sound_write_offset; seen_ = (seen_ + 16) & 0xff0)
      v.push_back(aldertest::Queued(seen_ / 16).command);
    return v;
  }

  // Live slots of list E of a kind.
  uint32_t CountE(uint32_t kind) {
    uint32_t n = 0;
    for (uint32_t i = 0; i < 64; ++i) {
      const uint32_t s = cpu.a5 + kListE.first_slot + i * kListE.slot_bytes;
      n += rd8(s + kObjActive) != 0 && rd8(s + kObjKind) == kind;
    }
    return n;
  }

 private:
  uint16_t seen_ = 0;
  uint16_t words_[2] = {0xffff, 0xffff};
};

}  // namespace playertest
