// DAMSON's program under both modules' records, routine by routine on one
// fixture each: what ASPEN's record changes (the text list's 400 entries,
// the settings set of the demo version index, the version link without the
// module switch, the button write-back, the fighters' files, pointers and
// colours, the title screen's set-up, the resets and runners, the stage's
// settle, the attract's demonstrations, the title table, the frame end's
// borders, the main loop's requests and game end) and what it keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "portlayer/damson_build.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_console.h"
#include "shell/tests/support.h"
#include "titles/aspen/aspen_record.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/screens/button_config.h"
#include "titles/damson/screens/gallery.h"
#include "titles/damson/screens/link_start.h"
#include "titles/damson/screens/round_screens.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/tests/damson_fixture.h"
#include "tools/damson_data/kvx_tree.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

using shelltest::Diagnostics;
using shelltest::RunInKernel;

const std::string& kRoot = damsontest::kDataRoot;

struct Module {
  const char* name;
  const DamsonModuleRecord* record;
};
// DAMSON's record is the module record these tests link.
const Module kModules[] = {{"DAMSON", &kModuleRecord}, {"ASPEN", &kAspenRecord}};

class Records : public damsontest::DiscFixture {
 protected:
  Records() {
    settings = SettingsStores{};
    demo_version = DemoVersion{};
    main_requests = MainRequests{};
    flow_entry = FlowEntryState{};
    text_layer = TextLayer{};
    port_flags = PortFlags{};
  }
  ~Records() override { module_record_for_tests = nullptr; }
  static void Use(const Module& m) { module_record_for_tests = m.record; }
};

// ---- The text layer -----------------------------------------------------------------------

// The clears, the writers and the frame's walk stop at the record's count:
// ASPEN's upper clear frees 220-399 and never touches an entry after it.
TEST_F(Records, TheTextListEndsAtTheRecordsCount) {
  struct Case {
    const Module& module;
    int32_t count;
  };
  for (const Case& c : {Case{kModules[0], 600}, Case{kModules[1], 400}}) {
    Use(c.module);
    EXPECT_EQ(text_sprite_count(), c.count) << c.module.name;
    for (TextSprite& s : text_layer.sprites) s.page = 7;
    text_sprites_clear_upper();
    for (int i = 0; i < kTextSprites; ++i) {
      const bool cleared = i >= kUpperTextSprites && i < c.count;
      ASSERT_EQ(text_layer.sprites[i].page == 0, cleared) << c.module.name << " entry " << i;
    }
    for (TextSprite& s : text_layer.sprites) s.page = 7;
    text_layer.changed = 0;
    text_sprites_clear();
    EXPECT_EQ(text_layer.changed, 1);
    for (int i = 0; i < kTextSprites; ++i) ASSERT_EQ(text_layer.sprites[i].page == 0, i < c.count) << i;
    const uint32_t dropped = text_layer.dropped;
    text_sprite_set(10, 10, 450, 28, 13, 65, 0, 0);
    EXPECT_EQ(text_layer.dropped - dropped, c.count == 400 ? 1u : 0u) << c.module.name << ": entry 450";
  }
}

// ---- Settings -------------------------------------------------------------------------------

