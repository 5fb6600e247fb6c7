// CEDAR's streamed stage graphics: the set table, the trigger windows of
// sets 0-4 at their edges, the preloads, a sequence read, unpacked two
// chunks a page and reset at the end of its list (on the builder's
// coordinate-coded chunk files), the waits around a slot-4 load, and the
// waits for a read: each sequence only for its own, ended by the frame
// callback.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "portlayer/gfx_ext.h"
#include "portlayer/ot_draw.h"
#include "portlayer/tests/port_support.h"
#include "shell/graphics/loading_screen.h"
#include "shell/system/startup.h"
#include "shell/tests/support.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/renderer.h"
#include "titles/cedar/graphics/stream_sets.h"
#include "titles/cedar/tests/bank_fixture.h"
#include "titles/cedar/tests/cedar_support.h"
#include "tools/cedar_data/cedar_data.h"

namespace {

constexpr uint32_t kRecord = 0x5000;  // the player record in work RAM

class CedarStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    porttest::ResetPort();
    cedartest::ResetMachine();
    cedar_disc_reset();
    wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kRecord));
    cedar_set_frame_callback(cedar_cd_read_done);
  }
  void TearDown() override { cedar_set_frame_callback(nullptr); }
  static void Stage(int stage) { wr8(cedar_wram(kRecord) + kPlayerStage, uint32_t(stage)); }
  // Runs `body` on a kernel thread with the disc's files: the chunk files of
  // the tests' look and, for set 4's preload, disc positions 2 and 4.
  int WithDisc(const std::function<void()>& body) {
    for (const cedardata::NumberedFile& f : cedardata::ChunkFiles(cedardata::Look::kCoordinates)) Put(f.number, f.bytes);
    for (int entry : {2, 4}) Put(kCedarDiscPositionTable[entry], std::vector<uint8_t>(cedar_disc_sectors(entry) * kCdSectorBytes, 1));
    return shelltest::RunInKernel([&] {
      CreateUmdIoSema();
      EndLoadingScreen();
      body();
    });
  }
  void Put(uint32_t number, const std::vector<uint8_t>& bytes) {
    char name[64];
    std::snprintf(name, sizeof name, "PSP_GAME/USRDIR/cedar/PSX_DATA/PAL_USA/CZQ%04X.DAT", unsigned(number));
    disc_.Write(name, bytes);
  }
  shelltest::TempDisc disc_;
};

TEST_F(CedarStreamTest, TheSetTableStreamsNothingForStagesTwoFourAndSix) {
  struct Case {
    int stage;
    int16_t set, alt;
  };
  const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 255, 255}, {3, 2, 2},     {4, 255, 255},
                        {5, 3, 3}, {6, 255, 255}, {7, 4, 4}, {8, 255, 255}, {0x80, 255, -1}};
  for (const Case& c : cases) {
    Stage(c.stage);
    cedar_gfx_set_select();
    cedar_gfx_set_select_alt();
    EXPECT_EQ(cedar_gfx_set_word, c.set) << c.stage;
    EXPECT_EQ(cedar_stream_gfx.set, uint8_t(c.set)) << c.stage;
    EXPECT_EQ(cedar_gfx_set_alt_word, c.alt) << c.stage;
  }
  // Without a player record: set 0.
  wr32(cedar_wram(kWrPlayerRecord), 0);
  Stage(3);
  cedar_gfx_set_select();
  EXPECT_EQ(cedar_gfx_set_word, 0);
}

