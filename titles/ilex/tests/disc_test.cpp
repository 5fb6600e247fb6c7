// ILEX's disc emulation: the position table, the data image's reads (once
// inflated, then copies; the start-up's seven reads; what copies nothing),
// a damaged image, and the request queue with the stub drive (waits never
// complete; only records that end at once move the read index) and what
// the requests do at once to the shell's music.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "portlayer/ilex_build.h"
#include "portlayer/vram.h"
#include "shell/graphics/loading_screen.h"
#include "shell/tests/support.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/renderer.h"
#include "titles/ilex/data/image_layout.h"
#include "titles/ilex/port/disc.h"
#include "titles/ilex/tests/ilex_support.h"
#include "tools/tool_files/tool_files.h"

namespace {

using ilexdata::kSectorBytes;

class IlexDisc : public ::testing::Test {
 protected:
  void SetUp() override { ilextest::ResetAll(); }
  shelltest::TempDisc disc_;
  shelltest::Diagnostics diag_;
};

TEST_F(IlexDisc, TheTableHas38KeysAndOnlyEntry19HoldsAFile) {
  const uint8_t image_key[4] = {0x02, 0x26, 0x08, 0};
  const uint8_t music_key[4] = {0x06, 0x17, 0x20, 0};
  const uint8_t empty_key[4] = {0x00, 0x52, 0x13, 0};
  EXPECT_EQ(std::memcmp(ilex_cd_key(kIlexImageEntry), image_key, 4), 0);
  EXPECT_EQ(std::memcmp(ilex_cd_key(kIlexMusicEntry), music_key, 4), 0);
  EXPECT_EQ(std::memcmp(ilex_cd_key(kIlexEmptyEntry), empty_key, 4), 0);
  const uint8_t last[4] = {0x30, 0x07, 0x26, 0};
  EXPECT_EQ(std::memcmp(ilex_cd_key(37), last, 4), 0);
  int with_path = 0;
  for (int i = 0; i < kIlexCdEntries; ++i) {
    with_path += kIlexCdTable[i].path != nullptr;
    for (int j = 0; j < i; ++j) EXPECT_NE(std::memcmp(ilex_cd_key(i), ilex_cd_key(j), 4), 0) << i << " " << j;
  }
  EXPECT_EQ(with_path, 1);
  EXPECT_STREQ(kIlexCdTable[19].path, "disc0:/PSP_GAME/USRDIR/ILEX/PSX_DATA/ILEX_USA_DAT.GZ");
  const uint32_t bounds[12] = {0, 121, 242, 363, 484, 488, 508, 532, 777, 809, 824, 879};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(ilexdata::kBoundaries[i], bounds[i]);
}

TEST_F(IlexDisc, ReadsCopySectorsOnceTheImageIsInflated) {
  ilextest::WriteImage(disc_);
  const std::vector<uint8_t>& image = ilextest::ImageSectors();
  EXPECT_EQ(shelltest::RunInKernel([&] {
              static CdRequest records[48];
              CdQueueInit(48, records);
              std::vector<uint8_t> out(24 * kSectorBytes, 0xEE);
              const uint8_t* key = ilex_cd_key(kIlexImageEntry);
              // A count not above 0, and a null key.
              EXPECT_EQ(ReadCdSectors(out.data(), 0, key, 0), -1);
              EXPECT_EQ(ReadCdSectors(out.data(), 1, nullptr, 0), 0);
              EXPECT_EQ(ilex_image.loaded, 0);
              // The fixed ROM part.
              EXPECT_EQ(ReadCdSectors(out.data(), 24, key, 508), 0);
              EXPECT_EQ(ilex_image.loaded, 1);
              EXPECT_EQ(std::memcmp(out.data(), &image[508 * kSectorBytes], 24 * kSectorBytes), 0);
              // A second read does not open the file again: it is gone now.
              std::remove((disc_.root() + "/PSP_GAME/USRDIR/ILEX/PSX_DATA/ILEX_USA_DAT.GZ").c_str());
              EXPECT_EQ(ReadCdSectors(out.data(), 4, key, 484), 0);
              EXPECT_EQ(std::memcmp(out.data(), &image[484 * kSectorBytes], 4 * kSectorBytes), 0);
              // Entry 4 and an unknown key copy nothing.
              std::vector<uint8_t> before = out;
              EXPECT_EQ(ReadCdSectors(out.data(), 16, ilex_cd_key(kIlexEmptyEntry), 69), 0);
              const uint8_t unknown[4] = {9, 9, 9, 0};
              EXPECT_EQ(ReadCdSectors(out.data(), 16, unknown, 69), 0);
              EXPECT_EQ(out, before);
              // Sectors past the image's 883 copy nothing and are reported.
              EXPECT_EQ(ReadCdSectors(out.data(), 5, key, 879), -1);
              EXPECT_EQ(ReadCdSectors(out.data(), 1, key, 883), -1);
              EXPECT_EQ(ReadCdSectors(out.data(), 2, key, -1), -1);
              EXPECT_EQ(out, before);
              EXPECT_EQ(ReadCdSectors(out.data(), 4, key, 879), 0);
              // The write index is what a read answers.
              CdRequestMixVolume(1, 2, 3, 4);
              EXPECT_EQ(ReadCdSectors(out.data(), 1, key, 0), 1);
            }),
            0);
  EXPECT_TRUE(diag_.Contains("sectors 879-883 of ILEX_USA_DAT.GZ lie past its 883 sectors"));
}

TEST_F(IlexDisc, TheStartUpsSevenReadsFillTheBuffersTheImageAndVideoMemory) {
  ilextest::WriteImage(disc_);
  const std::vector<uint8_t>& image = ilextest::ImageSectors();
  auto sectors = [&](uint32_t first) { return &image[size_t(first) * kSectorBytes]; };
  EXPECT_EQ(shelltest::RunInKernel([&] {
              EndLoadingScreen();
              ResetIlexBuildForTests();
              UsePortBuild(kIlexBuild);
              ilex_frames_register();
              static CdRequest records[48];
              CdQueueInit(48, records);
              ASSERT_TRUE(ilex_load_data_image());
              const IlexBuffers& b = ilex_buffers;
              EXPECT_EQ(std::memcmp(b.palette, sectors(484), 4 * kSectorBytes), 0);
              EXPECT_EQ(std::memcmp(ilex_ram.banks, sectors(488), 20 * kSectorBytes), 0);
              EXPECT_EQ(std::memcmp(ilex_ram.image + 0x4000, sectors(508), 24 * kSectorBytes), 0);
              EXPECT_EQ(std::memcmp(b.picture, sectors(777), 32 * kSectorBytes), 0);
              // The entry-4 read copied nothing: the load buffer still holds
              // the picture of sectors 824-878, which was loaded again.
              EXPECT_EQ(std::memcmp(b.load, sectors(824), 55 * kSectorBytes), 0);
              EXPECT_EQ(ilex_cd_filled(b.load).first, 824);
              // Both sheets in video memory: a pixel of each.
              for (uint32_t first : {809u, 824u}) {
                const uint8_t* tim = sectors(first);
                const VramRect at = {int16_t(tim[12] | tim[13] << 8), 5, 1, 1};
                const int w = tim[16] | tim[17] << 8;
                uint16_t pixel = 0;
                vram_store_image(&at, &pixel);
                const uint8_t* want = tim + 20 + 5 * w * 2;
                EXPECT_EQ(pixel, uint16_t(want[0] | want[1] << 8)) << first;
              }
            }),
            0);
  EXPECT_FALSE(diag_.Contains("not loaded")) << diag_.text();
}

TEST_F(IlexDisc, ADamagedImageFailsTheReadWithItsReasonAndIsTriedAgain) {
  const std::vector<uint8_t> gz = toolfiles::Gzip(ilextest::ImageSectors());
  struct Case {
    const char* name;
    std::vector<uint8_t> file;  // empty: no file
    const char* reason;
  };
  std::vector<uint8_t> big(ilexdata::kReadBufferBytes + 1, 0x1F);
  const std::vector<uint8_t> short_image(ilextest::ImageSectors().begin(), ilextest::ImageSectors().end() - kSectorBytes);
  const Case cases[] = {
      {"missing", {}, "is missing"},
      {"larger than the buffer", big, "is larger than the 1048576-byte read buffer"},
      {"not gzip", std::vector<uint8_t>(4000, 0x42), "does not inflate"},
      {"cut short", std::vector<uint8_t>(gz.begin(), gz.begin() + std::ptrdiff_t(gz.size() / 2)), "does not inflate"},
      {"inflating short", toolfiles::Gzip(short_image), "inflates to fewer bytes than its 883 sectors"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ilextest::ResetAll();
    shelltest::TempDisc disc;
    if (!c.file.empty()) ilextest::WriteImageFile(disc, c.file);
    EXPECT_EQ(shelltest::RunInKernel([&] {
                std::vector<uint8_t> out(kSectorBytes, 0xEE);
                EXPECT_EQ(ReadCdSectors(out.data(), 1, ilex_cd_key(kIlexImageEntry), 0), -1);
                ASSERT_NE(ilex_cd_fault(), nullptr);
                EXPECT_NE(std::string(ilex_cd_fault()).find(c.reason), std::string::npos) << ilex_cd_fault();
                EXPECT_EQ(ilex_image.loaded, 0);
                EXPECT_EQ(out, std::vector<uint8_t>(kSectorBytes, 0xEE));
                // The good file in its place: the next read loads it.
                ilextest::WriteImage(disc);
                EXPECT_EQ(ReadCdSectors(out.data(), 1, ilex_cd_key(kIlexImageEntry), 0), 0);
                EXPECT_EQ(ilex_image.loaded, 1);
              }),
              0);
  }
}

class IlexQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ASSERT_EQ(CdQueueInit(48, records_), 48);
  }
  CdRequest records_[48];
};

