// The memory-card screens: the menu's cursor and the questions' answers on
// the pads, every operation without a card ending in its message, and a
// save and a load on a card of the test's own, which refuses a record whose
// checksum does not match.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/screens/card_frames.h"
#include "titles/damson/screens/card_screens.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/draw/text_layer.h"

namespace {

using damsontest::RunFrames;

// A card in slot 1 with at most one file, the save.
struct TestCard {
  bool present = true;
  bool exists = false;
  std::vector<uint8_t> file;
  int writes = 0;
};
TestCard card;

const CardLayer kTestCard{
    [](const char* name, int32_t mode) -> int32_t {
      if (!card.present || std::string(name) != kCardSaveName) return -1;
      if (mode == kCardCreate) {
        if (card.exists) return -1;
        card.exists = true;
        return 3;
      }
      return card.exists ? mode : -1;
    },
    [](int32_t, void* buffer, int32_t bytes) -> int32_t {
      if (int32_t(card.file.size()) != bytes) return -1;
      std::memcpy(buffer, card.file.data(), card.file.size());
      return bytes;
    },
    [](int32_t, const void* buffer, int32_t bytes) -> int32_t {
      const auto* p = static_cast<const uint8_t*>(buffer);
      card.file.assign(p, p + bytes);
      ++card.writes;
      return bytes;
    },
    [](int32_t handle) -> int32_t { return handle >= 0 ? 0 : -1; },
    [](int32_t, int32_t) -> int32_t { return card.present ? 1 : 0; },
    []() -> int32_t { return card.present ? 0 : -1; },
    [](const char*) -> int32_t { return 0; },
};

// The glyphs shown from the blocks' entries on, as the characters they are.
std::string Shown() {
  std::string s;
  for (int i = 200; i < kTextSprites; ++i) {
    const TextSprite& e = text_layer.sprites[i];
    if (e.page != 0) s += char(e.code - 64);
  }
  return s;
}

class CardScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    card = TestCard{};
    card_layer_set(nullptr);
    card_screens = ::CardScreens{};
    settings = SettingsStores{};
    card_screen_state = 2;
    demo_version.index = 0;
    sound_requests = SoundRequests{};
    text_sprites_clear();
  }
  void TearDown() override {
    card_layer_set(nullptr);
    card_screen_state = 0;
  }
  // Runs an operation to its end (no button: each message waits its 241
  // frames); its result.
  static int32_t Run(int32_t (*op)()) {
    static int32_t (*current)();
    static int32_t result;
    current = op;
    result = 1000;
    EXPECT_TRUE(RunFrames([] { result = current(); }, 1200, {}));
    return result;
  }
};

TEST_F(CardScreens, QuestionsStartOnNoAndIgnoreAConfirmRightAfterAMove) {
  struct Case {
    const char* what;
    std::map<int, uint16_t> presses;
    int32_t answer, sound;
    int frames;  // frames until it returned
  };
  // The question's own frames come first: 2 text frames and 2 layout frames.
  const Case cases[] = {
      {"confirm at once", {{4, kPadCross}}, 6, 35, 6},
      {"a move, a confirm too soon, one in time", {{4, kPadLeft}, {5, kPadCross}, {6, kPadCross}}, 5, 34, 8},
      {"cancel", {{4, kPadTriangle}}, 255, 35, 4},
  };
  for (const Case& c : cases) {
    static int32_t answer;
    static int frame, returned_at;
    answer = 0;
    returned_at = -1;
    EXPECT_TRUE(RunFrames(
        [] {
          answer = card_confirm(2, 32);
          returned_at = frame;
        },
        40, c.presses, [](int f) { frame = f; }))
        << c.what;
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(sound_requests.code, c.sound) << c.what;
    EXPECT_EQ(returned_at, c.frames) << c.what;
  }
}

TEST_F(CardScreens, TheMenuCursorStopsAtItsEndsAndSoundsOnlyWhenItMoves) {
  static int32_t row;
  static std::vector<int32_t> sounds;
  sounds.clear();
  row = 0;
  int seen = 0;
  const std::map<int, uint16_t> presses = {{3, kPadUp},    {4, kPadDown},   {5, kPadDown},
                                           {6, kPadDown},  {7, kPadCross}};
  EXPECT_TRUE(RunFrames([] { row = card_menu_choose(1); }, 20, presses, [&](int) {
    if (sound_requests.count != seen) sounds.push_back(sound_requests.code);
    seen = sound_requests.count;
  }));
  if (sound_requests.count != seen) sounds.push_back(sound_requests.code);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(sounds, (std::vector<int32_t>{33, 33, 34})) << "up at row 1 and down at row 3 are silent";
  EXPECT_NE(Shown().find("MEMORY CARD"), std::string::npos);

  // The memory-card row's screens: START leaves the menu and closes them.
  EXPECT_TRUE(RunFrames(screen_scroll_wait, 300, {{120, kPadStart}}));
  EXPECT_EQ(card_screen_state, 0);
  EXPECT_EQ(palettes.source.bank(8)[96 + 16], kPaletteTableA[16 * 1]) << "the card screens' colours";
}