TEST_F(CedarStreamTest, TheTablesHoldTheirValuesAndSetZerosSequencesAsItsStageStreamsThem) {
  // The chunk files of the sets: A's and B's first disc entry, lengths and
  // sectors from it (255 none).
  const CedarChunkFiles files[5] = {
      {11, {46, 52, 121}, {0, 46, 98}, 12, {9, 28, 38, 255}, {0, 9, 37, 255}},
      {21, {47, 64, 100}, {0, 47, 111}, 22, {6, 28, 53, 255}, {0, 6, 34, 255}},
      {41, {29, 21, 52}, {0, 29, 50}, 42, {255, 255, 255, 255}, {255, 255, 255, 255}},
      {61, {60, 37, 48}, {0, 60, 97}, 62, {28, 255, 255, 255}, {0, 255, 255, 255}},
      {81, {19, 35, 78}, {0, 19, 54}, 82, {19, 18, 20, 18}, {0, 19, 37, 57}},
  };
  for (int set = 0; set < 5; ++set) {
    const CedarChunkFiles &want = files[set], &got = kCedarChunkFiles[set];
    EXPECT_EQ(got.file_a, want.file_a);
    EXPECT_EQ(got.file_b, want.file_b);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(got.count_a[k], want.count_a[k]) << set << " " << k;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(got.off_a[k], want.off_a[k]) << set << " " << k;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(got.count_b[k], want.count_b[k]) << set << " " << k;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(got.off_b[k], want.off_b[k]) << set << " " << k;
  }
  EXPECT_EQ(cedar_chunk_file_sector(0, false, 2), kCedarDiscPositionTable[11] + 98);
  EXPECT_EQ(cedar_chunk_file_sectors(2, true, 0), 0u);
  const uint8_t remap[16] = {1, 15, 15, 15, 15, 2, 3, 9, 10, 5, 6, 4, 15, 15, 15, 15};
  for (int v = 0; v < 16; ++v) EXPECT_EQ(kCedarFontRemap[v], remap[v]) << v;
  const uint8_t sets[8] = {0, 1, 255, 2, 255, 3, 255, 4};
  for (int st = 0; st < 8; ++st) EXPECT_EQ(kCedarStageSets[st], sets[st]) << st;
  // The pages' places.
  EXPECT_EQ(cedar_page_a(0).x, 384);
  EXPECT_EQ(cedar_page_a(0).y, 0);
  EXPECT_EQ(cedar_page_a(13).x, 768);
  EXPECT_EQ(cedar_page_a(13).y, 256);
  const int16_t b[11][2] = {{640, 0}, {640, 256}, {704, 0},   {704, 256}, {768, 0},  {768, 256},
                            {832, 0}, {832, 256}, {512, 256}, {576, 0},   {384, 256}};
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(kCedarPagesBPlace[i].x, b[i][0]) << i;
    EXPECT_EQ(kCedarPagesBPlace[i].y, b[i][1]) << i;
  }
  // Set 0: A 0 is chunks 0-11 into A pages 3-7 and 12; A 3 chunks 18-25
  // (of A 2's file); B 0 chunks 0-1 into B page 6. Every list ends at -1
  // or its last entry.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(kCedarSeqA[0][0][i], i);
  EXPECT_EQ(kCedarSeqA[0][0][12], -1);
  const int8_t pages0[6] = {3, 4, 5, 6, 7, 12};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(kCedarUploadA[0][0][i], pages0[i]);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(kCedarSeqA[0][3][i], 18 + i);
  EXPECT_EQ(kCedarSeqA[0][3][8], -1);
  EXPECT_EQ(kCedarSeqB[0][0][0], 0);
  EXPECT_EQ(kCedarSeqB[0][0][1], 1);
  EXPECT_EQ(kCedarSeqB[0][0][2], -1);
  EXPECT_EQ(kCedarUploadB[0][0][0], 6);
}

// ---- Triggers ----------------------------------------------------------------------------

