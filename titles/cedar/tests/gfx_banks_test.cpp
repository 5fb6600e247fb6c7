// CEDAR's graphics banks and dynamic graphics on a program data fixture:
// what a frame's update loads and when, the A banks' turned copies, the B
// banks' shared rectangles, slot 4 against the stream, the font sets with
// their saved and patched area, the areas sent up each frame, and the
// placement of patterns with its tile codes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "portlayer/tests/port_support.h"
#include "tests/support/golden.h"
#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/tests/bank_fixture.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

using cedartest::Bytes;
using cedartest::Tagged;
using cedartest::Vram;
using cedartest::VramFill;

// Tag bytes of the fixture's items: table t, entry k.
uint8_t Tag(int t, int k) { return uint8_t(0x10 * t + k); }

// The coordinate-coded font sets: each 8 x 8 cell's pixels tell the set
// and the cell (its column, row) by their nibbles.
Bytes FontSet(int k) {
  // Each byte holds two pixels, the left one in the low nibble, so a row of 128 pixels is 64
  // bytes.
  Bytes b(kCedarFontBytes);
  for (uint32_t y = 0; y < 192; ++y)
    for (uint32_t x = 0; x < 128; x += 2) {
      const uint32_t cx = x / 8, cy = y / 8;
      // The top row and left column of a cell are 15 and the modulo keeps the rest at 13 or less,
      // so cell borders stay visible. In set 1, cell (2, 1) has low nibble (2 + 3 + 5) % 14 = 10
      // and high nibble (10 + 1 + 1) % 14 = 12, the byte 0xca.
      const uint8_t lo = uint8_t(((x % 8 == 0 || y % 8 == 0) ? 15 : (cx + cy * 3 + uint32_t(k) * 5) % 14) & 15);
      const uint8_t hi = uint8_t((y % 8 == 0) ? 15 : (cx * 5 + cy + uint32_t(k)) % 14);
      b[y * 64 + x / 2] = uint8_t(lo | hi << 4);
    }
  return b;
}

// Builds the whole program data anew on each call, so a test can change its copy and install that.
// An entry left at nullopt stands for a pattern without graphics.
std::vector<cedartest::Table> Fixture() {
  std::vector<cedartest::Table> t(kCedarRomTables);
  t[kRomFonts] = {FontSet(0), FontSet(1)};
  // The second wide kind serves m 150 to 177 from entry m - 150, or m - 149 when turned, so its 28
  // patterns need 29 entries.
  for (int k = 0; k < 29; ++k) t[kRomWide2].push_back(Tagged(48 * 24, Tag(kRomWide2, k)));
  for (int k = 0; k < 11; ++k) t[kRomWide1].push_back(Tagged(48 * 24, Tag(kRomWide1, k)));
  // Patterns: entry 4m + v of m 2 (2 x 2 cells) in every variant but 3,
  // of m 0 (3 x 3) and of m 98 (4 x 4).
  t[kRomPatterns].assign(4 * 139, std::nullopt);
  // Entries 8 to 10 are filled and entry 11, variant 3, stays empty; the placement test uses it
  // for a code without graphics.
  for (int v = 0; v < 3; ++v) t[kRomPatterns][size_t(8 + v)] = Tagged(32 * 32 / 2, Tag(kRomPatterns, v));
  t[kRomPatterns][0] = Tagged(48 * 24, 0x77);
  t[kRomPatterns][4 * 98] = Tagged(64 * 32, 0x99);
  for (int k = 0; k < 3; ++k) t[kRomSlot4].push_back(Tagged(32768, Tag(kRomSlot4, k)));
  // Entries 0 to 20 are the plain pictures and 21 to 41 their turned partners, each 32 rows of 24
  // bytes.
  for (int k = 0; k < 42; ++k) t[kRomBanksB].push_back(Tagged(768, Tag(kRomBanksB, k)));
  for (int k = 0; k < 97; ++k) t[kRomBanksA].push_back(Tagged(1152, uint8_t(Tag(kRomBanksA, k & 15) + k)));
  return t;
}

