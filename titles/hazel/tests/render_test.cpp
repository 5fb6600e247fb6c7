// HAZEL's renderers and input: what the frame update links into the
// ordering table from the work image, and how the pads become the player
// words and the program's input ports.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/ptr32.h"
#include "portlayer/hazel_build.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/render/input.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/system/statics.h"

namespace {

// The packets linked at entry e of the current table, in walk order.
std::vector<const uint8_t*> Packets(int e) {
  // An ordering table entry links its packets and then the entry below it, so the walk for e ends
  // at the address of entry e - 1; entry 0 has none below and ends at 0.
  uint32_t* table = hazel_draw.buffers[hazel_draw.current].table;
  const uint32_t stop = e == 0 ? 0 : pf::Addr32(&table[e - 1]);
  std::vector<const uint8_t*> v;
  for (uint32_t at = table[e]; at != stop && at != 0;) {
    const uint8_t* p = pf::FromAddr32<const uint8_t>(at);
    v.push_back(p);
    std::memcpy(&at, p, 4);
  }
  return v;
}

std::vector<PrimPolyFT4> Quads(int e) {
  std::vector<PrimPolyFT4> v;
  for (const uint8_t* p : Packets(e)) {
    // Byte 7 holds the primitive code; its low two bits are masked off so that a quad counts
    // whatever drawing attributes they carry.
    if ((p[7] & 0xFC) != kPrimPolyFT4) continue;
    PrimPolyFT4 q;
    std::memcpy(&q, p, sizeof q);
    v.push_back(q);
  }
  return v;
}

int AllQuads() {
  int n = 0;
  for (int e = 0; e < kHazelOtEntries; ++e) n += int(Quads(e).size());
  return n;
}

// Prepares an empty picture with known character entries, so that a test writes cells or sprites
// to the work image, draws, and reads the quads back from the ordering table.
class HazelRender : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePortBuild(kHazelBuild);
    hazel_clear_static_areas();
    hazel_work.Fill(0xC000, 0x4000, 0);
    hazel_draw_buffers_setup();
    hazel_display_store(320, 240);
    hazel_layers_reset();
    hazel_front.draw_enable = 1;
    // Every directory entry tells its character.
    for (int d = 0; d < kHazelDirectories; ++d) {
      for (int i = 0; i < kHazelDirectorySizes[d]; ++i) {
        // The index goes into u and v, low byte first, where a quad's u0 and v0 show it: entry 532
        // is stored as 20 and 2, and Char gives 20 + 2 * 256 = 532.
        hazel_directory(d)[i] = HazelCharEntry{uint16_t(5 + d), uint8_t(i), uint8_t(i >> 8)};
      }
    }
    CreateTitleSettings();
    GetTitleSettingsBlock()->orientation = 0;
    hazel_frame_begin();
  }
  void TearDown() override { DestroyTitleSettings(); }
  static void Cell(int r, int c, uint8_t tile, uint8_t colour) {
    hazel_work.Write8(uint16_t(0xD000 + 32 * r + c), tile);
    hazel_work.Write8(uint16_t(0xD400 + 32 * r + c), colour);
  }
  // The directory index a text quad took (u low, v high).
  static int Char(const PrimPolyFT4& q) { return q.u0 | q.v0 << 8; }
};

TEST_F(HazelRender, WithDrawingOffOnlyThePlainAreaIsSet) {
  hazel_work.Write8(hazel_addr::kLatch4Shadow, 0xB0);
  Cell(5, 5, 1, 0);
  hazel_front.draw_enable = 0;
  hazel_frame_update(1);
  EXPECT_EQ(AllQuads(), 0);
  ASSERT_EQ(Packets(31).size(), 1u);
  EXPECT_EQ(Packets(31)[0][7], kPrimDrawArea);
  // The ports are not read then either.
  EXPECT_EQ(hazel_work.Read8(hazel_addr::kPort1), 0);
}