// The state as words: "A2" sequence A 2, "B255", "RA" read request, "UA"
// unpack active, "PA" read pending, "DA" read done (B alike); the sets'
// flags by name.
std::map<std::string, uint8_t*> Flags(CedarStream& s) {
  return {{"RA", &s.a.read_request}, {"UA", &s.a.unpack_active}, {"PA", &s.a.read_pending}, {"DA", &s.a.read_done},
          {"RB", &s.b.read_request}, {"UB", &s.b.unpack_active}, {"PB", &s.b.read_pending}, {"DB", &s.b.read_done},
          {"p2890", &s.passed_2890},  {"p3536", &s.passed_3536},    {"one", &s.one_shot},        {"F", &s.f},
          {"G", &s.g},               {"p4000", &s.passed_4000},    {"s3", &s.set3_flag},        {"H", &s.h},
          {"J", &s.j},               {"K", &s.k},                  {"fin", &s.finished}};
}
void SetState(const std::string& words) {
  CedarStream& s = cedar_stream_gfx;
  s.a.sequence = 0;
  s.b.sequence = 255;
  std::istringstream in(words);
  for (std::string w; in >> w;) {
    if (w[0] == 'A' && std::isdigit(static_cast<unsigned char>(w[1]))) s.a.sequence = uint8_t(std::stoi(w.substr(1)));
    else if (w[0] == 'B' && std::isdigit(static_cast<unsigned char>(w[1]))) s.b.sequence = uint8_t(std::stoi(w.substr(1)));
    else *Flags(s).at(w) = 1;
  }
}
std::string State() {
  CedarStream& s = cedar_stream_gfx;
  std::string out = "A" + std::to_string(s.a.sequence) + " B" + std::to_string(s.b.sequence);
  for (const auto& [name, p] : Flags(s)) {
    if (*p) out += " " + name;
  }
  return out;
}
// The words as State() gives them (the stream itself left as it is).
std::string Normal(const std::string& words) {
  const CedarStream kept = cedar_stream_gfx;
  SetState(words);
  const std::string normal = State();
  cedar_stream_gfx = kept;
  return normal;
}