// DAMSON's apply takes the module version's store, keeps the live action
// masks and refreshes the linked-play tables; ASPEN's takes the store of the
// demo version index (0: DAMSON's, 1: ASPEN's, 2: NORMAL's), its masks
// with it, and the first five ranking entries, and leaves the linked-play
// tables. The Part's word offsets of each index's option table (26 words
// each, after one), button tables (52 words each) and ranking (6 pairs
// each) name the same store.
TEST_F(Records, SettingsApplyTakesTheStoreOfItsForm) {
  struct Case {
    const Module& module;
    int32_t demo_index, module_version;
    int32_t option_words, button_words, ranking_pair;  // the Part's numbers (ASPEN)
    int32_t store;
    bool masks_kept, linked_refreshed;
    int ranking_entries;
  };
  const Case cases[] = {
      {kModules[1], 0, -1, 79, 156, 18, 2, false, false, 5},
      {kModules[1], 1, -1, 53, 104, 12, 1, false, false, 5},
      {kModules[1], 2, -1, 27, 52, 6, 0, false, false, 5},
      {kModules[0], 1, 2, 0, 0, 0, 2, true, true, 6},
      {kModules[0], 2, 0, 0, 0, 0, 0, true, true, 6},
  };
  for (const Case& c : cases) {
    Use(c.module);
    if (c.option_words != 0) {
      ASSERT_EQ(c.option_words / 26 - 1, c.store);
      ASSERT_EQ(c.button_words / 52 - 1, c.store);
      ASSERT_EQ(c.ranking_pair / 6 - 1, c.store);
    }
    settings = SettingsStores{};
    for (int v = 0; v < 3; ++v) {
      VersionStore& s = settings.versions[v];
      s.options.masks[0][0] = uint16_t(100 + v);
      s.options.byte(32) = uint8_t(10 + v);
      s.buttons.sides[1].rounds_fought = uint16_t(200 + v);
      for (int e = 0; e < 6; ++e) s.ranking.entries[e].score = uint32_t(1000 * (v + 1) + e);
    }
    settings.live.options.masks[0][0] = 7;
    settings.live.ranking.entries[5].score = 55;
    demo_version.index = int8_t(c.demo_index);
    version_module_set(c.module_version);
    RunInKernel([] { settings_apply(); });
    const VersionStore& from = settings.versions[c.store];
    const std::string what = std::string(c.module.name) + " index " + std::to_string(c.demo_index);
    EXPECT_EQ(settings.live.options.byte(32), from.options.byte(32)) << what;
    EXPECT_EQ(settings.live.options.masks[0][0], c.masks_kept ? 7 : from.options.masks[0][0]) << what;
    EXPECT_EQ(settings.live.buttons.sides[1].rounds_fought, from.buttons.sides[1].rounds_fought) << what;
    EXPECT_EQ(settings.linked_options.byte(32), c.linked_refreshed ? from.options.byte(32) : 0) << what;
    EXPECT_EQ(settings.live.ranking.entries[4].score, from.ranking.entries[4].score) << what;
    EXPECT_EQ(settings.live.ranking.entries[5].score, c.ranking_entries == 6 ? from.ranking.entries[5].score : 55u)
        << what;
    EXPECT_EQ(game_state.high_score, from.ranking.entries[0].score) << what;
  }
  version_module_set(-1);
}

// The button configuration writes the assignment back to the module's own
// version's store: DAMSON's, or ASPEN's (the Part's slot 53 words on: the
// second store after the live table).
TEST_F(Records, TheButtonConfigurationWritesBackToTheOwnStore) {
  for (const auto& [module, store] : {std::pair{kModules[0], 2}, std::pair{kModules[1], 53 / 26 - 1}}) {
    Use(module);
    settings = SettingsStores{};
    settings.live.options.masks[1][3] = 0x40;
    EXPECT_TRUE(damsontest::RunFrames([] { button_config_screen(); }, 20, {{3, kPadStart}})) << module.name;
    for (int v = 0; v < 3; ++v) {
      EXPECT_EQ(settings.versions[v].options.masks[1][3], v == store ? 0x40 : 0) << module.name << " store " << v;
    }
  }
}

// ---- The linked start -----------------------------------------------------------------------

// After the linked match DAMSON's linked start switches to the chosen
// version's module (the end request cleared, the relaunch asked for, which
// comes back here); ASPEN's stays in its module.
TEST_F(Records, TheVersionLinkSwitchesTheModuleOnlyInDamsons) {
  disc_.Write(kRoot + "DAMSON/MAIN/PLXXC.COL", std::vector<uint8_t>(4096, 0));
  static bool finished;
  for (const Module& m : kModules) {
    Use(m);
    Diagnostics diag;
    main_requests.end_request = 7;
    version_module_set(2);
    finished = false;
    RunTask(
        [] {
          link_versus_start();
          finished = true;
          gtask_wait(100000);
        },
        300, [](int f) {
          if (f >= 5) game_state.link_end = 1;
        });
    EXPECT_TRUE(finished) << m.name;
    const bool switched = m.record == &kModuleRecord;
    EXPECT_EQ(main_requests.end_request, switched ? 0 : 7) << m.name;
    EXPECT_EQ(diag.text().find("KVXDAMSON.PRX: not on the disc") != std::string::npos, switched) << diag.text();
  }
  version_module_set(-1);
}