TEST_F(HazelRender, ASpriteWithX0IsNeverDrawnAndThePriorityBitPutsOneBehind) {
  auto put = [](int n, uint8_t code, uint8_t attr, uint8_t x, uint8_t y) {
    const uint16_t r = uint16_t(0xF000 + 32 * n);
    hazel_work.Write8(r, code), hazel_work.Write8(r + 1, attr), hazel_work.Write8(r + 2, x), hazel_work.Write8(r + 3, y);
  };
  put(0, 7, 0xFF, 0, 100);  // x 0: skipped whatever else it holds
  put(5, 9, 0x43, 40, 100);
  put(95, 11, 0x02, 255, 255);
  for (int mode : {0, 1, 2}) {
    hazel_frame_begin();
    hazel_line_tables_build(mode);
    hazel_draw_sprites(mode);
    const std::vector<PrimPolyFT4> behind = Quads(kHazelOtSpritesBehind), front = Quads(kHazelOtSprites);
    ASSERT_EQ(behind.size(), 1u) << mode;
    ASSERT_EQ(front.size(), 1u) << mode;
    // The OR hides which side u starts from: in modes 0 and 1 the top edge runs between 9 and 25,
    // and 9 | 25 is 25. In mode 2 u stays 9 along that edge.
    EXPECT_EQ(behind[0].u0 | behind[0].u1, 9 | (9 + (mode == 2 ? 0 : 16)) | 9) << mode;
    // Sprite CLUT 32 + colour.
    EXPECT_EQ(behind[0].clut, gpu_get_clut_y480(3 * 16, 482));
    // Mode 0 squeezes 256 positions into 224, so a 16-pixel sprite becomes 16 * 7 / 8 = 14 wide.
    const int size = mode == 0 ? 14 : 16;
    EXPECT_EQ(behind[0].x3 - behind[0].x0, size);
  }
}

TEST_F(HazelRender, TextCellsTakeTheirCharacterByColourAndTheBlankShowsOnlyInColour24) {
  struct Case {
    uint8_t tile, colour;
    int character;  // -1: not drawn
  };
  // A tile has two characters, 2 * tile and 2 * tile + 1, and the colour picks one: tile 10 gives
  // 20 with colour 17 but 21 with colour 18. The blank 0x24 with colour 24 gives 2 * 36 + 1 = 73.
  const Case cases[] = {
      {10, 0, 20}, {10, 17, 20}, {10, 18, 21}, {10, 24, 21}, {10, 25, 21}, {10, 26, 20}, {10, 28, 21},
      {10, 31, 21}, {10, 63, 21},  // colour 63: code 31 of the CLUTs
      {10, 0x80, 2 * 266},         // bit 7 of the colour is the code's ninth bit
      {0x24, 0, -1}, {0x24, 24, 2 * 0x24 + 1}, {0x24, 25, -1},
  };
  for (const Case& c : cases) {
    hazel_frame_begin();
    hazel_text_clear_layer();
    Cell(7, 4, c.tile, c.colour);
    hazel_draw_text_page(1, 0);
    const std::vector<PrimPolyFT4> q = Quads(kHazelOtText0);
    if (c.character < 0) {
      EXPECT_TRUE(q.empty()) << int(c.tile) << "/" << int(c.colour);
      continue;
    }
    ASSERT_EQ(q.size(), 1u) << int(c.tile) << "/" << int(c.colour);
    EXPECT_EQ(Char(q[0]), c.character) << int(c.tile) << "/" << int(c.colour);
    // Text CLUTs start at number 48, with 16 to a row from row 480, and the colour's low five bits
    // are added: colour 18 gives 66, at x 32 in row 484.
    EXPECT_EQ(q[0].clut, gpu_get_clut_y480(((48 + (c.colour & 31)) % 16) * 16, 480 + (48 + (c.colour & 31)) / 16));
  }
}

TEST_F(HazelRender, WithOrientation1TheHorizontalPlacementsDraw27Columns) {
  for (int c = 0; c < 32; ++c) Cell(3, c, 1, 0);
  struct Case {
    int orientation, mode;
    size_t quads;
  };
  for (const Case& k : {Case{1, 0, 27}, Case{1, 1, 27}, Case{1, 2, 32}, Case{0, 1, 32}, Case{2, 0, 32}}) {
    GetTitleSettingsBlock()->orientation = k.orientation;
    hazel_frame_begin();
    hazel_draw_text_page(k.mode, 0);
    EXPECT_EQ(Quads(kHazelOtText0).size(), k.quads) << k.orientation << " " << k.mode;
  }
}

