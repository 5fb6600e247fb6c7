// CEDAR's disc files on a disc folder of the test's own: the position table,
// row buffers, the numbered-file cache, the data-file calls, the damaged
// disc, and TIM chains through a recording of the video-memory uploads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "portlayer/display.h"
#include "portlayer/port_build.h"
#include "portlayer/vram.h"
#include "shell/graphics/loading_screen.h"
#include "shell/system/startup.h"
#include "shell/tests/support.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/disc_files.h"
#include "tools/timwrite/timwrite.h"

namespace {

// The path is relative to the disc's root, so it serves both for writing files to the test disc
// and for removing them again.
const std::string kDir = "PSP_GAME/USRDIR/cedar/PSX_DATA/";

// The readers pick a file by its four-byte position, not by name. The rows used below are 14 for
// FNT816.TIM, 20 for the numbered files, 26 for STEP21.BIN and 31 for STEP26.BIN.
const uint8_t* Position(int row) { return kCedarDiscNameTable[row].position; }

// The i * 7 part repeats every 256 bytes and would make all sectors alike, so i >> 11 adds one for
// each 2048-byte sector. With seed 1, byte 0 is 1 and byte 2048 is 2, and a read from the wrong
// sector shows.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t(seed + i * 7 + (i >> 11));
  return v;
}

// The number is written as at least four upper-case hex digits, so 0x42 names CZQ0042.DAT.
std::string Numbered(int32_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "PAL_USA/CZQ%04X.DAT", unsigned(number));
  return kDir + name;
}

// Every test starts with the disc module reset and a disc folder of its own. Files are written
// first, and the reads then happen inside Run, whose status is 0 when the body finished and 3 when
// a damaged disc ended the run.
class DiscFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { cedar_disc_reset(); }
  // Runs `body` on a kernel thread with the disc semaphore and no loading
  // screen; the run's status.
  int Run(std::function<void()> body) {
    return shelltest::RunInKernel([&] {
      CreateUmdIoSema();
      EndLoadingScreen();
      // The two sectors beyond a slot leave room for a request larger than a slot and for the
      // marker bytes that show where a read stopped.
      buffer_ = new uint8_t[kCedarSlotBytes + 4096];
      body();
      delete[] buffer_;
    });
  }
  shelltest::TempDisc disc_;
  shelltest::Diagnostics diag_;
  // This is allocated by Run and is valid only inside its body.
  uint8_t* buffer_ = nullptr;
};

TEST_F(DiscFilesTest, TheTableHoldsItsRowsInDiscOrderMatchedOnAllFourBytes) {
  // The text is the position printed in hex, then the name, with a star on the rows that have a
  // cache buffer of their own.
  const char* const kRows[kCedarDiscRows] = {
      "00:02:24 SYSTEM.CNF",   "00:02:25 QRTE_531.07",  "00:03:36 LOGO.STR",     "00:18:61 LOGO2.STR",
      "00:52:13 MGARNER.DAT",  "01:04:08 TIL2.TIM",     "01:11:69 TIL3.TIM",     "01:13:03 TIL4.TIM",
      "01:15:45 TIL6.TIM",     "01:24:34 ART.DAT",      "01:31:38 TIPS.DAT",     "02:04:35 PROFILE.DAT",
      "02:12:15 ETC.DAT",      "02:24:24 ALLGIL.BIN",   "02:24:30 FNT816.TIM*",  "02:24:37 FNT816_2.TIM",
      "02:24:44 ZUKAN1.TIM",   "02:25:07 ZUKAN2.TIM",   "02:25:45 ZUKAN3.TIM",   "02:26:08 ILEX.DAT",
      "02:37:66 CZQ_PAL.DAT",  "04:11:35 QV2_BGM.STM",  "05:10:56 NUTMEG_P.BIN", "05:33:07 STEP00.BIN",
      "05:34:35 STEP10.BIN",   "05:36:73 STEP20.BIN",   "05:42:56 STEP21.BIN*",  "05:43:05 STEP22.BIN*",
      "05:43:54 STEP23.BIN*",  "05:44:09 STEP24.BIN*",  "05:44:41 STEP25.BIN*",  "05:45:26 STEP26.BIN*",
      "05:46:11 STEP30.BIN",   "05:51:50 TIL.STR",      "06:17:20 QV1_BGM1.STR", "16:17:28 QV2_BGM1.STR",
      "19:57:24 QV3_BGMT.STR", "30:07:26 QV3_BGM1.STR",
  };
  for (int i = 0; i < kCedarDiscRows; ++i) {
    const CedarDiscRow& r = kCedarDiscNameTable[i];
    char text[40];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x %s%s", r.position[0], r.position[1], r.position[2], r.name,
                  r.buffered ? "*" : "");
    EXPECT_EQ(std::string(text), kRows[i]);
    EXPECT_EQ(r.position[3], 0);
    // Finding each row at its own index also shows that no two rows share a position.
    EXPECT_EQ(cedar_disc_row(r.position), i);
    for (int b = 0; b < 4; ++b) {
      uint8_t other[4];
      std::memcpy(other, r.position, 4);
      // Every position byte in the table is below 0x80, so flipping the top bit can never turn one
      // row's position into another's.
      other[b] ^= 0x80;
      EXPECT_EQ(cedar_disc_row(other), -1) << r.name << " byte " << b;
    }
  }
}