TEST_F(CedarStreamTest, TriggerWindowsSetTheirSequencesAtBothEdges) {
  struct Case {
    int set, x, y;
    bool left;
    const char* before;
    const char* after;
  };
  // Unnamed words: A 0, B 255, flags clear.
  const Case cases[] = {
      // Set 0, walking right: the reads of A 1 and 2, the unpacks at 2880 and 3536.
      {0, 2699, 0, false, "A0", "A0"},
      {0, 2700, 0, false, "A0", "A1 RA"},
      {0, 2779, 0, false, "A0", "A1 RA"},
      {0, 2780, 0, false, "A0", "A0"},
      {0, 2750, 0, false, "A1", "A1"},  // passed again with it chosen: nothing read
      {0, 2750, 0, false, "A0 UA", "A0 UA"},
      {0, 3035, 0, false, "A1", "A1 p2890"},
      {0, 3036, 0, false, "A1", "A2 RA p2890"},
      {0, 3115, 0, false, "A1", "A2 RA p2890"},
      {0, 3116, 0, false, "A1", "A1 p2890"},
      {0, 2619, 0, false, "A2", "A0 RA"},
      {0, 2880, 0, false, "A1 PA", "A1 PA UA"},
      {0, 2899, 0, false, "A1 PA", "A1 PA UA p2890"},
      {0, 2900, 0, false, "A1 PA", "A1 PA p2890"},
      {0, 3536, 0, false, "A2 PA", "A2 PA UA p3536 p2890"},
      {0, 3556, 0, false, "A2 PA", "A2 PA p2890"},
      {0, 3536, 0, false, "A2 p3536", "A4 UA DA PA p3536 p2890"},
      {0, 3555, 0, false, "A4 p3536", "A4 p3536 p2890"},
      // Walking left.
      {0, 2594, 0, true, "A1", "A0 RA"},
      {0, 2593, 0, true, "A1", "A1"},
      {0, 2643, 0, true, "A1", "A0 RA"},
      {0, 2644, 0, true, "A1", "A1"},
      {0, 2544, 0, true, "A0 PA", "A0 PA UA"},
      {0, 2563, 0, true, "A0 PA", "A0 PA UA"},
      {0, 2564, 0, true, "A0 PA", "A0 PA"},
      {0, 3336, 0, true, "A2", "A3 UA DA PA p2890"},
      {0, 3355, 0, true, "A2 PA", "A2 PA p2890"},
      // B: reads at 300, 4400 and 4800; unpacks at 500 and 4900.
      {0, 300, 0, false, "A0", "A0 B0 RB"},
      {0, 379, 0, false, "A0 B0", "A0 B0"},
      {0, 4400, 0, false, "A0 B0", "A0 B1 RB p2890"},
      {0, 4479, 0, false, "A0 B0", "A0 B1 RB p2890"},
      {0, 4880, 0, false, "A0 B1", "A0 B1 p2890"},
      {0, 4800, 0, false, "A0 B1", "A0 B2 RB p2890"},
      {0, 500, 0, false, "A0 B0 PB", "A0 B0 PB UB"},
      {0, 580, 0, false, "A0 B0 PB", "A0 B0 PB"},
      {0, 4979, 0, false, "A0 B2 PB one", "A0 B2 PB UB p2890 one"},
      // Set 1.
      {1, 3401, 0, false, "A1", "A0 RA"},
      {1, 3482, 0, false, "A0", "A1 RA"},
      {1, 3521, 0, false, "A0", "A1 RA"},
      {1, 3522, 0, false, "A0", "A0"},
      {1, 4000, 0, false, "A0", "A2 RA G"},
      {1, 4099, 0, false, "A0 G", "A0 G p4000"},
      {1, 4320, 0, false, "A0 G", "A2 DA PA G p4000"},
      {1, 3362, 0, true, "A1 B1", "A0 B255 RA F"},
      {1, 4300, 0, true, "A0 G", "A3 F DA PA G p4000"},
      {1, 4339, 0, true, "A0", "A3 F RA p4000"},
      {1, 3280, 0, true, "A0 PA F", "A0 PA UA"},
      {1, 2400, 0, false, "A0", "A0 B0 RB"},
      {1, 3768, 0, false, "A0", "A0 B1 RB"},
      {1, 3968, 0, false, "A0 PB", "A0 PB UB"},
      {1, 3968, 0, false, "A0 PB p4000", "A0 PB p4000"},
      {1, 5919, 0, false, "A0 PB", "A0 PB UB p4000"},
      // Set 2: x and y.
      {2, 252, 0, false, "A1", "A0 RA"},
      {2, 253, 0, false, "A1", "A1"},
      {2, 333, 950, false, "A0", "A1 RA"},
      {2, 333, 949, false, "A0", "A0"},
      {2, 847, 1419, false, "A0", "A1 RA"},
      {2, 1200, 1359, false, "A0", "A2 RA"},
      {2, 1200, 1358, false, "A0", "A0"},
      {2, 333, 1150, false, "A1 PA", "A1 PA UA"},
      {2, 332, 1150, false, "A1 PA", "A1 PA"},
      // Set 3, and nothing while its work RAM byte is 255.
      {3, 2304, 1540, false, "A0", "A1 RA"},
      {3, 2679, 2099, false, "A0", "A1 RA"},
      {3, 2704, 1440, false, "A1 PA", "A1 PA UA s3"},
      {3, 3272, 1440, false, "A1", "A1"},
      {3, 2800, 900, false, "A0", "A0 B0 RB"},
      {3, 2800, 701, false, "A0 B0 PB", "A0 B0 PB"},
      {3, 2800, 700, false, "A0 B0 PB", "A0 B0 PB UB"},
      // Set 4.
      {4, 700, 746, true, "A1", "A0 RA"},
      {4, 650, 746, true, "A1", "A1"},
      {4, 700, 746, true, "A1 J", "A3 UA DA J"},
      {4, 600, 746, true, "A0 PA", "A0 PA UA"},
      {4, 800, 746, false, "A0", "A1 RA K"},
      {4, 879, 825, false, "A0", "A1 RA K"},
      {4, 880, 825, false, "A0", "A0"},
      {4, 869, 682, false, "A1 PA K", "A1 PA UA"},
      {4, 2050, 1226, false, "A0", "A2 RA J K"},
      {4, 100, 1360, false, "A0 PA", "A0 PA UA"},
      {4, 100, 1399, false, "A2 J", "A1 UA DA J"},
      {4, 1100, 986, false, "A0", "A0 B1 RB"},
      {4, 1485, 986, false, "A0 B1 PB", "A0 B1 PB UB H"},
      {4, 3200, 1610, false, "A0 B3 PB", "A0 B3 PB UB fin"},
      {4, 1058, 947, false, "A0 H", "A0 B0 RB H"},
      {4, 1300, 986, false, "A2 B0 H J", "A255 B1 RB H"},
      {4, 3200, 1600, false, "A0 B3 PB H", "A0 B3 PB UB H fin"},
      {4, 3200, 1600, false, "A0 B3 PB H fin", "A0 B3 PB H fin"},
  };
  for (const Case& c : cases) {
    cedar_gfx_stream_reset_for_tests();
    wr8(cedar_wram(kWrPreparing), 0);
    cedar_stream_gfx.set = uint8_t(c.set);
    SetState(c.before);
    CedarStream& s = cedar_stream_gfx;
    s.x = c.x, s.y = c.y;
    s.last_x = c.left ? c.x + 1 : c.x;
    cedar_gfx_stream_triggers();
    EXPECT_EQ(State(), Normal(c.after)) << "set " << c.set << " at (" << c.x << ", " << c.y << ")" << (c.left ? " left" : "")
                                        << " from " << c.before;
  }
  // Set 3 waits while its byte is 255.
  cedar_gfx_stream_reset_for_tests();
  cedar_stream_gfx.set = 3;
  wr8(cedar_wram(kWrPreparing), 255);
  cedar_stream_gfx.x = 2304, cedar_stream_gfx.y = 1540;
  cedar_stream_gfx.last_x = 2304;
  cedar_gfx_stream_triggers();
  EXPECT_EQ(State(), Normal("A0"));
}