// ---- Fighters ------------------------------------------------------------------------------------

// ASPEN's table is the ASPEN third of DAMSON's offsets.
TEST_F(Records, AspensFighterOffsetsAreTheAspenColumnOfDamsons) {
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(kAspenChrOffsets.b[c], uint32_t(damson_layout::kBlock1[12 + c])) << c;
    EXPECT_EQ(kAspenChrOffsets.c[c], uint32_t(damson_layout::kBlock2[12 + c])) << c;
    EXPECT_EQ(kAspenChrOffsets.d[c], uint32_t(damson_layout::kBlock3[12 + c])) << c;
  }
}

// A forced load of character 10: DAMSON's module (one version) reads HX0A,
// ASPEN's JX0A with sub-blocks B and C at the same place, 0x3CCC0 on.
TEST_F(Records, AForcedLoadTakesTheRecordsFileAndOffsets) {
  disc_.Write(kRoot + "DAMSON/PLAYCHR/HX0A.CHR", std::vector<uint8_t>(0x3E000, 0xD0));
  disc_.Write(kRoot + "ASPEN/PLAYCHR/JX0A.CHR", std::vector<uint8_t>(0x3E000, 0xA0));
  struct Case {
    const Module& module;
    uint8_t first;
    uint32_t b, c, d;
  };
  const Case cases[] = {{kModules[0], 0xD0, 249024, 249024, 252160}, {kModules[1], 0xA0, 0x3CCC0, 0x3CCC0, 0x3D900}};
  for (const Case& k : cases) {
    Use(k.module);
    game_state = GameState{};
    player_works[1] = PlayerWork{};
    player_works[1].character = 10;
    fighter_chr_pointers = FighterChrPointers{};
    uint8_t* bank = data_banks.bank[1];
    RunInKernel([bank] { load_fighter_chr(1, bank, 1); });
    EXPECT_EQ(bank[0], k.first) << k.module.name;
    EXPECT_EQ(fighter_chr_pointers.file_block2[2][0].get(), bank) << k.module.name;
    EXPECT_EQ(fighter_chr_pointers.block13[1][0].get(), bank + k.b) << k.module.name;
    EXPECT_EQ(fighter_chr_pointers.file_block2[2][1].get(), bank + k.c) << k.module.name;
    EXPECT_EQ(fighter_chr_pointers.block13[1][1].get(), bank + k.d) << k.module.name;
  }
}

// ASPEN's loader refuses what its table cannot name and what is too short
// to hold it: a character past 11 loads nothing (reported once), a file
// shorter than its sub-block D offset is refused with its name and both
// sizes, and nothing of the side points into it.
TEST_F(Records, AspensLoaderRefusesAnUnknownCharacterAndAShortFile) {
  Use(kModules[1]);
  disc_.Write(kRoot + "ASPEN/PLAYCHR/JX03.CHR", std::vector<uint8_t>(100, 0xA3));
  Diagnostics diag;
  uint8_t* bank = data_banks.bank[0];
  bank[0] = 0xEE;
  fighter_chr_pointers.file_block2[1][0] = bank;
  player_works[0] = PlayerWork{};
  player_works[0].character = 12;
  RunInKernel([bank] {
    load_fighter_chr(0, bank, 1);
    load_fighter_chr(0, bank, 1);
  });
  EXPECT_EQ(bank[0], 0xEE) << "nothing loaded";
  const std::string text = diag.text();
  const std::string line = "fighter of side 0: character 12 has no file";
  ASSERT_NE(text.find(line), std::string::npos) << text;
  EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "reported once";

  player_works[0].character = 3;
  RunInKernel([bank] { load_fighter_chr(0, bank, 1); });
  EXPECT_NE(diag.text().find("host0:aspen\\char\\JX03.chr: 100 bytes, shorter than its last sub-block at 388196"),
            std::string::npos)
      << diag.text();
  EXPECT_EQ(fighter_chr_pointers.file_block2[1][0].get(), nullptr);
  EXPECT_EQ(fighter_chr_pointers.file_block2[1][1].get(), nullptr);
  EXPECT_EQ(fighter_chr_pointers.block13[0][0].get(), nullptr);
  EXPECT_EQ(fighter_chr_pointers.block13[0][1].get(), nullptr);
}