// Starts every test from a reset port and machine with the fixture installed. Tests that loop over
// cases call SetUp again themselves, so that no loaded slot, counter or picture carries over from
// one case to the next.
class CedarBanks : public ::testing::Test {
 protected:
  void SetUp() override {
    porttest::ResetPort();
    cedartest::ResetMachine();
    cedartest::InstallProgramData(Fixture());
  }
  // Gives the expected bytes from a fresh fixture, whatever is installed at the time. The entry
  // must exist, as the optional is read without a check.
  static Bytes Item(int t, int k) {
    std::vector<cedartest::Table> f = Fixture();
    return *f[size_t(t)][size_t(k)];
  }
  // Mirrors the first turned_bytes bytes of each of the first rows_n rows and leaves everything
  // else 0. With 24-byte rows and 16 turned bytes, byte 15 lands at 0, byte 0 at 15, and bytes 16
  // to 23 stay 0.
  static Bytes Turned(const Bytes& rows, int row_bytes, int rows_n, int turned_bytes) {
    Bytes out(rows.size(), 0);
    for (int r = 0; r < rows_n; ++r)
      for (int i = 0; i < turned_bytes; ++i) {
        const uint8_t b = rows[size_t(r * row_bytes + turned_bytes - 1 - i)];
        // Reversing the bytes alone would leave each pair of pixels in its old order, so the
        // nibbles swap too: 0x12 becomes 0x21.
        out[size_t(r * row_bytes + i)] = uint8_t(b << 4 | b >> 4);
      }
    return out;
  }
};

TEST_F(CedarBanks, ARequestAlreadyLoadedDoesNothingAndAResetLoadsEverySlotAgain) {
  cedar_banks.a_request[0] = 1, cedar_banks.a_request[1] = 2;
  cedar_banks.b_request[0] = 3, cedar_banks.b_request[1] = 4;
  cedar_banks.slot4_request = 2;
  wr8(cedar_wram(kWrBank5Request), 0);
  cedar_gfx_banks_update(0);
  const struct {
    // Widths count 16-bit words, so a rectangle holds w * h * 2 bytes. The first covers both A
    // slots side by side, the second both B slots one above the other.
    int16_t x, y, w, h;
  } rects[] = {{896, 0, 24, 48}, {944, 0, 12, 64}, {896, 256, 64, 256}, {960, 64, 32, 80}};
  std::vector<Bytes> loaded;
  for (const auto& r : rects) loaded.push_back(Vram(r.x, r.y, r.w, r.h));
  // Proves that the first update really loaded something; without it, the later comparisons could
  // pass on empty rectangles.
  EXPECT_EQ(Bytes(loaded[2].begin(), loaded[2].end()), Item(kRomSlot4, 2));
  // Overwrites what was loaded, so that any repeated upload would show as a change from 0x5a.
  for (const auto& r : rects) VramFill(r.x, r.y, r.w, r.h, 0x5a);
  cedar_gfx_banks_update(0);
  for (const auto& r : rects) EXPECT_EQ(Vram(r.x, r.y, r.w, r.h), Bytes(size_t(r.w * r.h * 2), 0x5a)) << r.x << ", " << r.y;
  // The argument 1 makes the slots forget what they hold. The requests are unchanged, yet the
  // pictures must be back after the next plain update.
  cedar_gfx_banks_update(1);
  cedar_gfx_banks_update(0);
  for (size_t i = 0; i < std::size(rects); ++i) {
    EXPECT_EQ(Vram(rects[i].x, rects[i].y, rects[i].w, rects[i].h), loaded[i]) << rects[i].x << ", " << rects[i].y;
  }
}