// ---- Reads and unpacks ----------------------------------------------------------------------

// The coordinate-coded page of a chunk pair: what the two chunks of the
// file hold, one after the other.
std::vector<uint8_t> PairPage(int set, bool b, int file, int first) {
  for (const cedardata::NumberedFile& f : cedardata::ChunkFiles(cedardata::Look::kCoordinates)) {
    if (f.number != cedar_chunk_file_sector(set, b, file)) continue;
    std::vector<uint8_t> page(2 * kCedarChunkBytes);
    EXPECT_EQ(cedar_chunk_unpack(f.bytes.data(), uint32_t(f.bytes.size()), first, page.data(), kCedarChunkBytes), nullptr);
    EXPECT_EQ(cedar_chunk_unpack(f.bytes.data(), uint32_t(f.bytes.size()), first + 1, page.data() + kCedarChunkBytes,
                                 kCedarChunkBytes),
              nullptr);
    return page;
  }
  return {};
}

TEST_F(CedarStreamTest, ASequenceIsReadThenUnpackedAChunkAFrameIntoItsPagesAndEndsIdle) {
  ASSERT_EQ(WithDisc([] {
              Stage(0);
              cedar_gfx_set_select();
              cedar_gfx_stream_reset();
              // B sequence 0: read at x 300, unpacked from x 500, into B page 6.
              wr16(cedar_wram(kWrPlayerX), 300);
              cedar_gfx_stream_frame();
              EXPECT_EQ(State(), Normal("A0 B0 PB DB"));
              EXPECT_EQ(cedar_stream_read_bytes(), cedar_chunk_file_sectors(0, true, 0) * kCdSectorBytes);
              wr16(cedar_wram(kWrPlayerX), 500);
              cedar_gfx_stream_frame();
              EXPECT_EQ(cedar_gfx_stream_state, kGfxStreamUnpacking);
              EXPECT_EQ(cedar_palette_skip, 1);
              EXPECT_EQ(cedar_stream_gfx.pair, 1);
              EXPECT_NE(cedartest::Vram(832, 0, 64, 256), PairPage(0, true, 0, 0));
              cedar_gfx_stream_frame();
              EXPECT_EQ(cedartest::Vram(832, 0, 64, 256), PairPage(0, true, 0, 0));
              // The end of the list: all idle again, the palette no longer held.
              EXPECT_EQ(State(), Normal("A0 B0"));
              EXPECT_EQ(cedar_gfx_stream_state, kGfxStreamIdle);
              EXPECT_EQ(cedar_palette_skip, 0);
              EXPECT_EQ(cedar_stream_gfx.pair, 0);
              // A sequence 1 (read at 2700, its first pair to A page 8 at
              // x 2880), and A 0's first pair to A page 3.
              wr16(cedar_wram(kWrPlayerX), 2700);
              cedar_gfx_stream_frame();
              wr16(cedar_wram(kWrPlayerX), 2880);
              cedar_gfx_stream_frame();
              cedar_gfx_stream_frame();
              const CedarPagePlace page8 = cedar_page_a(8);
              EXPECT_EQ(cedartest::Vram(page8.x, page8.y, 64, 256), PairPage(0, false, 1, 0));
            }),
            0);
}