// The side's colours by character and colour choice: DAMSON's module (one
// version) from the character's block of 64 colours and its choices' places;
// ASPEN's from 64 bytes a character and a choice of 256 bytes (character 8),
// 96 (9) or 32 (the others), only inside the file loaded.
TEST_F(Records, TheFighterColoursComeFromEachLayoutsPlace) {
  for (int i = 0; i < damson_layout::kFighterPaletteColours; ++i) fighter_palette_buffer[i] = uint16_t(i);
  struct Case {
    const Module& module;
    uint8_t chr, choice;
    int32_t file_bytes;
    int32_t first;  // the first colour taken (-1: none)
    int32_t count;
  };
  const Case cases[] = {
      {kModules[0], 0, 1, 4096, 32, 16},          {kModules[0], 8, 1, 4096, 768, 128},
      {kModules[0], 9, 1, 4096, 1120, 48},        {kModules[0], 11, 0, 4096, 1280, 16},
      {kModules[1], 0, 1, 4096, (0 + 32) / 2, 16}, {kModules[1], 8, 1, 4096, (512 + 256) / 2, 128},
      {kModules[1], 9, 1, 4096, (576 + 96) / 2, 48}, {kModules[1], 11, 0, 4096, 704 / 2, 16},
      {kModules[1], 11, 0, 512, -1, 0},            {kModules[1], 2, 255, 4096, -1, 0},
  };
  for (const Case& c : cases) {
    Use(c.module);
    Diagnostics diag;
    fighter_palette_bytes = c.file_bytes;
    game_state = GameState{};
    player_works[1] = PlayerWork{};
    player_works[1].character = c.chr;
    player_works[1].colour = c.choice;
    std::fill_n(palettes.source.bank(7), 256, uint16_t(0xFFFF));
    fighter_pal_setup(1, 0);
    const uint16_t* side = palettes.source.bank(7);
    const std::string what = std::string(c.module.name) + " character " + std::to_string(c.chr) + " choice " +
                             std::to_string(c.choice);
    if (c.first < 0) {
      EXPECT_EQ(side[0], 0xFFFF) << what << ": nothing copied";
      EXPECT_NE(diag.text().find("no colours are set"), std::string::npos) << what;
      continue;
    }
    EXPECT_EQ(side[0], c.first) << what;
    EXPECT_EQ(side[c.count - 1], c.first + c.count - 1) << what;
    EXPECT_EQ(side[c.count], 0xFFFF) << what;
  }
}

// ASPEN's palette file as the data builder writes it: DAMSON's module reads
// it in the single-version layout as it stands without ASPEN's, and every
// colour choice of ASPEN's own layout carries colours (none of a side's
// choices is left clear).
TEST_F(Records, AspensPaletteFileCarriesTheChoicesOfBothLayouts) {
  namespace l = damson_layout;
  const std::vector<uint8_t> plain = damson_data::FighterPalettes(false, 10);
  const std::vector<uint8_t> both = damson_data::FighterPalettes(false, 10, true);
  ASSERT_EQ(plain.size(), both.size());
  const auto colour = [](const std::vector<uint8_t>& f, int i) { return f[2 * size_t(i)] | f[2 * size_t(i) + 1] << 8; };
  for (int c = 0; c < 12; ++c) {
    for (int k = 0; k < 2; ++k) {
      const l::ColourChoice d = l::FighterColours(c, k, false);
      const int first = l::FighterBlock(c, false) + d.offset;
      for (int i = 0; i < d.count; ++i) ASSERT_EQ(colour(both, first + i), colour(plain, first + i)) << c << " " << k;
      const l::ColourChoice a = l::OwnFighterColours(c, k);
      for (int i = 1; i < a.count; ++i) {
        if (i % 16 == 0) continue;
        ASSERT_NE(colour(both, a.offset + i), 0) << "character " << c << " choice " << k << " " << i;
      }
    }
  }
}