TEST_F(DiscFilesTest, ARowFileIsReadOnceIntoABufferSizedToIt) {
  // 3000 bytes are one full sector and 952 bytes of a second, so a read of two sectors has 1096
  // bytes to fill.
  const std::vector<uint8_t> file = Pattern(3000, 1);
  disc_.Write(kDir + "STEP26.BIN", file);
  EXPECT_EQ(Run([&] {
              // The marker covers three sectors, so both unfilled bytes and bytes written past the
              // second sector would show.
              std::memset(buffer_, 0xEE, 3 * 2048);
              EXPECT_EQ(cedar_disc_read_file(buffer_, 2, Position(31)), 0);
              EXPECT_EQ(std::vector<uint8_t>(buffer_, buffer_ + 3000), file);
              // Past the file the read gives zeros, and stops at what it asked.
              EXPECT_EQ(std::vector<uint8_t>(buffer_ + 3000, buffer_ + 4096), std::vector<uint8_t>(1096, 0));
              EXPECT_EQ(buffer_[4096], 0xEE);
              // The second read copies from the buffer: the file is not needed.
              std::filesystem::remove(disc_.root() + "/" + kDir + "STEP26.BIN");
              // For a row file the last argument is the sector to start from. For row 20 the same
              // argument is the file's number.
              EXPECT_EQ(cedar_disc_read_sectors(buffer_, 1, Position(31), 1), 0);
              EXPECT_EQ(std::vector<uint8_t>(buffer_, buffer_ + 952), std::vector<uint8_t>(file.begin() + 2048, file.end()));
              EXPECT_EQ(buffer_[952], 0);
            }),
            0);
}

TEST_F(DiscFilesTest, ReadersRefuseOrCopyNothingWithoutARowTheyServe) {
  EXPECT_EQ(Run([&] {
              CdRequest* entries = new CdRequest[48];
              cedar_cdq_init(48, entries);
              // One queued entry moves the write index to 1, so that the value returned below
              // cannot be mistaken for the 0 of a successful read.
              cedar_cdq_delay(1);
              std::memset(buffer_, 0xEE, 16);
              // This is the position of STEP26.BIN with only its fourth byte changed, which is
              // enough to make it unknown.
              const uint8_t unknown[4] = {0x05, 0x45, 0x26, 1};
              EXPECT_EQ(cedar_disc_read_file(buffer_, 1, nullptr), 1);  // the write index
              EXPECT_EQ(cedar_disc_read_file(buffer_, 1, unknown), 1);
              EXPECT_EQ(cedar_disc_read_sectors(buffer_, 1, unknown, 0), 1);
              EXPECT_EQ(buffer_[0], 0xEE);
              // Counts of zero or less give -1 even though the rows themselves can be served.
              EXPECT_EQ(cedar_disc_read_file(buffer_, 0, Position(31)), -1);
              EXPECT_EQ(cedar_disc_read_sectors(buffer_, -1, Position(20), 5), -1);
              // Rows without a cache buffer, and the numbered row without a number.
              EXPECT_EQ(cedar_disc_read_file(buffer_, 1, Position(0)), -1);
              EXPECT_EQ(cedar_disc_read_sectors(buffer_, 1, Position(33), 0), -1);
              EXPECT_EQ(cedar_disc_read_file(buffer_, 1, Position(20)), -1);
              // The queue was given this array, so it is closed before the array is freed.
              cedar_cdq_close();
              delete[] entries;
            }),
            0);
  EXPECT_FALSE(diag_.Contains("error"));
}

