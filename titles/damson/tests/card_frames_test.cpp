// The card screens' settings image: the defaults of a version in both the
// image and the save record, the packing of the stored tables, the shared
// screen position, and the waiting frames with the scrolling background.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "shell/tests/support.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/screens/card_frames.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

// Calls the card screens' image routines on shared global state and compares the outcome byte by
// byte, so the checks rest on the structures' layout: three version blocks of 204 bytes from
// offset 0 of the image, then the linked options at 612. The fixture resets that state before each
// test. The frame test instead runs its waits as a scheduler task and counts the passes they take.
const uint8_t* Bytes(const void* p) { return static_cast<const uint8_t*>(p); }
// Copies the bytes from `from` up to but not including `to`, both counted from the start of the
// object.
std::vector<uint8_t> Range(const void* p, size_t from, size_t to) {
  return std::vector<uint8_t>(Bytes(p) + from, Bytes(p) + to);
}

class CardFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fill byte other than zero shows which bytes a routine left alone; a cleared structure
    // would hide a stray write of zeros.
    std::memset(&card_screens, 0x5A, sizeof card_screens);
    settings = SettingsStores{};
    card_screen_state = 0;
  }
};

TEST_F(CardFrames, TheVersionsDefaultsGoIntoTheImageAndTheRecord) {
  save_image_defaults_aspen();
  const VersionStore aspen{DefaultOptionTable(), DefaultRankingTable(1), DefaultButtonTables()};
  EXPECT_EQ(Range(&card_screens.image, 204, 408), Range(&aspen, 0, 204));
  // The record holds its image from byte 384, so the middle block starts at 384 + 204 = 588.
  EXPECT_EQ(Range(&card_screens.record, 588, 792), Range(&aspen, 0, 204));
  EXPECT_EQ(Range(&card_screens.image, 0, 204), std::vector<uint8_t>(204, 0x5A));
  EXPECT_EQ(Range(&card_screens.image, 408, 768), std::vector<uint8_t>(360, 0x5A));

  // The card menu's default rewrite for ASPEN keeps the live screen
  // position and sound output in the block and places the screen by it.
  std::memset(&card_screens.image, 0x5A, sizeof card_screens.image);
  card_screens.version = 1;
  settings.live.options.byte(40) = 7;
  settings.live.options.byte(41) = uint8_t(-3);
  settings.live.options.byte(34) = 1;
  card_image_prepare();
  // Only these three option bytes differ from the first call's result, so the record check below
  // also proves that the record was written again.
  VersionStore want = aspen;
  want.options.byte(40) = 7;
  want.options.byte(41) = uint8_t(-3);
  want.options.byte(34) = 1;
  EXPECT_EQ(Range(&card_screens.image, 204, 408), Range(&want, 0, 204));
  EXPECT_EQ(Range(&card_screens.record.image, 204, 408), Range(&want, 0, 204));
  EXPECT_EQ(Range(&card_screens.image, 0, 204), std::vector<uint8_t>(204, 0x5A));
  EXPECT_EQ(Range(&card_screens.image, 408, 612), std::vector<uint8_t>(204, 0x5A));
  const OptionTable linked = DefaultOptionTable();
  EXPECT_EQ(Range(&card_screens.image, 612, 664), Range(&linked, 0, 52));
  EXPECT_EQ(Scratch().ofs_x, 7);
  // The vertical offset has the opposite sign of the stored byte: -3 places the screen at 3.
  EXPECT_EQ(Scratch().ofs_y, 3);
}

TEST_F(CardFrames, PackingTakesTheCardVersionsStoreAndTheLinkedTables) {
  for (int32_t v = 0; v < 3; ++v) settings.versions[v].options.byte(32) = uint8_t(10 + v);
  settings.linked_options.byte(32) = 20;
  struct Case {
    uint8_t version;
    int32_t copied;  // the version block taken, -1 none
  };
  // Blocks are stored in the reverse order of the card's version: version 0 takes block 2 and
  // version 2 takes block 0. Version 3 takes none, yet the linked options are still packed.
  for (const Case& c : {Case{3, -1}, Case{0, 2}, Case{2, 0}}) {
    std::memset(&card_screens.image, 0x5A, sizeof card_screens.image);
    card_screens.version = c.version;
    save_image_pack();
    EXPECT_EQ(card_screens.image.linked_options.byte(32), 20);
    for (int32_t v = 0; v < 3; ++v) {
      EXPECT_EQ(card_screens.image.versions[v].options.byte(32), v == c.copied ? 10 + v : 0x5A) << int(c.version);
    }
  }
  // Storing the live tables for the card's version shares the screen
  // position with the other blocks of the image.
  card_screens.version = 0;
  settings.live.options.byte(40) = 9;
  settings.live.ranking.entries[0].score = 1;
  card_tables_store();
  EXPECT_EQ(settings.versions[2].ranking.entries[0].score, 1u);
  EXPECT_EQ(card_screens.image.versions[0].options.byte(40), 9);
  EXPECT_EQ(card_screens.image.versions[1].options.byte(40), 9);
  EXPECT_EQ(card_save_exists(0), 0);
  SaveImage image{};
  reinterpret_cast<uint8_t*>(&image)[0] = 200;
  // The first and last bytes both count, and 200 + 100 = 300 shows that the sum is not cut to 8
  // bits.
  reinterpret_cast<uint8_t*>(&image)[767] = 100;
  EXPECT_EQ(card_image_checksum(image), 300u);
}

TEST_F(CardFrames, WaitingFramesAndTheScrollingBackground) {
  struct Case {
    uint8_t state;
    std::function<void()> wait;
    int frames, scrolled;
  };
  const Case cases[] = {
      {2, [] { card_wait_frames(0); }, 0, 0},
      {2, [] { card_wait_frames(2); }, 2, 2},
      {0, [] { card_wait_frames(2); }, 2, 0},
      {2, [] { card_wait_frames(258); }, 2, 2},
      {3, [] { card_scroll_frame(); }, 0, 0},
      {2, [] { card_scroll_frame(); }, 1, 1},
  };
  for (const Case& c : cases) {
    static const Case* current;
    static int frames_seen;
    static bool finished;
    current = &c;
    frames_seen = 0;
    finished = false;
    card_screen_state = c.state;
    bg_layers[2].scroll_y = 10;
    EXPECT_EQ(shelltest::RunInKernel([] {
                gtask_init();
                gtask_start(0, [] {
                  current->wait();
                  finished = true;
                  gtask_wait(1000);
                });
                for (int i = 0; i < 10 && !finished; ++i) {
                  gtask_schedule();
                  if (!finished) ++frames_seen;
                }
                gtask_kill_all();
              }),
              0);
    EXPECT_EQ(frames_seen, c.frames) << int(c.state);
    EXPECT_EQ(bg_layers[2].scroll_y - 10, c.scrolled) << int(c.state);
  }
  card_screen_state = 0;
}

}  // namespace