// ---- The endings' files -----------------------------------------------------------------

// The ending's, the cast roll's and the ending stages' files by the
// record's names (DAMSON's T_ and TURAOBJ, ASPEN's D_ and DURAOBJ), each
// of ASPEN's on the disc with what DAMSON's of the same name holds.
TEST_F(Records, TheEndingsFilesAreTheRecordsNamesAspensWithDamsonsContent) {
  const struct {
    const Module& module;
    const char* object_file;  // character 2's
    const char* stage;
  } cases[] = {{kModules[0], "host0:damson\\char\\t_e02obj.dat", "host0:damson\\char\\t_estg5.dat"},
               {kModules[1], "host0:aspen\\char\\d_e02obj.dat", "host0:aspen\\char\\d_estg5.dat"}};
  for (const auto& c : cases) {
    Use(c.module);
    char path[64];
    EXPECT_STREQ(ending_file_path(path, sizeof path, "_estg%d.dat", 5), c.stage) << c.module.name;
    const FileListRecord* files = nullptr;
    RunInKernel([&] { files = ending_file_list(2); });
    ASSERT_NE(files, nullptr);
    EXPECT_STREQ(files[0].path, c.object_file) << c.module.name;
  }
  std::map<std::string, const std::vector<uint8_t>*> by_name;
  const std::vector<damson_data::TreeFile> tree = damson_data::KvxTree();
  for (const damson_data::TreeFile& f : tree) by_name[f.path.substr(f.path.rfind('/') + 1)] = &f.bytes;
  int twins = 0;
  for (const auto& [name, bytes] : by_name) {
    const bool aspens = name.rfind("D_END", 0) == 0 || name.rfind("D_E0", 0) == 0 || name.rfind("D_ESTG", 0) == 0 ||
                        name == "D_ESRCOL.PSC" || name.rfind("DURAOBJ", 0) == 0;
    if (!aspens) continue;
    const auto twin = by_name.find("T" + name.substr(1));
    if (twin == by_name.end()) continue;  // ASPEN's only (D_END03.DAT)
    ++twins;
    EXPECT_FALSE(bytes->empty()) << name;
    EXPECT_EQ(*bytes, *twin->second) << name;
  }
  EXPECT_GE(twins, 40);
}

// ---- Title side ------------------------------------------------------------------------------------

// The title screen's first set-up byte (the menu's link item): DAMSON's
// always; ASPEN's only with word 21 of all three versions' tables set.
TEST_F(Records, TheGallerysLinkItemFollowsTheThreeFlagsInAspens) {
  struct Case {
    const Module& module;
    int flags_set;  // how many of the three versions' word 21 are set
    uint8_t link_item;
  };
  const Case cases[] = {{kModules[0], 0, 1}, {kModules[1], 0, 0}, {kModules[1], 2, 0}, {kModules[1], 3, 1}};
  for (const Case& c : cases) {
    Use(c.module);
    settings = SettingsStores{};
    for (int v = 0; v < c.flags_set; ++v) settings.versions[v].options.byte(kOptVersionFlag + 1) = 1;
    EXPECT_EQ(three_flags_set(), c.flags_set == 3);
    flow_entry = FlowEntryState{};
    damsontest::RunFrames([] { gallery_screen(); }, 2, {});
    EXPECT_EQ(flow_entry.link_item, c.link_item) << c.module.name << " with " << c.flags_set << " flags";
  }
}

// The attract title's set-up: DAMSON's spawns the versus screen's 17 works
// and takes the title data's layer colours; ASPEN's spawns none of them and
// fills colours 32-47 from the 16 colours 96 further on.
TEST_F(Records, TheTitleSetUpSpawnsOrFills) {
  for (const Module& m : kModules) {
    Use(m);
    obj_pools_init();
    screen_steps = ScreenStepRecord{};
    for (int i = 0; i < 2048; ++i) palettes.source.colours[i] = uint16_t(i);
    flow_state = FlowState{};
    flow_state.step0 = 1;
    damsontest::RunFrames([] { attract_frame(); }, 6, {});
    const int versus = int(std::count_if(std::begin(effect_slots.works), std::end(effect_slots.works),
                                         [](const WorkRecord& w) { return w.active != 0 && w.routine_no == 112; }));
    const bool aspen = m.record == &kAspenRecord;
    EXPECT_EQ(versus, aspen ? 0 : 17) << m.name;
    for (int i = 0; i < 16; ++i) {
      ASSERT_EQ(palettes.source.colours[32 + i], aspen ? 128 + i : 32 + i) << m.name << " colour " << 32 + i;
    }
  }
}