TEST_F(HazelRender, TheScoreStripsAndTheDisplayChangesMove) {
  // The first strip (column 31 of rows 3-10) holds 1..8 with the fourth
  // blank, in colour 3 (from 0xD59F); the fifth strip two cells.
  for (int k = 0; k < 8; ++k) Cell(3 + k, 31, k == 3 ? 0x24 : uint8_t(1 + k), 9);
  // The cells carry colour 9, so the CLUT expected for the last quad, 48 + 3 = 51, shows that the
  // strip's colour comes from this cell in row 12.
  hazel_work.Write8(0xD59F, 0x13);
  Cell(21, 31, 5, 0);
  Cell(22, 31, 6, 0);
  hazel_line_tables_build(1);
  hazel_draw_score_strips(1);
  const std::vector<PrimPolyFT4> q = Quads(kHazelOtText0);
  ASSERT_EQ(q.size(), 9u);
  // Walked last-linked first: the fifth strip's two, then the first's seven.
  EXPECT_EQ(q[0].x0, 248 + 8 - 160);
  // A strip's cells step 8 in x and the strips 16 in y: the fifth is at 24 + 4 * 16 = 88.
  // Subtracting 160 and 120 puts the origin at the centre of the 320 by 240 display.
  EXPECT_EQ(q[0].y0, 88 - 120);
  EXPECT_EQ(q[8].x0, 248 - 160);
  EXPECT_EQ(q[8].y0, 24 - 120);
  EXPECT_EQ(q[8].clut, gpu_get_clut_y480(0, 483 + 0) + 3);
  // Entering orientation 1 moves each strip's cells in from four columns
  // to the left; leaving moves them back.
  hazel_text_clear_layer();
  Cell(4, 27, 7, 2);
  gpu_title_display_changed(1);
  // The call above only asks for the change; this step moves the cells, and -1 then marks that no
  // change waits.
  hazel_display_change_step();
  EXPECT_EQ(hazel_work.Read8(uint16_t(0xD000 + 32 * 4 + 31)), 7);
  EXPECT_EQ(hazel_work.Read8(uint16_t(0xD400 + 32 * 4 + 31)), 2);
  EXPECT_EQ(hazel_work.Read8(uint16_t(0xD000 + 32 * 4 + 27)), 0x24);
  EXPECT_EQ(hazel_render.display_change, -1);
  gpu_title_display_changed(0);
  hazel_display_change_step();
  EXPECT_EQ(hazel_work.Read8(uint16_t(0xD000 + 32 * 4 + 27)), 7);
  EXPECT_EQ(hazel_work.Read8(uint16_t(0xD000 + 32 * 4 + 31)), 0x24);
}

TEST_F(HazelRender, TheLineTablesOfEachMode) {
  hazel_line_tables_build(0);
  EXPECT_EQ(hazel_render.line_tables[3][255], 223);
  EXPECT_EQ(hazel_render.line_tables[0][7], 6);
  hazel_line_tables_build(2);
  EXPECT_EQ(hazel_render.line_tables[1][255], 255);
  // In mode 2 position 256 becomes 256 - 512 = -256, past the opposite edge, while mode 1 leaves
  // 300 as it is in the table checked last.
  EXPECT_EQ(hazel_render.line_tables[1][256], -256);
  hazel_line_tables_build(3);  // left as they were
  EXPECT_EQ(hazel_render.line_tables[1][256], -256);
  hazel_line_tables_build(1);
  EXPECT_EQ(hazel_render.line_tables[2][300], 300);
}

TEST_F(HazelRender, APrimitiveAreaThatIsFullDropsAndCountsWhatDoesNotFit) {
  // Both text pages full, the background and the far layer, 96 sprites.
  for (int i = 0; i < 1024; ++i) {
    hazel_work.Write8(uint16_t(0xD000 + i), 1);
    hazel_render.overlay_tiles[i] = 1;
  }
  // x must not be 0, or the sprites would be skipped and ask for no room.
  for (int n = 0; n < 96; ++n) hazel_work.Write8(uint16_t(0xF000 + 32 * n + 2), 100);
  hazel_work.Write8(hazel_addr::kLatch4Shadow, 0x30);
  const uint32_t dropped = hazel_dropped_packets;
  hazel_frame_update(2);
  EXPECT_LE(hazel_draw.cursor, sizeof(HazelDrawBuffer::primitives));
  // Other packets share the area with the quads, so one quad fewer fits than its size alone would
  // allow.
  EXPECT_EQ(AllQuads(), int(sizeof(HazelDrawBuffer::primitives) / sizeof(PrimPolyFT4)) - 1);
  EXPECT_GT(hazel_dropped_packets - dropped, 600u);
}