TEST_F(CedarBanks, ABanksGoUpWithTheirRowsTurnedAndRequestsNinetyToNinetyFiveTurnOnlyPartOfThem) {
  // 90 and 95 are the ends of the partly turned range, 96 is the first request past it and the
  // fixture's last entry, and 5 is an ordinary one.
  for (int request : {5, 90, 95, 96}) {
    SetUp();
    cedar_banks.a_request[1] = request;
    cedar_gfx_banks_update(0);
    const Bytes item = Item(kRomBanksA, request);
    Bytes shown;
    // Slot 1 lies 12 words right of slot 0's x 896; the turned copy is 128 rows below the plain
    // one.
    const Bytes plain = Vram(908, 0, 12, 48), turned = Vram(908, 128, 12, 48);
    EXPECT_EQ(plain, item) << request;
    const bool part = request >= 90 && request <= 95;
    EXPECT_EQ(turned, Turned(item, 24, part ? 32 : 48, part ? 16 : 24)) << request;
    EXPECT_EQ(cedar_banks.a_loaded[1], request);
  }
}

TEST_F(CedarBanks, EitherBSlotChangingSendsBothRectanglesUp) {
  cedar_banks.b_request[0] = 1, cedar_banks.b_request[1] = 2;
  cedar_gfx_banks_update(0);
  auto expect_both = [](int first, int second) {
    // The turned B picture is not computed from the plain one as for the A banks: it is its own
    // entry, 21 further on.
    Bytes plain = Item(kRomBanksB, first), turned = Item(kRomBanksB, first + 21);
    const Bytes p2 = Item(kRomBanksB, second), t2 = Item(kRomBanksB, second + 21);
    // Slot 1's 32 rows follow slot 0's in the same rectangle, so the two items joined give its 64
    // rows.
    plain.insert(plain.end(), p2.begin(), p2.end());
    turned.insert(turned.end(), t2.begin(), t2.end());
    EXPECT_EQ(Vram(944, 0, 12, 64), plain);
    EXPECT_EQ(Vram(944, 128, 12, 64), turned);
  };
  expect_both(1, 2);
  // With both rectangles cleared, slot 0's half can only match again if it is sent again.
  VramFill(944, 0, 12, 64, 0);
  VramFill(944, 128, 12, 64, 0);
  cedar_banks.b_request[1] = 7;  // slot 0 unchanged, yet sent again
  cedar_gfx_banks_update(0);
  expect_both(1, 7);
}

TEST_F(CedarBanks, ASlotFourLoadWaitsWhileTheStreamUnpacksAndIsMadeLater) {
  struct Case {
    int32_t state;
    bool loads;
    int32_t after;
  };
  // A load is let in while the stream is idle or has just had a bank loaded. While it unpacks, the
  // request turns the state into a waiting one instead.
  for (const Case& c : {Case{kGfxStreamIdle, true, kGfxStreamBankLoaded}, Case{kGfxStreamBankLoaded, true, kGfxStreamBankLoaded},
                        Case{kGfxStreamBankWaits, false, kGfxStreamBankWaits},
                        Case{kGfxStreamUnpacking, false, kGfxStreamBankWaits}}) {
    SetUp();
    cedar_banks.slot4_request = 1;
    cedar_gfx_stream_state = c.state;
    cedar_gfx_banks_update(0);
    EXPECT_EQ(cedar_gfx_stream_state, c.after) << c.state;
    // 255 is the slot's value while nothing is loaded, so it still differs from the request and
    // the load stays due.
    EXPECT_EQ(cedar_banks.slot4_loaded, c.loads ? 1 : 255) << c.state;
    // Compares the match itself with c.loads, so a picture that arrives too early fails as well as
    // one that is missing.
    EXPECT_EQ(Vram(896, 256, 64, 256) == Item(kRomSlot4, 1), c.loads) << c.state;
    // Never skipped: once the stream lets it in, a later frame loads it.
    cedar_gfx_stream_state = kGfxStreamIdle;
    cedar_gfx_banks_update(0);
    EXPECT_EQ(Vram(896, 256, 64, 256), Item(kRomSlot4, 1)) << c.state;
  }
}