TEST_F(CedarStreamTest, PreloadsAskForTheSetsChunkFilesAndSetFoursExtraFiles) {
  ASSERT_EQ(WithDisc([] {
              Stage(7);
              cedar_gfx_set_select();
              cedar_gfx_preload_a();
              cedar_gfx_preload_b();
              std::vector<int32_t> expected;
              for (int k = 0; k < 3; ++k) expected.push_back(int32_t(cedar_chunk_file_sector(4, false, k)));
              for (int k = 0; k < 4; ++k) expected.push_back(int32_t(cedar_chunk_file_sector(4, true, k)));
              expected.push_back(int32_t(kCedarDiscPositionTable[4]));
              expected.push_back(int32_t(kCedarDiscPositionTable[2]));
              std::vector<int32_t> slots;
              for (int i = 0; i < cedar_disc_next_slot(); ++i) slots.push_back(cedar_disc_slot_number(i));
              EXPECT_EQ(slots, expected);
              // A stage without streaming asks for nothing.
              cedar_disc_slots_reset();
              Stage(2);
              cedar_gfx_set_select();
              cedar_gfx_preload_a();
              cedar_gfx_preload_b();
              EXPECT_EQ(cedar_disc_next_slot(), 0);
            }),
            0);
}

TEST_F(CedarStreamTest, AfterASlotFourLoadEachStepWaitsFiveFrames) {
  cedar_stream_gfx.set = 0;
  SetState("A0 UA DA PA");
  cedar_gfx_stream_state = kGfxStreamBankLoaded;
  for (int frame = 0; frame < 5; ++frame) {
    cedar_gfx_stream_step();
    EXPECT_EQ(cedar_stream_gfx.a.chunk, 0) << frame;
    EXPECT_EQ(cedar_gfx_stream_state, kGfxStreamBankLoaded) << frame;
  }
  cedar_gfx_stream_step();
  EXPECT_EQ(cedar_stream_gfx.a.chunk, 1);
  EXPECT_EQ(cedar_stream_gfx.a.wait, 0);
  // A load waiting: the step lets it in and does nothing else.
  cedar_gfx_stream_state = kGfxStreamBankWaits;
  cedar_gfx_stream_step();
  EXPECT_EQ(cedar_gfx_stream_state, kGfxStreamIdle);
  EXPECT_EQ(cedar_stream_gfx.a.chunk, 1);
}