TEST_F(HazelRender, EveryFrameDrawsInBufferZeroAsThePortsQueryAnswers0) {
  Cell(5, 5, 1, 0);
  hazel_work.Write8(uint16_t(0xF000 + 2), 100);
  hazel_work.Write8(hazel_addr::kLatch4Shadow, 0x30);
  const uint8_t* first = hazel_draw.buffers[0].primitives;
  for (int frame = 0; frame < 3; ++frame) {
    // Set to 1 first, so that the 0 checked below must come from the frame's begin and not from
    // the last round.
    hazel_draw.current = 1;
    hazel_frame_begin();
    ASSERT_EQ(hazel_draw.current, 0) << "frame " << frame;
    hazel_frame_update(1);
    int packets = 0;
    for (int e = 0; e < kHazelOtEntries; ++e) {
      for (const uint8_t* p : Packets(e)) {
        EXPECT_TRUE(p >= first && p < first + sizeof(HazelDrawBuffer::primitives)) << "entry " << e;
        ++packets;
      }
    }
    // A lower limit is needed, since the range check above would pass on an empty table.
    EXPECT_GT(packets, 2) << "frame " << frame;
  }
}

// ---- Input ---------------------------------------------------------------------------------

TEST(HazelInput, TheDirectionFilterKeepsNoneOneOrTwoNeighbouringDirections) {
  constexpr uint16_t kDir[4] = {0x1000, 0x2000, 0x4000, 0x8000};  // up right down left
  for (int index = 0; index < 16; ++index) {
    // 0x0040 is no direction: the filter must leave it in place even when it drops the directions.
    uint16_t word = 0x0040;
    for (int b = 0; b < 4; ++b) word = uint16_t(word | ((index >> b & 1) != 0 ? kDir[b] : 0));
    // The neighbouring pairs are 3, 6, 9 and 12. Opposites such as 5, up with down, and sets of
    // three or four lose all their directions: 0x5040 becomes 0x0040.
    const bool kept = index == 0 || index == 1 || index == 2 || index == 3 || index == 4 || index == 6 ||
                      index == 8 || index == 9 || index == 12;
    EXPECT_EQ(hazel_direction_filter(word), kept ? word : 0x0040) << index;
  }
}

PadBuffer Pad(uint8_t type, uint16_t pressed, uint8_t x = 128, uint8_t y = 128) {
  // The pad sends a pressed button as a 0 bit, high byte first: 0x0020 becomes 0xFFDF and is
  // stored as 0xFF, 0xDF.
  const uint16_t word = uint16_t(~pressed);
  return PadBuffer{0, type, uint8_t(word >> 8), uint8_t(word), {0x80, 0x80, x, y}};
}

TEST(HazelInput, TheStickAddsDirectionsOnlyOnPadsOfType0x70AndUpAndType5ReadsNothing) {
  struct Case {
    uint8_t type, x, y;
    uint16_t stick;
  };
  // From 64 to 192 the stick counts as at rest, so 63 is left and 193 is right. The type's low
  // four bits don't matter: 0x7F still reads the stick, and 10, 250 gives left and down, 0x8000 |
  // 0x4000.
  const Case cases[] = {{0x73, 63, 128, 0x8000}, {0x73, 64, 128, 0}, {0x73, 192, 128, 0}, {0x73, 193, 128, 0x2000},
                        {0x73, 128, 10, 0x1000}, {0x73, 128, 200, 0x4000}, {0x73, 10, 10, 0x9000},
                        {0x41, 10, 10, 0}, {0x7F, 10, 250, 0xC000}};
  for (const Case& c : cases) {
    HazelPlayerInput w{};
    hazel_pad_read(Pad(c.type, 0x0020, c.x, c.y), w);
    EXPECT_EQ(w.stick_held, 0x0020 | c.stick) << int(c.type) << " " << int(c.x) << "," << int(c.y);
    EXPECT_EQ(w.plain_held, 0x0020);
  }
  HazelPlayerInput w{};
  // Words held from before show that the unusable type clears them instead of leaving them alone.
  w.plain_held = w.stick_held = 0x0800;
  hazel_pad_read(Pad(0x53, 0x0020), w);
  EXPECT_EQ(w.plain_held | w.plain_pressed | w.stick_held | w.stick_pressed, 0);
  EXPECT_EQ(w.unusable, 1);
}

TEST(HazelInput, PressedIsHeldThatWasNotHeldBefore) {
  HazelPlayerInput w{};
  hazel_pad_read(Pad(0x41, 0x0840), w);
  EXPECT_EQ(w.plain_pressed, 0x0840);
  hazel_pad_read(Pad(0x41, 0x0850), w);
  EXPECT_EQ(w.plain_pressed, 0x0010);
  EXPECT_EQ(w.plain_held, 0x0850);
}