TEST_F(CedarBanks, TheFontSetsSaveTheirAreaOnceAndTheSecondSetIsPatchedFromIt) {
  // Request 2: nothing is loaded.
  wr8(cedar_wram(kWrBank5Request), 2);
  cedar_gfx_banks_update(0);
  // The request counts as done although video memory is untouched.
  EXPECT_EQ(cedar_banks.slot5_loaded, 2);
  EXPECT_EQ(Vram(960, 64, 32, 192), Bytes(32 * 192 * 2, 0));
  // Set 0: its area at (960, 144) saved, every nibble remapped.
  wr8(cedar_wram(kWrBank5Request), 0);
  cedar_gfx_banks_update(0);
  EXPECT_EQ(Vram(960, 64, 32, 192), Item(kRomFonts, 0));
  const Bytes area = Vram(960, 144, kCedarSavedFontW, kCedarSavedFontH);
  for (int r = 0; r < kCedarSavedFontH; ++r)
    for (int c = 0; c < kCedarSavedFontW; ++c) {
      // Video memory words are read low byte first.
      const uint32_t w = uint32_t(area[size_t((r * kCedarSavedFontW + c) * 2)] | area[size_t((r * kCedarSavedFontW + c) * 2 + 1)] << 8);
      uint32_t remapped = 0;
      // Each nibble is looked up by itself and put back in its place. With the table's values 0 to
      // 1, 5 to 2, 6 to 3 and 7 to 9, the word 0x0567 becomes 0x1239.
      for (int s = 0; s < 16; s += 4) remapped |= uint32_t(kCedarFontRemap[(w >> s) & 15]) << s;
      ASSERT_EQ(cedar_saved_font[r][c], remapped) << r << ", " << c;
    }
  // Set 1 (request 3 too): loaded, the colon moved and the patches put on.
  VramFill(980, 24, 2, 8, 0xc3);
  wr8(cedar_wram(kWrBank5Request), 3);
  cedar_gfx_banks_update(0);
  // Request 3 is recorded as set 1, not as 3.
  EXPECT_EQ(cedar_banks.slot5_loaded, 1);
  EXPECT_EQ(Vram(988, 136, 2, 8), Bytes(32, 0xc3));
  // The first patch: saved column 0, row 168 - 144, to (960, 80).
  const Bytes patch = Vram(960, 80, 2, 8);
  // The rectangle is two words wide, so row r starts at byte 4 * r; the first word of each row is
  // compared.
  for (int r = 0; r < 8; ++r) EXPECT_EQ(patch[size_t(4 * r)] | patch[size_t(4 * r + 1)] << 8, cedar_saved_font[24 + r][0]);
  // Set 0 again (other pictures now) does not save the area again.
  uint16_t kept[kCedarSavedFontH][kCedarSavedFontW];
  std::memcpy(kept, cedar_saved_font, sizeof kept);
  std::vector<cedartest::Table> other = Fixture();
  // Set 5's cells differ from set 0's, so a second save would change the kept area.
  other[kRomFonts][0] = FontSet(5);
  cedartest::InstallProgramData(other);
  wr8(cedar_wram(kWrBank5Request), 0);
  cedar_gfx_banks_update(0);
  EXPECT_EQ(Vram(960, 64, 32, 192), FontSet(5));
  EXPECT_EQ(std::memcmp(kept, cedar_saved_font, sizeof kept), 0);
  cedartest::InstallProgramData(Fixture());
  // The patched area as a picture.
  wr8(cedar_wram(kWrBank5Request), 1);
  cedar_gfx_banks_update(0);
  const Bytes font = Vram(960, 64, 32, 192);
  std::vector<uint32_t> rgba(128 * 192);
  for (size_t i = 0; i < font.size(); ++i)
    for (int half = 0; half < 2; ++half) {
      const uint32_t v = (font[i] >> (4 * half)) & 15;
      // Spreads the 16 values over distinct colours: v = 3 gives 51 in the low byte, 291 % 256 =
      // 35 in the next and 204 in the third, 0xffcc2333.
      rgba[2 * i + size_t(half)] = 0xff000000u | (v * 17) | ((v * 97 % 256) << 8) | ((255 - v * 17) << 16);
    }
  testsupport::GoldenBook book(std::string(CEDAR_GOLDEN_DIR) + "/bank_goldens.txt", "CEDAR_BANKS",
                               "# Golden pictures of CEDAR's graphics banks: name hash what\n");
  book.Check("font_set_1", "font set 1 with its patches from the remapped area of set 0 (coded cells)", 128, 192, rgba, 4);
}