TEST_F(DiscFilesTest, NumberedFilesFillSixteenSlotsRoundRobin) {
  // These are seventeen files, 0x100 to 0x110, each with its own seed, so the contents tell which
  // file a slot returned.
  for (int32_t n = 0; n < 17; ++n) disc_.Write(Numbered(0x100 + n), Pattern(2 * 2048, uint8_t(n)));
  disc_.Write(Numbered(0x1A2B), Pattern(2 * 2048, 0x2B));
  EXPECT_EQ(Run([&] {
              EXPECT_EQ(cedar_disc_read_sectors(buffer_, 2, Position(20), 0x1A2B), 0);
              EXPECT_EQ(std::vector<uint8_t>(buffer_, buffer_ + 4096), Pattern(4096, 0x2B));
              EXPECT_EQ(cedar_disc_slot_number(0), 0x1A2B);
              // 0x1A2B already holds slot 0, so 0x100 to 0x10E fill slots 1 to 15 and 0x10F wraps
              // round to slot 0.
              for (int32_t n = 0; n < 16; ++n) cedar_disc_read_sectors(buffer_, 1, Position(20), 0x100 + n);
              // The seventeenth distinct file took the slot loaded first.
              EXPECT_EQ(cedar_disc_slot_number(0), 0x10F);
              EXPECT_EQ(cedar_disc_slot_number(1), 0x100);
              EXPECT_EQ(cedar_disc_next_slot(), 1);
              // An early load of a file a slot holds does nothing; of a file
              // the disc lacks, nothing either, and quietly.
              cedar_disc_prefetch(0x100, 2);
              cedar_disc_prefetch(0x7777, 2);
              EXPECT_EQ(cedar_disc_next_slot(), 1);
              // This file exists and is in no slot, so it takes slot 1, pushing out 0x100, and the
              // read below must find it there with the file gone from the disc.
              cedar_disc_prefetch(0x110, 2);
              EXPECT_EQ(cedar_disc_slot_number(1), 0x110);
              std::filesystem::remove(disc_.root() + "/" + Numbered(0x110));
              EXPECT_EQ(cedar_disc_read_sectors(buffer_, 2, Position(20), 0x110), 0);
              EXPECT_EQ(std::vector<uint8_t>(buffer_, buffer_ + 4096), Pattern(4096, 16));
            }),
            0);
  EXPECT_FALSE(diag_.Contains("error"));
  EXPECT_FALSE(diag_.Contains("CEDAR"));
}

TEST_F(DiscFilesTest, TheStageLoadersReadOfAShortNumberedFileGivesZerosPastItsEnd) {
  disc_.Write(Numbered(0x0300), Pattern(2048 + 100, 9));
  EXPECT_EQ(Run([&] {
              std::memset(buffer_, 0xEE, 4 * 2048);
              // The result is the file's own length, 2148 bytes, not the 6144 asked for; the other
              // 3996 bytes are zeros. A short numbered file read through cedar_disc_read_sectors
              // ends the run instead.
              EXPECT_EQ(cedar_disc_read_numbered_filled(buffer_, 3, 0x300), 2048u + 100u);
              const std::vector<uint8_t> got(buffer_, buffer_ + 3 * 2048);
              std::vector<uint8_t> want = Pattern(2048 + 100, 9);
              want.resize(3 * 2048, 0);
              EXPECT_EQ(got, want);
              EXPECT_EQ(buffer_[3 * 2048], 0xEE);
              // A count of 0 reads nothing.
              std::memset(buffer_, 0xEE, 2048);
              EXPECT_EQ(cedar_disc_read_numbered_filled(buffer_, 0, 0x300), 0u);
              EXPECT_EQ(buffer_[0], 0xEE);
            }),
            0);
  EXPECT_FALSE(diag_.Contains("CEDAR"));
}