TEST_F(IlexQueue, RequestsQueueTheirRecordsAndTheModeByte) {
  CdRequest other[4];
  EXPECT_EQ(CdQueueInit(4, other), -1);
  EXPECT_EQ(ilex_cd_queue().mode, 10);
  for (const CdRequest& r : records_) EXPECT_EQ(r.type, -1);
  ilextest::FacadeCalls calls;
  // The pause: a wait, the mode ANDed with 0xBE, the pause; the music's
  // pause flag set at once.
  EXPECT_EQ(CdRequestPauseResume(0), 3);
  EXPECT_EQ(records_[0].type, kReqWaitReady);
  EXPECT_EQ(records_[1].type, kReqSetMode);
  EXPECT_EQ(records_[1].argument, 10 & 0xBE);
  EXPECT_EQ(records_[2].type, kReqPause);
  EXPECT_EQ(Sound().pause, 1);
  // The resume ORs 0x49 in and clears the flag.
  EXPECT_EQ(CdRequestPauseResume(1), 6);
  EXPECT_EQ(records_[4].argument, (10 & 0xBE) | 0x49);
  EXPECT_EQ(Sound().pause, 0);
  // Any other mode: a wait alone.
  EXPECT_EQ(CdRequestPauseResume(7), 7);
  // The stream: wait, position, seek, mode | 0x48, streaming read.
  EXPECT_EQ(CdRequestStreamAt(ilex_cd_key(kIlexMusicEntry)), 12);
  EXPECT_EQ(records_[8].type, kReqSetPosition);
  EXPECT_EQ(std::memcmp(records_[8].position, ilex_cd_key(kIlexMusicEntry), 4), 0);
  EXPECT_EQ(records_[10].type, kReqSetMode);
  EXPECT_EQ(records_[10].argument, (10 & 0xBE) | 0x49 | 0x48);
  EXPECT_EQ(records_[11].type, kReqReadStream);
  // A track of channel 16 queues its records and starts nothing: 0.
  EXPECT_EQ(CdRequestTrack(1, 16), 0);
  EXPECT_EQ(records_[13].type, kReqFilter);
  EXPECT_EQ(records_[13].position[0], 1);
  EXPECT_EQ(records_[13].position[1], 16);
  // The mixing volumes packed as two 16-bit pairs.
  EXPECT_EQ(CdRequestMixVolume(255, 0, 255, 1), 15);
  EXPECT_EQ(records_[14].type, kReqMix);
  EXPECT_EQ(records_[14].argument, 255);
  EXPECT_EQ(records_[14].pointer, 255u | 1u << 16);
  // The repeat count goes to the music at once.
  EXPECT_EQ(CdRequestRepeat(180), 15);
  EXPECT_EQ(CdSetMixVolume(1, 2, 3, 4), 0);
  const std::vector<std::string> want = {"BgmPause()", "BgmResume()", "BgmSetRepeat(180)"};
  EXPECT_EQ(calls.calls(), want);
}