TEST_F(CedarBanks, TheDynamicAreasGoUpEveryFrameAndTheWideAreasWhileTheirCountersAreSet) {
  const struct {
    uint32_t image;
    int16_t x, y, w, h;
    int32_t* counter;  // null: every frame
  } areas[] = {{kCedarDynArea1, 896, 64, 64, 64, nullptr}, {kCedarDynArea2, 896, 192, 64, 64, nullptr},
               {kCedarWide1, 920, 0, 24, 48, &cedar_wide_count1},  {kCedarWide2, 960, 256, 24, 48, &cedar_wide_count2},
               {kCedarWide2Mirror, 960, 384, 24, 48, &cedar_wide_count2}};
  for (int frame = 0; frame < 3; ++frame) {
    // Frame 0 sets neither counter, frame 1 only the first and frame 2 only the second, so each
    // wide area is seen both sent and held back.
    cedar_wide_count1 = frame == 1 ? 1 : 0;
    cedar_wide_count2 = frame == 2 ? 2 : 0;
    for (const auto& a : areas) {
      // The bytes change with the frame, so an area not sent still shows older contents and cannot
      // match by chance.
      const Bytes b = Tagged(uint32_t(a.w * a.h * 2), uint8_t(frame * 16 + a.x / 64));
      std::copy(b.begin(), b.end(), cedar_image() + a.image);
    }
    cedar_gfx_banks_update(0);
    for (const auto& a : areas) {
      // The counter is read after the update, so the test also needs the update to leave it as it
      // was.
      const bool sent = a.counter == nullptr || *a.counter != 0;
      const Bytes shown = Vram(a.x, a.y, a.w, a.h);
      EXPECT_EQ(shown == Bytes(cedar_image() + a.image, cedar_image() + a.image + a.w * a.h * 2), sent)
          << "frame " << frame << " (" << a.x << ", " << a.y << ")";
    }
  }
}

// ---- Placement ----------------------------------------------------------------------

class CedarPlacement : public CedarBanks {
 protected:
  static constexpr uint32_t kOut = 0x3000;  // work RAM word of the tile code
  void SetUp() override {
    CedarBanks::SetUp();
    cedar_cpu.a1 = cedar_wram(0x2000);
  }
  // Places pattern n, which is m + 1 in the terms used below, for the object at a1 whose byte 9
  // holds the turn flags. The call must return 1 even when it finds no room or no graphics.
  static uint16_t Place(int32_t n, uint8_t flags = 0) {
    wr8(cedar_cpu.a1 + 9, flags);
    EXPECT_EQ(cedar_dyn_gfx_place(n, cedar_wram(kOut)), 1);
    return uint16_t(rd16(cedar_wram(kOut)));
  }
};