// The title table: DAMSON's copy takes the first table's 2410 bytes,
// ASPEN's 1407 (the unit DAMSON's code counts in).
TEST_F(Records, TheTitleTableCopyEndsWhereTheRecordSays) {
  const std::vector<uint8_t> title = damson_data::TitleData();
  disc_.Write(kRoot + "ASPEN/MAIN/T_TITLEU.ROM", title);
  for (const auto& [module, bytes] : {std::pair{kModules[0], 2410}, std::pair{kModules[1], 1407}}) {
    Use(module);
    std::fill(std::begin(title_tables.a), std::end(title_tables.a), uint8_t(0xEE));
    RunInKernel([] { attract_data_load(0); });
    const uint8_t* a = title_tables.a;
    const uint8_t* end = a + sizeof title_tables.a;
    EXPECT_TRUE(std::equal(a, a + bytes, title.begin() + damson_layout::kTitleBlockA)) << module.name;
    EXPECT_TRUE(std::all_of(a + bytes, end, [](uint8_t b) { return b == 0xEE; }))
        << module.name;
  }
}

// The screen reset leaves ASPEN's title scroll phase; the screen frames'
// and the title drawing's runners run the record's routines.
TEST_F(Records, TheResetsAndTheRunnersFollowTheRecord) {
  struct Case {
    const Module& module;
    uint8_t scroll_after;
    std::vector<uint8_t> title, screen;
  };
  const Case cases[] = {
      {kModules[0], 0, {18, 41, 47, 48, 85, 86, 112, 113}, {18, 41, 86, 113}},
      {kModules[1], 5, {18, 41, 47, 48, 113}, {18, 41, 113}},
  };
  for (const Case& c : cases) {
    Use(c.module);
    game_state.title_scroll_phase = 5;
    RunInKernel([] { screen_state_reset(); });
    EXPECT_EQ(game_state.title_scroll_phase, c.scroll_after) << c.module.name;
    for (const auto& [run, want] : {std::pair{&eff_run_title_routines, &c.title},
                                    std::pair{&eff_run_screen_routines, &c.screen}}) {
      obj_pools_init();
      for (uint8_t r : {18, 41, 47, 48, 85, 86, 112, 113}) {
        WorkRecord* w = eff_alloc();
        ASSERT_NE(w, nullptr);
        w->routine_no = r;
        w->active = 1;
      }
      RunInKernel([run] { run(); });
      std::vector<uint8_t> ran;
      for (const WorkRecord& w : effect_slots.works) {
        if (w.runs != 0) ran.push_back(w.routine_no);
      }
      std::sort(ran.begin(), ran.end());
      EXPECT_EQ(ran, *want) << c.module.name;
    }
  }
}

// Once the round's stage has settled, DAMSON's flow asks the main loop for
// its two holds; ASPEN's holds the exchange at once.
TEST_F(Records, TheSettledStageHoldsTheExchangeByTheRecordsWay) {
  for (const Module& m : kModules) {
    Use(m);
    main_requests = MainRequests{};
    Net().proto.hold = 0;
    flow_state = FlowState{};
    flow_state.step3 = 4;
    flow_state.timer3 = uint16_t(bg_layers[0].scroll_x);
    int32_t hold = -1;
    RunInKernel([&] {
      Net().proto.hold = 0;
      round_start_run();
      hold = Net().proto.hold;
    });
    const bool aspen = m.record == &kAspenRecord;
    EXPECT_EQ(flow_state.step3, 0) << m.name << ": the stage settled";
    EXPECT_EQ(main_requests.hold_a, aspen ? 0 : 1) << m.name;
    EXPECT_EQ(main_requests.hold_b, aspen ? 0 : 1) << m.name;
    EXPECT_EQ(hold, aspen ? 1 : 0) << m.name;
  }
}

