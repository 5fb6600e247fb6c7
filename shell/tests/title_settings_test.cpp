// The settings accessors with and without a title object, and the range
// checks on settings that come back from save data or a hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "shell/graphics/wallpaper_names.h"
#include "shell/save/save_buffers.h"
#include "shell/sound/sound.h"
#include "shell/system/system_data.h"
#include "shell/tests/test_title.h"
#include "shell/title/port_title_forms.h"
#include "shell/title/title_settings.h"

namespace {

class TitleSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    TestTitleCalls().clear();
  }
  void TearDown() override {
    DestroyTitleSettings();
    SetTestTitleWithoutSettings(false);
  }
  static TitlePlayerRecord& Own(int32_t player) { return GetTitleSettingsBlock()->players[player]; }
};

TEST_F(TitleSettingsTest, WithoutAnObjectAccessorsGiveTheirDefaults) {
  SetTestTitleWithoutSettings(true);
  CreateTitleSettings();
  ResetVolumeFactors();
  SetBgmVolumeFactorSetting(0.5f);
  EXPECT_EQ(GetTitleSettingsBlock(), nullptr);
  EXPECT_EQ(GetScreenOrientation(), 3);
  EXPECT_EQ(GetScreenSizeMode(), 3);
  EXPECT_EQ(GetTitleGameLevel(), 3);
  EXPECT_EQ(GetWallpaperSet(), 3);
  EXPECT_EQ(GetPlayerRapidFire(0), 0);
  EXPECT_EQ(GetPlayerControlType(0), 0);
  EXPECT_EQ(GetTitleProgressFlag(), 0);
  EXPECT_EQ(GetRotatedControlType(0), 0);
  EXPECT_FALSE(IsButtonOverAssigned(22));
  EXPECT_FALSE(IsUnlockableOn(0));
  SetScreenOrientation(1);
  SetTitleGameLevel(1);
  EXPECT_EQ(GetScreenOrientation(), 3);
  EXPECT_EQ(GetTitleGameLevel(), 3);
  // The reset flag lives in the title area: set even without an object;
  // the volume factors stay.
  ResetTitleSettings();
  EXPECT_EQ(GetSettingsResetFlag(), 1);
  EXPECT_EQ(GetBgmVolumeFactorSetting(), 0.5f);
  EXPECT_EQ(TitleNumber(), kTestTitleNumber);
}

TEST_F(TitleSettingsTest, ResetAllAndTheBlockFields) {
  CreateTitleSettings();
  SetBgmVolumeFactorSetting(0.25f);
  ResetTitleSettings();
  EXPECT_EQ(GetSettingsResetFlag(), 1);
  EXPECT_EQ(GetBgmVolumeFactorSetting(), 1.0f);
  EXPECT_EQ(GetScreenOrientation(), 3);
  EXPECT_EQ(GetScreenSizeMode(), 2);
  EXPECT_EQ(GetTitleGameLevel(), 0);
  EXPECT_EQ(GetWallpaperSet(), 0);
  EXPECT_EQ(Own(2).buttons[0], 2);
  EXPECT_EQ(Own(2).buttons[7], 1);
  EXPECT_EQ(TestOwnByte(), 7);
  EXPECT_EQ(TestTitleCalls().front(), "ResetGameSettings");
  EXPECT_EQ(std::count(TestTitleCalls().begin(), TestTitleCalls().end(), "ResetRecordTable"), 3);

  SetTitleGameLevel(2);
  SetScreenSizeMode(1);
  EXPECT_EQ(GetTitleGameLevel(), 2);
  EXPECT_EQ(GetScreenSizeMode(), 1);
  TestSettingsObject()->progress_flag = 5;
  EXPECT_EQ(GetTitleProgressFlag(), 1);

  Own(1).control_type = 4;
  Own(1).extra[2] = 9;
  ResetPlayerControls(1);
  EXPECT_EQ(Own(1).control_type, 0);
  EXPECT_EQ(Own(1).extra[2], 0);
  EXPECT_EQ(GetPlayerRapidFire(3), 0);  // no such player
}

TEST_F(TitleSettingsTest, RotatedControlTypeNeedsTheFlagAndOrientation2) {
  CreateTitleSettings();
  Own(0).control_type = 6;
  for (int32_t orientation : {0, 1, 3}) {
    SetScreenOrientation(orientation);
    EXPECT_EQ(GetRotatedControlType(0), 0) << orientation;
  }
  SetScreenOrientation(2);
  EXPECT_EQ(GetRotatedControlType(0), 6);
  TestSettingsObject()->button_flags = kButtonRowRapidFire;
  EXPECT_EQ(GetRotatedControlType(0), 0);
}