TEST_F(DiscFilesTest, AReadAboveASlotIsCutToIt) {
  // The file is one sector longer than a slot, so the cut comes from the slot's size and not from
  // a lack of data.
  disc_.Write(Numbered(0x2000), Pattern(kCedarSlotBytes + 2048, 3));
  EXPECT_EQ(Run([&] {
              std::memset(buffer_, 0xEE, kCedarSlotBytes + 4096);
              cedar_disc_read_sectors(buffer_, int32_t(kCedarSlotSectors) + 1, Position(20), 0x2000);
              EXPECT_EQ(buffer_[kCedarSlotBytes - 1], Pattern(kCedarSlotBytes, 3).back());
              // The marker right behind the slot's last byte must survive, although one sector
              // more was asked for.
              EXPECT_EQ(buffer_[kCedarSlotBytes], 0xEE);
            }),
            0);
  EXPECT_TRUE(diag_.Contains("CZQ2000.DAT: a read of 156 sectors is cut to the 155 of a cache slot"));
}

TEST_F(DiscFilesTest, DamagedDataFilesAreNamedWithTheirReasonAndEndTheRun) {
  // Each case fills a fresh disc, makes one read that must not return, and names the report
  // expected from it.
  struct Case {
    const char* name;
    std::function<void(const shelltest::TempDisc&)> disc;
    std::function<void(uint8_t*)> read;
    const char* report;
  };
  const Case kCases[] = {
      {"a missing row file", [](const shelltest::TempDisc&) {},
       [](uint8_t* b) { cedar_disc_read_file(b, 1, Position(26)); },
       "CEDAR: disc0:/PSP_GAME/USRDIR/cedar/PSX_DATA/STEP21.BIN is missing"},
      {"a numbered file shorter than the read",
       [](const shelltest::TempDisc& d) { d.Write(Numbered(0x0042), Pattern(2048 + 100, 0)); },
       [](uint8_t* b) { cedar_disc_read_sectors(b, 2, Position(20), 0x42); },
       "CEDAR: disc0:/PSP_GAME/USRDIR/cedar/PSX_DATA/PAL_USA/CZQ0042.DAT is shorter than what is read"},
      {"a missing numbered file the stage loaders read", [](const shelltest::TempDisc&) {},
       [](uint8_t* b) { cedar_disc_read_numbered_filled(b, 1, 0x44); },
       "CEDAR: disc0:/PSP_GAME/USRDIR/cedar/PSX_DATA/PAL_USA/CZQ0044.DAT is missing"},
      {"a missing numbered file the preload passed over", [](const shelltest::TempDisc&) {},
       [](uint8_t* b) {
         // The early load passes over the missing file without a word, but it must not leave the
         // number marked as held: the real read still has to report the file.
         cedar_disc_prefetch(0x43, 1);
         cedar_disc_read_sectors(b, 1, Position(20), 0x43);
       },
       "CEDAR: disc0:/PSP_GAME/USRDIR/cedar/PSX_DATA/PAL_USA/CZQ0043.DAT is missing"},
  };
  for (const Case& c : kCases) {
    shelltest::TempDisc disc;
    shelltest::Diagnostics diag;
    c.disc(disc);
    // SetUp runs once for the whole test, so each case resets the module itself, after its own
    // disc is in place.
    cedar_disc_reset();
    bool returned = false;
    // Status 3 and a flag still false show together that the run ended inside the read.
    EXPECT_EQ(Run([&] {
                c.read(buffer_);
                returned = true;
              }),
              3)
        << c.name;
    EXPECT_FALSE(returned) << c.name;
    EXPECT_TRUE(diag.Contains(c.report)) << c.name << "\n" << diag.text();
  }
}