// DAMSON's attract picks its demonstration at random; ASPEN's takes row 0
// of its table in turn, wrapping after 10.
TEST_F(Records, TheAttractsDemonstrationsComeByTheRecord) {
  Use(kModules[1]);
  attract.demo_counter = 0;
  std::vector<int32_t> got;
  for (int i = 0; i < 12; ++i) got.push_back(attract_demo_next());
  std::vector<int32_t> want(std::begin(kAspenAttractRow), std::end(kAspenAttractRow));
  want.push_back(kAspenAttractRow[0]);
  want.push_back(kAspenAttractRow[1]);
  EXPECT_EQ(got, want);
  Use(kModules[0]);
  game_state.rand_state = 451;
  const uint16_t before = game_state.rand_state;
  const int32_t d = attract_demo_next();
  EXPECT_NE(std::find(std::begin(kDemoChoice), std::end(kDemoChoice), d), std::end(kDemoChoice));
  EXPECT_NE(game_state.rand_state, before) << "a random number drawn";
}

// ---- The main loop --------------------------------------------------------------------------------

// The frame end's borders, the flip's end term, and the module's game
// programs loaded again after a game with another version's demo (ASPEN's
// game loop clearing the video memory first) and by the return from
// another version's demo.
TEST_F(Records, TheFrameEndAndTheProgramDataFollowTheRecord) {
  struct Case {
    const Module& module;
    bool borders_when_off;
    bool end_term;
    std::vector<int32_t> programs;
    bool vram_cleared;
  };
  const Case cases[] = {{kModules[0], false, true, {3, 13}, false}, {kModules[1], true, false, {4, 14}, true}};
  // The restarted flow entry's palettes.
  disc_.Write(kRoot + "DAMSON/MAIN/PLXXC.COL", std::vector<uint8_t>(4096, 0));
  disc_.Write(kRoot + "ASPEN/MAIN/PLXXD.COL", std::vector<uint8_t>(4096, 0));
  for (const Case& c : cases) {
    Use(c.module);
    port_flags.border_off = 0;
    EXPECT_TRUE(frame_links_borders());
    port_flags.border_off = 1;
    EXPECT_EQ(frame_links_borders(), c.borders_when_off) << c.module.name;
    EXPECT_EQ(main_display_hooks().end_request != nullptr, c.end_term) << c.module.name;
    Loaded().clear();
    Scratch().flow_started = 1;
    demo_version.index = 1;
    damson_vram.pages[5] = 0x1234;
    RunInKernel([] { cycle_programs_restore(); });
    EXPECT_EQ(Loaded(), c.programs) << c.module.name;
    EXPECT_EQ(damson_vram.pages[5] == 0, c.vram_cleared) << c.module.name;
    Loaded().clear();
    RunTask([] { version_demo_reset(); }, 4);
    ASSERT_GE(Loaded().size(), 2u) << c.module.name;
    EXPECT_EQ(std::vector<int32_t>(Loaded().begin(), Loaded().begin() + 2), c.programs) << c.module.name;
  }
}