TEST_F(CardScreens, WithoutACardEveryOperationEndsInItsMessage) {
  struct Case {
    int32_t (*op)();
    int32_t result;
    const char* message;
  };
  const Case cases[] = {
      {card_save, -1, "NO MEMORY CARDINSERT A CARDTO SAVE."},
      {card_load, -1, "NO MEMORY CARDINSERT A CARDWITH A SAVE."},
      {card_save_default, -1, "NO MEMORY CARDINSERT A CARDWITH A SAVE."},
  };
  for (const Case& c : cases) {
    card_screen_state = 2;
    EXPECT_EQ(Run(c.op), c.result) << c.message;
    EXPECT_EQ(Shown(), c.message);
  }
  // The status without a card: every request is refused, within bounds.
  static int32_t status;
  EXPECT_TRUE(RunFrames([] { status = card_status(0); }, 1000, {}));
  EXPECT_EQ(status, 1);
}

TEST_F(CardScreens, ASaveIsLoadedBackAndABrokenOneIsRefused) {
  card_layer_set(&kTestCard);
  card_screens.version = 0;  // DAMSON
  settings.live.options.byte(kOptScreenX) = 5;
  settings.live.ranking.entries[0].score = 77777;
  EXPECT_EQ(Run(card_save), 0);
  EXPECT_NE(Shown().find("ALL SETTINGS SAVED."), std::string::npos) << Shown();
  ASSERT_EQ(card.file.size(), sizeof(CardSaveRecord));
  CardSaveRecord saved;
  std::memcpy(&saved, card.file.data(), sizeof saved);
  EXPECT_EQ(std::string(saved.magic, 2), "SC");
  EXPECT_TRUE(card_record_intact(saved));
  EXPECT_EQ(saved.image.versions[2].ranking.entries[0].score, 77777u);
  EXPECT_EQ(saved.image.versions[0].options.byte(kOptScreenX), 5) << "the position in every block";

  // Loaded back over other settings.
  settings = SettingsStores{};
  EXPECT_EQ(Run(card_load), 0);
  EXPECT_NE(Shown().find("ALL SETTINGS LOADED."), std::string::npos) << Shown();
  EXPECT_EQ(settings.versions[2].ranking.entries[0].score, 77777u);

  // One byte of the image changed on the card: neither a load nor a save
  // takes it, and the card keeps it.
  card.file[384 + 100] ^= 1;
  const std::vector<uint8_t> broken = card.file;
  settings = SettingsStores{};
  EXPECT_EQ(Run(card_load), -2);
  EXPECT_NE(Shown().find("LOAD FAILED"), std::string::npos) << Shown();
  EXPECT_EQ(settings.versions[2].ranking.entries[0].score, 0u);
  EXPECT_EQ(Run(card_save), -2);
  EXPECT_NE(Shown().find("SAVE FAILED"), std::string::npos) << Shown();
  EXPECT_EQ(card.file, broken);

  // A whole checksum over a screen position the game does not take: refused
  // as well.
  CardSaveRecord odd;
  std::memcpy(&odd, card.file.data(), sizeof odd);
  odd.image.versions[1].options.byte(kOptScreenX) = 100;
  odd.checksum = card_image_checksum(odd.image);
  std::memcpy(card.file.data(), &odd, sizeof odd);
  EXPECT_EQ(Run(card_load), -2);
  EXPECT_EQ(settings.versions[1].options.byte(kOptScreenX), 0);

  // A default rewrite writes the version's defaults; the card's directory
  // never finds the save, so it ends in the no-save message.
  card.file.clear();
  card.exists = false;
  EXPECT_EQ(Run(card_save), 0);
  const int writes = card.writes;
  EXPECT_EQ(Run(card_save_default), 0);
  EXPECT_EQ(card.writes, writes + 1);
  EXPECT_NE(Shown().find("NO SAVE WAS FOUND"), std::string::npos) << Shown();
  std::memcpy(&saved, card.file.data(), sizeof saved);
  EXPECT_EQ(saved.image.versions[2].ranking.entries[0].score, DefaultRankingTable(2).entries[0].score);
}

}  // namespace