TEST_F(DiscFilesTest, DataFilesOpenUnderTheDataFolderReadAndSeek) {
  // The length is 131077 bytes, more than a 16-bit count can hold, and still fits the buffer.
  const std::vector<uint8_t> big = Pattern(0x10000 * 2 + 5, 9);
  disc_.Write(kDir + "ETC.DAT", big);
  EXPECT_EQ(Run([&] {
              const int h = cedar_data_file_open("ETC.DAT", 0);
              // A failed ASSERT leaves only this lambda, so Run still goes on to free the buffer.
              ASSERT_GE(h, 0);
              // The last argument is the origin: 0 the start, 1 the current place, 2 the end. A
              // seek to the end therefore returns the file's length.
              EXPECT_EQ(cedar_data_file_seek(h, 0, 2), int64_t(big.size()));
              EXPECT_EQ(cedar_data_file_seek(h, 5, 3), 0);  // no such whence
              EXPECT_EQ(cedar_data_file_seek(h, 0, 0), 0);
              EXPECT_EQ(cedar_data_file_read(h, buffer_, uint32_t(big.size())), int(big.size()));
              EXPECT_EQ(std::vector<uint8_t>(buffer_, buffer_ + big.size()), big);
              // Past the end the read stops at the file's end.
              EXPECT_EQ(cedar_data_file_seek(h, -5, 1), int64_t(big.size()) - 5);
              EXPECT_EQ(cedar_data_file_read(h, buffer_, 0x30000), 5);
              EXPECT_EQ(cedar_data_file_close(h), 0);
              // A failing read stops at once.
              EXPECT_EQ(cedar_data_file_read(-1, buffer_, 0x30000), 0);
              EXPECT_EQ(cedar_data_file_close(-1), 0);

              // A name that already starts with the device is opened as it stands, without the
              // data folder put before it.
              const int whole = cedar_data_file_open("disc0:/PSP_GAME/USRDIR/cedar/PSX_DATA/ETC.DAT", 0);
              EXPECT_GE(whole, 0);
              cedar_data_file_close(whole);
              // The file exists, so it is the second argument, 1 instead of 0, that is refused.
              EXPECT_EQ(cedar_data_file_open("ETC.DAT", 1), -1);
              EXPECT_EQ(cedar_data_file_open("NONE.DAT", 0), -1);
              // A name that does not fit the path is refused, not cut to a
              // name that exists.
              const std::string long_name = std::string(300 - 6, '/') + "ETC.DAT";
              EXPECT_EQ(cedar_data_file_open(long_name.c_str(), 0), -1);
              EXPECT_GE(cedar_data_file_open(long_name.c_str() + 100, 0), 0);
            }),
            0);
}

// ---- TIM chains ----------------------------------------------------------------------------

class TimChainTest : public DiscFilesTest {
 protected:
  // Video memory and the colour cache start at zero, so the tests can take a zero as proof that
  // nothing was loaded there.
  void SetUp() override {
    DiscFilesTest::SetUp();
    const PortBuild& b = PortBuildInUse();
    for (int32_t p = 0; p < b.page_slots; ++p) {
      if (uint16_t* page = vram_page_address(p)) std::memset(page, 0, kPagePixels * 2);
    }
    std::memset(b.clut_cache, 0, size_t(b.clut_ids) * 16 * 2);
  }
  // Reads `chain` as FNT816.TIM and loads `count` images of it.
  void Load(const std::vector<uint8_t>& chain, int32_t count) {
    disc_.Write(kDir + "FNT816.TIM", chain);
    // FNT816.TIM has a cache buffer, so without this reset a second Load in one test would get the
    // chain of the first.
    cedar_disc_reset();
    EXPECT_EQ(Run([&] {
                // The size is rounded up to whole sectors: 2049 bytes need two.
                const int32_t sectors = int32_t((chain.size() + 2047) / 2048);
                cedar_disc_read_file(buffer_, sectors, Position(14));
                // The loader gets the chain's true length rather than the rounded one, so that it
                // can tell when a block runs past the data. It returns 0 for damaged chains too;
                // only the report tells them apart.
                EXPECT_EQ(cedar_vram_load_tims(buffer_, count, uint32_t(chain.size())), 0);
              }),
              0);
  }
};