// The requests the main loop serves and the end of a game's frame loop:
// ASPEN's leaves the second hold and the release to nobody, ignores the
// link results, clears the end request itself and keeps the restart the
// notice marked for after the game; a wireless entry that ended without a
// match ends the game in both, the other-platform exit forgotten.
TEST_F(Records, TheMainLoopsRequestsFollowTheRecord) {
  for (const Module& m : kModules) {
    Use(m);
    const bool aspen = m.record == &kAspenRecord;
    main_requests = MainRequests{};
    main_requests.hold_b = main_requests.release = 1;
    RunInKernel([] { main_requests_serve(); });
    EXPECT_EQ(main_requests.hold_b, aspen ? 1 : 0) << m.name;
    EXPECT_EQ(main_requests.release, aspen ? 1 : 0) << m.name;

    main_requests = MainRequests{};
    main_requests.other_platform_exit = 1;
    RunInKernel([] {
      Net().session.entry_sign = -1;
      main_entry_result_step();
    });
    EXPECT_EQ(main_requests.end_request, 1) << m.name;
    EXPECT_EQ(main_requests.other_platform_exit, 0) << m.name;

    GameRestartMarker = 1;
    bool ends = false;
    RunInKernel([&] { ends = main_cycle_end_check(); });
    EXPECT_TRUE(ends) << m.name;
    EXPECT_EQ(main_requests.end_request, aspen ? 0 : 1) << m.name;
    EXPECT_EQ(GameRestartMarker, aspen ? 1 : 0) << m.name;
    GameRestartMarker = 0;
  }
  Use(kModules[1]);
  main_requests = MainRequests{};
  for (int32_t r : {11, 12}) {
    main_link_result(r);
    EXPECT_EQ(main_requests.end_request, 0) << r;
  }
}

// ASPEN's relaunch request is taken once: DELUXE.PRX, not on this disc, does
// not start; that is said and the request is gone. Its other-platform exit
// shuts the display, asks for d:\default.xbe, which does not start here
// either, says so and sets the port's display up again.
TEST_F(Records, AspensRelaunchesThatComeBackAreSaidAndTheGameGoesOn) {
  Use(kModules[1]);
  Diagnostics diag;
  main_requests = MainRequests{};
  main_requests.relaunch_request = 1;
  main_requests.other_platform_exit = 1;
  bool set_up = false;
  RunInKernel([&] {
    gpu_reset_graph_x64(0);
    relaunch_request_take();
    other_platform_exit_take();
    set_up = IsDisplayPortSetUp();
    ShutdownDisplayPort();
  });
  EXPECT_EQ(main_requests.relaunch_request, 0);
  EXPECT_EQ(main_requests.other_platform_exit, 0);
  EXPECT_TRUE(set_up) << "the display again";
  const std::string text = diag.text();
  EXPECT_NE(text.find("disc0:/PSP_GAME/USRDIR/KVX/DELUXE.PRX: the relaunch came back; the game goes on"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("d:\\default.xbe: the relaunch came back; the display is set up again"), std::string::npos)
      << text;
}

// The flow entry's start in a module of one version: the start hook's flag,
// the own version's demo index and the attract request, 2 after a game or
// with the mode-3 flag, else 1.
TEST_F(Records, TheOwnVersionsFlowStartSetsTheAttractRequest) {
  Use(kModules[1]);
  struct Case {
    int8_t request;
    uint8_t mode3;
    int8_t after;
  };
  for (const Case& c : {Case{0, 0, 1}, Case{0, 1, 2}, Case{1, 0, 2}, Case{3, 1, 2}}) {
    flow_entry = FlowEntryState{};
    flow_entry.attract_request = c.request;
    mode3_flag = c.mode3;
    main_requests.menu_block = 1;
    flow_start_own_version();
    EXPECT_EQ(flow_entry.attract_request, c.after) << int(c.request) << " " << int(c.mode3);
    EXPECT_EQ(flow_entry.both_pads, 1);
    EXPECT_EQ(demo_version.index, 1);
    EXPECT_EQ(main_requests.menu_block, 0);
  }
  mode3_flag = 0;
}

// A character chosen in a game marks its bit in the own version's block,
// not while the attract plays.
TEST_F(Records, APlayedCharacterIsMarkedInTheOwnBlock) {
  for (const auto& [module, version] : {std::pair{kModules[0], 2}, std::pair{kModules[1], 1}}) {
    Use(module);
    for (int v = 0; v < 3; ++v) VersionBlock(v).played_chars = 0;
    game_state.demo_fight = 1;
    chars_played_mark(5);
    EXPECT_EQ(VersionBlock(version).played_chars, 0) << module.name;
    game_state.demo_fight = 0;
    chars_played_mark(5);
    chars_played_mark(11);
    for (int v = 0; v < 3; ++v) {
      EXPECT_EQ(VersionBlock(v).played_chars, v == version ? (1 << 5 | 1 << 11) : 0) << module.name << " " << v;
    }
  }
}

}  // namespace