TEST_F(TitleSettingsTest, ButtonOverAssignedCountsTheOwnPlayersTwelveWords) {
  CreateTitleSettings();
  SingletonUse<CSystemData> sd;
  sd->local_player = 1;
  TitlePlayerRecord& r = Own(1);
  for (int i = 0; i < 4; ++i) r.buttons[i] = 22;
  r.extra[3] = 22;
  r.unused[0] = 22;  // not an assignment word
  EXPECT_FALSE(IsButtonOverAssigned(22));  // five
  r.extra[0] = 22;
  EXPECT_TRUE(IsButtonOverAssigned(22));   // six
  EXPECT_FALSE(IsButtonOverAssigned(0));
  sd->local_player = 7;  // not a player: nothing to count
  EXPECT_FALSE(IsButtonOverAssigned(22));
  sd->local_player = 0;
}

TEST_F(TitleSettingsTest, UnlockablesFollowTheCheatSwitches) {
  CreateTitleSettings();
  SingletonUse<CSystemData> sd;
  uint8_t* sw = sd->collectibles.switches.data();
  sw[35] = 1;
  EXPECT_TRUE(IsUnlockableOn(13));
  EXPECT_FALSE(IsUnlockableOn(0));
  EXPECT_FALSE(IsUnlockableOn(99));  // mapped to -1
  sw[35] = 0;
}

// The port titles' unlock form: a listed switch whose cheat is locked goes
// off; an unlocked one, an unlisted one and an index past the switches are
// left alone.
TEST_F(TitleSettingsTest, PortUnlocksClearTheListedSwitchesOfLockedCheats) {
  CreateTitleSettings();
  SingletonUse<CSystemData> sd;
  CCollectibles& c = sd->collectibles;
  uint8_t* sw = c.switches.data();
  sw[36] = sw[37] = sw[38] = 1;
  c.cheats[37] = 1;
  c.cheats[38] = 0;
  static constexpr int32_t kIndexes[] = {37, 38, 999, -1};
  ApplyPortUnlocks(kIndexes, 4);
  sw = sd->collectibles.switches.data();
  EXPECT_EQ(sw[36], 1);
  EXPECT_EQ(sw[37], 1);
  EXPECT_EQ(sw[38], 0);
  sw[36] = sw[37] = 0;
  sd->collectibles.cheats[37] = 0;
}