class HazelPorts : public ::testing::Test {
 protected:
  void SetUp() override {
    hazel_clear_static_areas();
    hazel_live_options = kHazelFactoryOptions;
    CreateTitleSettings();
  }
  void TearDown() override { DestroyTitleSettings(); }
  static const uint16_t* DefaultMap() { return kHazelFactoryOptions.buttons[0]; }
};

TEST_F(HazelPorts, ThePortByteFromTheWordsAndTheButtonMap) {
  int16_t rapid[2] = {0, 0};
  struct Case {
    uint16_t held, pressed;
    uint8_t port;
  };
  // Circle (function 0) fires when pressed, cross (function 1) bombs while
  // held, triangle (4) and the R and L buttons (2, 3: no effect) nothing.
  const Case cases[] = {
      {0x2000, 0, 0xFE}, {0x8000, 0, 0xFD}, {0x4000, 0, 0xFB}, {0x1000, 0, 0xF7}, {0x0020, 0x0020, 0xEF},
      {0x0020, 0, 0xFF}, {0x0040, 0, 0xDF}, {0x0010, 0x0010, 0xFF}, {0x000F, 0x000F, 0xFF}, {0x0080, 0x0080, 0xEF},
  };
  for (const Case& c : cases) {
    // The port is active low: right, left, down, up, fire and bomb clear bits 0 to 5, so 0x0020
    // newly pressed gives 0xFF - 0x10 = 0xEF, and the same button merely held gives 0xFF.
    EXPECT_EQ(hazel_input_map(c.held, c.pressed, DefaultMap(), rapid, 0), c.port) << std::hex << c.held;
  }
  // A function outside 0-4 counts as 4 (nothing).
  const uint16_t odd[8] = {9, 0xFFFF, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(hazel_input_map(0x0060, 0x0060, odd, rapid, 0), 0xFF);
}

TEST_F(HazelPorts, RapidFirePulsesInTheFirstFrameAndThenEvery11th) {
  GetTitleSettingsBlock()->players[0].rapid_fire = 1;
  int16_t rapid[2] = {0, 0};
  std::vector<int> fired;
  for (int frame = 1; frame <= 35; ++frame) {
    const uint16_t pressed = frame == 1 ? 0x0020 : 0;
    // Bit 4 clear means a shot: after frame 1 the pulses come at 12, 23 and 34, and the next would
    // fall at 45, after the loop.
    if ((hazel_input_map(0x0020, pressed, DefaultMap(), rapid, 0) & 0x10) == 0) fired.push_back(frame);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 12, 23, 34}));
  // Without rapid fire a held button fires once.
  GetTitleSettingsBlock()->players[0].rapid_fire = 0;
  rapid[0] = 0;
  fired.clear();
  for (int frame = 1; frame <= 35; ++frame) {
    if ((hazel_input_map(0x0020, frame == 1 ? 0x0020 : 0, DefaultMap(), rapid, 0) & 0x10) == 0) fired.push_back(frame);
  }
  EXPECT_EQ(fired, (std::vector<int>{1}));
}

TEST_F(HazelPorts, APadOnPort2AloneReachesNothingWhileTheControlsAreNotRead) {
  // The first byte 0xFF marks the first port as having no pad, where Pad stores 0.
  hazel_pad_buffers[0] = PadBuffer{0xFF, 0, 0xFF, 0xFF, {0x80, 0x80, 0x80, 0x80}};
  hazel_pad_buffers[1] = Pad(0x41, 0x0840);
  hazel_input_update();
  EXPECT_EQ(hazel_input.assignment, 2);
  EXPECT_EQ(hazel_input.players[1].plain_pressed | hazel_input.players[1].plain_held, 0);
  EXPECT_EQ(hazel_input.players[0].plain_held, 0);
  hazel_front.control_input = 1;
  hazel_input_update();
  EXPECT_EQ(hazel_input.players[1].plain_held, 0x0840);
  hazel_input_ports_update();
  EXPECT_EQ(hazel_work.Read8(hazel_addr::kPort2), 0xDF);  // cross: the bomb
  EXPECT_EQ(hazel_work.Read8(hazel_addr::kPort0), 0xFD);  // player 2's START
  hazel_front.control_input = 0;
  // The words still hold 0x0840, as no input update came between; the flag alone releases the
  // ports.
  hazel_input_ports_update();
  EXPECT_EQ(hazel_work.Read8(hazel_addr::kPort2), 0xFF);
}

}  // namespace