TEST_F(CedarPlacement, TheSizeClassComesFromFourTimesThePatternNumber) {
  struct Case {
    int m, w, h;
  };
  // The cases are the first and last m of each run of one size: 0-1, 2-11, 12-19, 20-25, 26-97 and
  // 98-138. Most have no graphics in the fixture, as the size depends on the number alone.
  const Case cases[] = {{0, 3, 3},  {1, 3, 3},  {2, 2, 2},  {11, 2, 2},  {12, 4, 3},   {19, 4, 3},
                        {20, 2, 3}, {25, 2, 3}, {26, 2, 2}, {97, 2, 2}, {98, 4, 4}, {138, 4, 4}};
  for (const Case& c : cases) {
    // With all columns free, the first placement takes columns and shows the width; with none
    // left, the second must take bands and shows the height. For m 12 that leaves 8 - 4 = 4
    // columns, then 4 - 3 = 1 band.
    cedar_dyn_columns_left = 8, cedar_dyn_bands_left = 4;
    Place(c.m + 1);
    EXPECT_EQ(cedar_dyn_columns_left, 8 - c.w) << c.m;
    cedar_dyn_columns_left = 0;
    Place(c.m + 1);
    EXPECT_EQ(cedar_dyn_bands_left, 4 - c.h) << c.m;
  }
}