TEST_F(IlexQueue, ChannelThreeStartsTrackThreeAtOnce) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              SoundInit();
              ilextest::FacadeCalls calls;
              EXPECT_EQ(CdRequestTrack(1, 3), 2);
              EXPECT_EQ(calls.calls(), std::vector<std::string>{"BgmPlay(3)"});
              SoundTerm();
            }),
            0);
}

TEST_F(IlexQueue, RecordsThatEndAtOnceDropInOneStepAndAWaitStaysForGood) {
  // Records 256, 261, 515 and 516 laid straight into the ring, then a wait.
  const int16_t types[] = {kReqTimChain, kReqImage, kReqReadyCallback, kReqMix, kReqWaitReady, kReqMix};
  for (int i = 0; i < 6; ++i) records_[i] = {types[i], 0, {0, 0, 0, 0}, 0};
  EXPECT_EQ(CdQueueStep(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(records_[i].type, kReqFree) << i;
  // The stub drive's status never says complete: the wait stays.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(CdQueueStep(), 4);
  EXPECT_EQ(records_[4].type, kReqWaitReady);
  EXPECT_EQ(records_[5].type, kReqMix);
  // A delay counts down once a step, and is dropped at 0.
  ilextest::ResetAll();
  CdQueueInit(48, records_);
  records_[0] = {kReqDelay, 3, {0, 0, 0, 0}, 0};
  EXPECT_EQ(CdQueueStep(), 0);
  EXPECT_EQ(CdQueueStep(), 0);
  EXPECT_EQ(CdQueueStep(), 1);
  // The writers never look for room: 48 records wrap onto the first.
  for (int i = 0; i < 48; ++i) CdRequestMixVolume(0, 0, 0, 0);
  EXPECT_EQ(ilex_cd_queue().write, 0);
  EXPECT_EQ(records_[0].type, kReqMix);
}

// The drive check on an error status, the volume check's answers.
const uint8_t* g_sector = nullptr;
int32_t g_status = 5;
int32_t g_read = 1;
int32_t Sync(int32_t, uint8_t*) { return g_status; }
int32_t Command(uint8_t, const uint8_t*, uint8_t*) { return 1; }
int32_t ReadSector(int32_t, uint8_t* out) {
  if (g_read == 1) std::memcpy(out, g_sector, kSectorBytes);
  return g_read;
}
const IlexCdDrive kDrive = {Sync, Command, ReadSector};

TEST_F(IlexQueue, AnErrorStartsTheDriveCheckWhichChecksTheVolume) {
  std::vector<uint8_t> sector(kSectorBytes, 0);
  std::memcpy(&sector[1], "CD001", 5);
  g_sector = sector.data();
  ilex_cd_set_drive(&kDrive);
  CdRequestPauseResume(7);
  EXPECT_EQ(CdQueueStep(), 0);  // the wait answered 5
  EXPECT_NE(ilex_cd_queue().check_state, 0);
  g_status = 2;
  int steps = 0;
  while (ilex_cd_queue().check_state != 0 && steps < 20) {
    EXPECT_EQ(CdQueueStep(), -1);
    ++steps;
  }
  EXPECT_EQ(ilex_cd_queue().check_state, 0);
  // Back to the queue: the wait completes now.
  EXPECT_EQ(CdQueueStep(), 1);
  // The volume check's answers.
  struct Case {
    const char* id;
    int32_t read;
    int answer;
  };
  for (const Case& c : {Case{"CD001", 1, 2}, Case{"XX001", 1, 1}, Case{"CD001", 16, 16}}) {
    std::memcpy(&sector[1], c.id, 5);
    g_read = c.read;
    EXPECT_EQ(CheckCdVolume(), -1);  // the read asked for
    EXPECT_EQ(CheckCdVolume(), c.answer) << c.id;
  }
  g_read = 0;
  EXPECT_EQ(CheckCdVolume(), -1);
  EXPECT_EQ(CheckCdVolume(), -1);
  ilex_cd_set_drive(nullptr);
}

}  // namespace