TEST_F(CedarStreamTest, EachSequenceWaitsForItsOwnReadAndTheCallbackEndsTheWait) {
  // Both unpack from reads already done: A ends first, B goes on.
  cedar_stream_gfx.set = 0;
  SetState("A1 B0 UA DA PA UB DB PB");
  for (int frame = 0; frame < 8; ++frame) {
    cedar_gfx_stream_step();
    cedar_gfx_stream_step_b();
    EXPECT_EQ(cedar_pause_state, kPauseNone) << frame;
  }
  EXPECT_EQ(State(), Normal("A1 B0"));
  // A read that has not ended: the stage waits in pause state 3 until the
  // frame callback reports it.
  cedar_set_frame_callback(nullptr);
  cedar_pause_state = 0;
  ASSERT_EQ(WithDisc([] {
              Stage(0);
              cedar_gfx_set_select();
              cedar_gfx_stream_reset();
              wr16(cedar_wram(kWrPlayerX), 300);
              cedar_gfx_stream_frame();
              wr16(cedar_wram(kWrPlayerX), 500);
              for (int frame = 0; frame < 3; ++frame) {
                cedar_gfx_stream_frame();
                EXPECT_EQ(cedar_pause_state, kPauseDiscWait);
                EXPECT_EQ(cedar_overlay_flag, 1);
                EXPECT_EQ(cedar_stream_gfx.b.chunk, 0);
              }
              cedar_cd_read_done(0);
              EXPECT_EQ(cedar_pause_state, 0);
              EXPECT_EQ(cedar_overlay_flag, 0);
              cedar_gfx_stream_frame();
              cedar_gfx_stream_frame();
              EXPECT_EQ(cedartest::Vram(832, 0, 64, 256), PairPage(0, true, 0, 0));
              EXPECT_EQ(cedar_pause_state, 0);
            }),
            0);
}

TEST_F(CedarStreamTest, AStageWaitingForAReadShowsTheWaitingLine) {
  ASSERT_TRUE(porttest::RunPort({}, [] {
    cedar_draw_buffers_init();
    cedar_prim_bufs_init();
    gfx_set_graph_size_cedar(384, 240, 4, 0, 0);
    gfx_def_disp_buff(0, 8, 0, 264);
    // Every glyph of the font page solid, in the waiting line's white.
    cedartest::VramFill(960, 0, 64, 256, 0x11);
    uint16_t white[16];
    for (uint16_t& c : white) c = 0x7fff;
    gpu_load_clut16(white, 976, 483);
    // B unpacks before its read has ended.
    cedar_stream_gfx.set = 0;
    SetState("A0 B0 UB PB");
    // Glyph pixels of the line (8 of 8 x 8 at (160 + 8i, 120)) and elsewhere.
    auto lit = [] {
      cedar_swap_draw_buffers();
      if (cedar_pause_state != 0 && cedar_pause_state < kPauseNone) cedar_pause_frame(0);
      gfx_put_envs();
      gfx_draw_ot(&cedar_current_draw_buffer().ot);
      const shelltest::Picture p = porttest::FramePicture(384, 256);
      std::pair<int, int> n{0, 0};
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 384; ++x) {
          if ((p.rgba[size_t(y) * 384 + size_t(x)] & 0xe0e0e0) != 0xe0e0e0) continue;
          const bool in_line = x >= 160 && x < 224 && y >= 120 && y < 128;
          ++(in_line ? n.first : n.second);
        }
      return n;
    };
    cedar_gfx_stream_step_b();
    EXPECT_EQ(cedar_pause_state, kPauseDiscWait);
    EXPECT_EQ(lit(), std::make_pair(8 * 64, 0));
    cedar_cd_read_done(0);
    EXPECT_EQ(cedar_pause_state, 0);
    porttest::FillFrame(0);
    EXPECT_EQ(lit(), std::make_pair(0, 0));
  }));
}

TEST_F(CedarStreamTest, TheOneShotUnpacksTakeChunksEightAndNineOfTheFileRead) {
  ASSERT_EQ(WithDisc([] {
              Stage(0);
              cedar_gfx_set_select();
              cedar_gfx_stream_reset();
              SetState("A0 B1 RB");
              cedar_gfx_stream_read_b();
              wr16(cedar_wram(kWrPlayerX), 4750);
              cedar_gfx_stream_frame();
              EXPECT_EQ(cedar_stream_gfx.one_shot, 1);
              EXPECT_EQ(cedartest::Vram(832, 0, 64, 256), PairPage(0, true, 1, 8));
              // Once only.
              cedartest::VramFill(832, 0, 64, 256, 0);
              wr16(cedar_wram(kWrPlayerX), 4760);
              cedar_gfx_stream_frame();
              EXPECT_EQ(cedartest::Vram(832, 0, 64, 256), std::vector<uint8_t>(64 * 256 * 2, 0));
            }),
            0);
}

}  // namespace