// What video memory holds in an image's rectangle.
std::vector<uint16_t> Stored(const timwrite::Image& image) {
  // Widths count 16-bit units of video memory, whatever the pixel mode, so a 4-bit image of width
  // 4 is 16 pixels wide.
  const VramRect r = {image.rect.x, image.rect.y, image.rect.w, image.rect.h};
  std::vector<uint16_t> out(size_t(r.w) * size_t(r.h));
  vram_store_image(&r, out.data());
  return out;
}

// The cache's colours from the id of (x, y) on, `ids` ids of 16.
std::vector<uint16_t> Cluts(int32_t x, int32_t y, int32_t ids) {
  std::vector<uint16_t> out;
  for (int32_t i = 0; i < ids; ++i) {
    // The next id is the next 16 colours along the same row, so 16 ids from x = 0 cover all 256.
    const uint16_t* c = clut_colours(gpu_get_clut(x, y) + i);
    out.insert(out.end(), c, c + 16);
  }
  return out;
}

// Colours as the cache keeps them.
std::vector<uint16_t> Converted(uint16_t first, int32_t n) {
  std::vector<uint16_t> out;
  // The cache sets the top bit of each colour: 100, which is 0x64, is kept as 0x8064.
  for (int32_t i = 0; i < n; ++i) out.push_back(uint16_t((first + i) | 0x8000));
  return out;
}

TEST_F(TimChainTest, ColourRowsGoFirstByPixelModeThenThePixels) {
  // A 4-bit image whose colour rows are 256 wide: 16 colours of each row go
  // to the cache, at (0, 480) and (0, 481).
  timwrite::Image four = timwrite::Numbered(0, 320, 0, 4, 2, 0, 480, 100);
  // The second row begins at colour 256 of the list, whose value is 100 + 256 = 356; that is the
  // first colour expected at (0, 481).
  four.clut_rect = {0, 480, 256, 2};
  four.colours.resize(512);
  for (int i = 0; i < 512; ++i) four.colours[size_t(i)] = uint16_t(100 + i);
  const timwrite::Image eight = timwrite::Numbered(1, 512, 256, 3, 1, 0, 496, 7);
  // This image ends exactly at x 1024 and y 512, the far corner of video memory, and must still be
  // accepted. A 16-bit image brings no colours.
  const timwrite::Image sixteen = timwrite::Numbered(2, 1020, 500, 4, 12, 0, 0, 9);
  Load(timwrite::EncodeChain({four, eight, sixteen}), 3);
  EXPECT_EQ(Cluts(0, 480, 1), Converted(100, 16));
  // Colours 16 to 31 of the wide row must not reach the cache, so the next id stays zero.
  EXPECT_EQ(Cluts(16, 480, 1), std::vector<uint16_t>(16, 0));
  EXPECT_EQ(Cluts(0, 481, 1), Converted(356, 16));
  EXPECT_EQ(Cluts(0, 496, 16), Converted(7, 256));  // an 8-bit image's row fills 16 ids
  EXPECT_EQ(Stored(four), four.pixels);
  EXPECT_EQ(Stored(eight), eight.pixels);
  EXPECT_EQ(Stored(sixteen), sixteen.pixels);
}

TEST_F(TimChainTest, TheChainEndsAtAnElementWithoutTheTag) {
  const timwrite::Image first = timwrite::Numbered(0, 256, 0, 2, 2, 0, 464, 1);
  const timwrite::Image second = timwrite::Numbered(0, 256, 8, 2, 2, 16, 464, 2);
  const timwrite::Image third = timwrite::Numbered(0, 256, 16, 2, 2, 32, 464, 3);
  std::vector<uint8_t> chain = timwrite::Encode(first);
  const size_t at = chain.size();
  const std::vector<uint8_t> more = timwrite::EncodeChain({second, third});
  chain.insert(chain.end(), more.begin(), more.end());
  // The first byte of the second image, the TIM tag 0x10, is overwritten. The third image is
  // intact, but the walk stops before it.
  chain[at] = 0x11;
  Load(chain, 3);
  EXPECT_EQ(Stored(first), first.pixels);
  EXPECT_EQ(Stored(second), std::vector<uint16_t>(4, 0));
  EXPECT_EQ(Stored(third), std::vector<uint16_t>(4, 0));
  EXPECT_EQ(Cluts(16, 464, 1), std::vector<uint16_t>(16, 0));
  // A missing tag is an ordinary end of the chain, so nothing is reported even though three images
  // were asked for.
  EXPECT_FALSE(diag_.Contains("TIM"));
}