TEST(PortTitleForms, BcdScoresAsTheShellsDigits) {
  const struct {
    uint8_t bcd[3];
    uint8_t digits[8];
  } cases[] = {
      {{0x12, 0x34, 0x56}, {0, 1, 2, 3, 4, 5, 6, 0}},
      {{0x00, 0x00, 0x00}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {{0x99, 0x99, 0x99}, {0, 9, 9, 9, 9, 9, 9, 0}},
  };
  for (const auto& c : cases) {
    uint8_t out[8];
    std::memset(out, 0xAA, sizeof out);
    score_bcd_to_digits(out, c.bcd);
    EXPECT_EQ(0, std::memcmp(out, c.digits, 8)) << int(c.bcd[0]);
  }
}

// The record's words in the pad buttons' order, 1 and 2 to the title's two
// functions, anything else to none; the defaults.
TEST(PortTitleForms, ButtonsFromThePlayerRecordAndTheirDefaults) {
  constexpr PortButtonFunctions kFunctions = {10, 11, 99};
  TitlePlayerRecord r{};
  uint16_t buttons[8], extra[4];
  ApplyPortPlayerButtons(r, kFunctions, buttons, extra);
  for (uint16_t b : buttons) EXPECT_EQ(b, 99);
  for (uint16_t e : extra) EXPECT_EQ(e, 99);
  // Word w holds 1 for w = 6 (circle) and 0 (R1), 2 for w = 3 (L2), 5 for w = 4.
  const int32_t words[8] = {1, 0, 0, 2, 5, 0, 1, 0};
  std::memcpy(r.buttons, words, sizeof words);
  r.extra[0] = 2, r.extra[1] = 1, r.extra[2] = 3, r.extra[3] = -1;
  ApplyPortPlayerButtons(r, kFunctions, buttons, extra);
  const uint16_t want[8] = {10, 99, 99, 99, 10, 99, 99, 11};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(buttons[i], want[i]) << i;
  const uint16_t want_extra[4] = {11, 10, 99, 99};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(extra[i], want_extra[i]) << i;
  r.rapid_fire = 1;
  ResetPortPlayerButtons(r);
  const int32_t defaults[8] = {0, 0, 0, 0, 2, 0, 2, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r.buttons[i], defaults[i]) << i;
  EXPECT_EQ(r.rapid_fire, 0);
  EXPECT_EQ(r.extra[0], 2) << "the extra words are kept";
}

// Names from byte 8 of 16-byte rows: three bytes, or the title's length.
TEST(PortTitleForms, RankingNamesComparedOverTheTitlesLength) {
  uint8_t a[32] = {}, b[32] = {};
  std::memcpy(a + 16 + 8, "ABCDEFGH", 8);
  std::memcpy(b + 8, "ABCDEFGX", 8);
  EXPECT_EQ(CompareRecordName(a, 1, b, 0), 0);
  EXPECT_EQ(CompareRecordName(a, 1, b, 0, 7), 0);
  EXPECT_EQ(CompareRecordName(a, 1, b, 0, 8), 1);
  b[8 + 2] = 'x';
  EXPECT_EQ(CompareRecordName(a, 1, b, 0), 1);
}

TEST_F(TitleSettingsTest, RankingTablesAreClearedBeforeTheTitleFillsThem) {
  CreateTitleSettings();
  uint8_t table[kRankingTableBytes];
  std::memset(table, 0xAA, sizeof table);
  GetRankingTable(table);
  EXPECT_EQ(table[0], 9);
  EXPECT_EQ(table[419], 0);
  std::memset(table, 0xAA, sizeof table);
  GetRankingTable2(table);  // the base fills nothing
  EXPECT_EQ(table[0], 0);
}

// Settings that come back from outside are put in range before the game
// takes them.
TEST_F(TitleSettingsTest, RestoreBringsLoadedFieldsIntoRange) {
  CreateTitleSettings();
  ResetTitleSettings();
  struct Case {
    const char* what;
    void (*spoil)(TitleSettingsBlock&);
  };
  const Case cases[] = {
      {"game level", [](TitleSettingsBlock& b) { b.game_level = 200; }},
      {"size mode", [](TitleSettingsBlock& b) { b.size_mode = 3; }},
      {"negative size mode", [](TitleSettingsBlock& b) { b.size_mode = -1; }},
      {"orientation", [](TitleSettingsBlock& b) { b.orientation = 0x7FFFFFFF; }},
      {"own byte", [](TitleSettingsBlock&) { TestOwnByte() = 250; }},
  };
  for (const Case& c : cases) {
    ResetTitleSettings();
    c.spoil(*GetTitleSettingsBlock());
    TestTitleCalls().clear();
    RestoreTitleSettings();
    EXPECT_LE(GetTitleGameLevel(), 2) << c.what;
    EXPECT_GE(GetScreenSizeMode(), 0) << c.what;
    EXPECT_LE(GetScreenSizeMode(), 2) << c.what;
    EXPECT_LE(GetScreenOrientation(), 3) << c.what;
    EXPECT_LE(TestOwnByte(), 7) << c.what;
    EXPECT_EQ(TestTitleCalls(), (std::vector<std::string>{"LoadIntoGame", "RefreshGame"})) << c.what;
  }
  // In-range values are kept as they are.
  SetScreenOrientation(2);
  SetScreenSizeMode(1);
  SetTitleGameLevel(2);
  RestoreTitleSettings();
  EXPECT_EQ(GetScreenOrientation(), 2);
  EXPECT_EQ(GetScreenSizeMode(), 1);
  EXPECT_EQ(GetTitleGameLevel(), 2);
}

TEST_F(TitleSettingsTest, RestoreAppliesTheStoredVolumeFactors) {
  CreateTitleSettings();
  SetBgmVolumeFactorSetting(0.5f);
  SetSeVolumeFactorSetting(0.75f);
  RestoreTitleSettings();
  EXPECT_EQ(GetBgmVolumeFactor(), 0.5f);
  EXPECT_EQ(GetSeVolumeFactor(), 0.75f);
  // A factor that is not a number or out of 0-1 comes back as 1.0.
  uint32_t nan_bits = 0x7FC00000u;
  std::memcpy(TitleArea() + kTitleAreaBgmVolumeFactor, &nan_bits, 4);
  SetSeVolumeFactorSetting(40.0f);
  RestoreTitleSettings();
  EXPECT_EQ(GetBgmVolumeFactor(), 1.0f);
  EXPECT_EQ(GetSeVolumeFactor(), 1.0f);
}

}  // namespace

namespace {

// Each title's wallpaper key by title number; set 1 names KEY.AIM, any other
// set KEY_2.AIM.
TEST(WallpaperNames, EveryTitleHasAnImageInEachSet) {
  const char* const keys[19] = {"MAPLE", "GINKGO", "SEQUOIA", "ILEX",   "CEDAR",  "NUTMEG", "JUNIPER",
                                "OLIVE", "POPLAR", "HAZEL",   "KAURI",  "QUINCE", "LARCH",  "ROWAN",
                                "ASPEN", "DAMSON", "SPRUCE",  "ALDER",  "BIRCH"};
  for (int32_t n = 0; n < 19; ++n) {
    const std::string stem = std::string("DATA/WALL/USA/") + keys[n];
    EXPECT_EQ(WallpaperImageName(n, 1), stem + ".AIM") << n;
    EXPECT_EQ(WallpaperImageName(n, 2), stem + "_2.AIM") << n;
    EXPECT_EQ(WallpaperImageName(n, 0), stem + "_2.AIM") << n;
  }
  EXPECT_STREQ(WallpaperImageName(-1, 1), "");
  EXPECT_STREQ(WallpaperImageName(19, 1), "");
}

}  // namespace