TEST_F(CedarPlacement, APatternTakesColumnsThenBandsThenTheCornerAndGoesWhereItsVariantSays) {
  struct Case {
    const char* what;
    int32_t columns, bands;
    uint8_t flags;
    uint16_t code;
    int32_t columns_after, bands_after;
    uint32_t area;  // where the pattern's first row lands, or 0: nothing copied
    uint8_t tag;
  };
  // All cases place m 2, two cells each way. From columns the code is 0x1040 + (8 - columns), so 5
  // left gives 0x1043. From bands it is 0x1040 + 16 * (4 - bands), so 2 left gives 0x1060. A
  // column is 8 bytes wide in the area and a band 16 rows high, hence the offsets 8 * 3 and 128 *
  // 32. Counts above the maximum follow the same sums to codes below 0x1040.
  const Case cases[] = {
      {"the first columns", 8, 4, 0x00, 0x1040, 6, 4, kCedarDynArea1, Tag(kRomPatterns, 0)},
      {"later columns", 5, 4, 0x00, 0x1043, 3, 4, kCedarDynArea1 + 8 * 3, Tag(kRomPatterns, 0)},
      {"turned in x: the second area", 8, 4, 0x80, 0x1040, 6, 4, kCedarDynArea2, Tag(kRomPatterns, 1)},
      {"turned in y: the right half", 8, 4, 0x10, 0x1040, 6, 4, kCedarDynArea1 + 64, Tag(kRomPatterns, 2)},
      {"a band", 1, 4, 0x00, 0x1040, 1, 2, kCedarDynArea1, Tag(kRomPatterns, 0)},
      {"a later band", 1, 2, 0x00, 0x1060, 1, 0, kCedarDynArea1 + 128 * 32, Tag(kRomPatterns, 0)},
      {"neither: the corner", 1, 1, 0x00, 0x1040, 1, 1, kCedarDynArea1, Tag(kRomPatterns, 0)},
      {"a -1 entry: a code, no graphics", 8, 4, 0x90, 0x1040, 6, 4, 0, 0},
      {"columns above 8", 9, 4, 0x00, 0x103f, 7, 4, 0, 0},
      {"bands above 4", 0, 5, 0x00, 0x1030, 0, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    cedar_dyn_columns_left = c.columns, cedar_dyn_bands_left = c.bands;
    EXPECT_EQ(Place(3, c.flags), c.code) << c.what;
    EXPECT_EQ(cedar_dyn_columns_left, c.columns_after) << c.what;
    EXPECT_EQ(cedar_dyn_bands_left, c.bands_after) << c.what;
    // Reads both areas as one run, which relies on the second lying directly behind the first.
    const Bytes both = Bytes(cedar_image() + kCedarDynArea1, cedar_image() + kCedarDynArea1 + 2 * kCedarDynAreaBytes);
    if (c.area == 0) {
      EXPECT_EQ(both, Bytes(both.size(), 0)) << c.what;
      continue;
    }
    // 32 rows of 16 bytes, 128 bytes apart.
    const Bytes item = Tagged(32 * 32 / 2, c.tag);
    for (int r = 0; r < 32; ++r) {
      EXPECT_EQ(Bytes(cedar_image() + c.area + 128 * r, cedar_image() + c.area + 128 * r + 16),
                Bytes(item.begin() + 16 * r, item.begin() + 16 * r + 16))
          << c.what << ", row " << r;
    }
  }
}

TEST_F(CedarPlacement, WidePatternsAndABankRequestGiveTheirCodes) {
  // All low bits are set so that the one cleared bit shows: 0xff becomes 0xdf.
  cedar_cpu.d3 = 0xff;
  // The first kind: entry m - 139, bit 7 of byte 9 and bit 5 of d3 cleared.
  EXPECT_EQ(Place(141, 0x90), 0x1006);
  EXPECT_EQ(rd8(cedar_cpu.a1 + 9), 0x10u);
  EXPECT_EQ(cedar_cpu.d3, 0xdfu);
  // m 149 is the last of the first kind and takes entry 10. Its code is 3 higher, one picture's
  // width of 12 words at 4 words a step.
  EXPECT_EQ(Place(150), 0x1009);
  EXPECT_EQ(cedar_wide_count1, 2);
  const Bytes first = Item(kRomWide1, 1), second = Item(kRomWide1, 10);
  for (int r = 0; r < 48; ++r) {
    // Two pictures share each 48-byte row, the first in bytes 0 to 23 and the second in bytes 24
    // to 47.
    const uint8_t* row = cedar_image() + kCedarWide1 + 48 * r;
    EXPECT_EQ(Bytes(row, row + 24), Bytes(first.begin() + 24 * r, first.begin() + 24 * r + 24)) << r;
    EXPECT_EQ(Bytes(row + 24, row + 48), Bytes(second.begin() + 24 * r, second.begin() + 24 * r + 24)) << r;
  }
  // A third has no place: its code all the same, nothing copied.
  const Bytes before(cedar_image() + kCedarWide1, cedar_image() + kCedarWide1 + 48 * 48);
  EXPECT_EQ(Place(142), 0x100c);
  // The counter counts placements asked for, not pictures copied, so it passes the two places
  // there are.
  EXPECT_EQ(cedar_wide_count1, 3);
  EXPECT_EQ(Bytes(cedar_image() + kCedarWide1, cedar_image() + kCedarWide1 + 48 * 48), before);
  // The second kind: entry m - 150 to the plain area, m - 149 when turned.
  EXPECT_EQ(Place(151), 0x1300);
  // The plain and mirrored areas share one counter. This second placement therefore goes to the
  // second place of the mirrored area, 24 bytes in, and its code is 3 higher.
  EXPECT_EQ(Place(151, 0x80), 0x1303);
  // Unlike the first kind, this one keeps bit 7 of byte 9.
  EXPECT_EQ(rd8(cedar_cpu.a1 + 9), 0x80u);
  EXPECT_EQ(cedar_wide_count2, 2);
  const Bytes plain = Item(kRomWide2, 0), turned = Item(kRomWide2, 1);
  EXPECT_EQ(Bytes(cedar_image() + kCedarWide2, cedar_image() + kCedarWide2 + 24), Bytes(plain.begin(), plain.begin() + 24));
  const uint8_t* at = cedar_image() + kCedarWide2Mirror + 24;
  EXPECT_EQ(Bytes(at, at + 24), Bytes(turned.begin(), turned.begin() + 24));
  // 178 and on: A1's request.
  EXPECT_EQ(Place(179 + 7), 0x1003);
  EXPECT_EQ(cedar_banks.a_request[1], 7);
  EXPECT_EQ(cedar_dyn_columns_left, 0);
}

}  // namespace