TEST_F(TimChainTest, ADamagedElementIsReportedWithItsFileAndNothingFromItOnIsLoaded) {
  struct Case {
    const char* name;
    timwrite::Image second;
    // Zero leaves the chain whole; then the fault lies in the second image itself.
    size_t cut;  // bytes cut off the chain's end
    const char* reason;
  };
  const timwrite::Image fine = timwrite::Numbered(0, 256, 0, 2, 2, 0, 464, 1);
  const timwrite::Image last = timwrite::Numbered(0, 264, 0, 2, 2, 32, 464, 3);
  timwrite::Image left_of_grid = timwrite::Numbered(0, 200, 0, 2, 2, 16, 464, 2);
  // Two rows from y 511 would need row 512, one past the last.
  timwrite::Image below_grid = timwrite::Numbered(2, 256, 511, 2, 2, 0, 0, 2);
  timwrite::Image clut_outside = timwrite::Numbered(1, 256, 0, 2, 2, 0, 400, 2);  // above the cache's rows
  timwrite::Image short_pixels = timwrite::Numbered(2, 260, 0, 2, 2, 0, 0, 2);
  // Three pixels are left where a 2 by 2 rectangle needs four.
  short_pixels.pixels.resize(3);
  timwrite::Image cut_off = timwrite::Numbered(0, 260, 0, 2, 2, 16, 464, 2);
  const Case kCases[] = {
      {"left of the grid", left_of_grid, 0, "the image rectangle lies outside the texture grid"},
      {"below the grid", below_grid, 0, "the image rectangle lies outside the texture grid"},
      {"colours outside the cache", clut_outside, 0, "a colour row lies outside the colour-table cache"},
      {"pixels past their block", short_pixels, 0, "the pixels run past their block"},
      {"a block past the data", cut_off, 8 + timwrite::Encode(last).size(), "a block's length runs past the data"},
  };
  for (const Case& c : kCases) {
    // The cases share one test and aim at the same places, so memory has to be cleared for each of
    // them.
    SetUp();
    // Without this a report from an earlier case could satisfy the check at the end.
    diag_.Clear();
    std::vector<uint8_t> chain = timwrite::EncodeChain({fine, c.second, last});
    chain.resize(chain.size() - c.cut);
    Load(chain, 3);
    EXPECT_EQ(Stored(fine), fine.pixels) << c.name;
    EXPECT_EQ(Stored(last), std::vector<uint16_t>(4, 0)) << c.name;
    // The strip runs from x 256 to 263 over two rows. It holds the first image's 1 2 and 3 4, and
    // would show pixels of a second image placed at 256 or 260.
    EXPECT_EQ(Stored(timwrite::Numbered(0, 256, 0, 8, 2, 0, 0, 0)),
              (std::vector<uint16_t>{1, 2, 0, 0, 0, 0, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0}))
        << c.name;  // nothing of the second image either
    // In the case with the cut the colours are complete and only the pixels are missing, yet the
    // colours stay out as well: an image is checked whole before any of it is loaded.
    EXPECT_EQ(Cluts(16, 464, 1), std::vector<uint16_t>(16, 0)) << c.name;
    // Images are counted from 0, so the second of the chain is image 1.
    EXPECT_TRUE(diag_.Contains(std::string("TIM chain of FNT816.TIM: image 1: ") + c.reason)) << c.name << "\n"
                                                                                              << diag_.text();
  }
}

}  // namespace

// The port graphics ask the module for its display crop; these tests show
// no picture.
void gpu_title_display_crop(int32_t, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  *left = *top = *right = *bottom = 0;
}
