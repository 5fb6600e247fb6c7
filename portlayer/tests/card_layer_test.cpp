// The memory-card layer on a card of the test's own: the checksum and the
// section kinds, the directory search, each final result on its path, the
// title's check of a read record and the defaults of a new file, and the
// wrappers' bounded waits on the port's card, which never answers.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "portlayer/card_layer.h"
#include "shell/tests/support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A card in memory: its files, its events, and the faults to play.
struct TestCard {
  std::map<std::string, Bytes> files;
  // Each pair is an event and its result, handed out in the order queued. A callback queues its
  // answer and returns, so the layer learns the outcome from a later poll.
  std::deque<std::pair<int32_t, int32_t>> events;
  int32_t info_result = 0;
  int32_t close_result = 0;  // 4: no card
  bool create_fails = false, write_fails = false, read_fails = false, read_back_differs = false;
  int32_t creates = 0, writes = 0;
  std::vector<std::string> extra_names;  // entries before the files
};
// A global, because the functions in the table below are plain pointers and can capture nothing.
TestCard g_card;

const CardInterface kTestCard = {
    [](int32_t* event, int32_t* result) {
      // An empty queue leaves both outputs untouched and returns -1, which stands for no event
      // yet.
      if (g_card.events.empty()) return -1;
      *event = g_card.events.front().first;
      *result = g_card.events.front().second;
      g_card.events.pop_front();
      return 1;
    },
    [] {
      g_card.events.push_back({kCardEventInfo, g_card.info_result});
      return 1;
    },
    [] {
      g_card.events.push_back({kCardEventClose, g_card.close_result});
      return 1;
    },
    [](const char*, CardDirEntry* entries, int32_t max) {
      // The extra names go first, so a test can push the record's file as far down the directory
      // as it likes.
      std::vector<std::string> names = g_card.extra_names;
      for (const auto& f : g_card.files) names.push_back(f.first);
      int32_t n = 0;
      for (const std::string& name : names) {
        if (n == max) break;
        CardDirEntry& e = entries[n++];
        std::memset(&e, 0, sizeof e);
        // The entry was zeroed and the copy stops one byte short, so a long name still ends in a
        // zero.
        std::strncpy(e.name, name.c_str(), sizeof e.name - 1);
        e.size = 8192;
      }
      return n;
    },
    [](const char* name, int32_t) {
      ++g_card.creates;
      if (g_card.create_fails) return -1;
      g_card.files[name] = Bytes(kCardRecordBytes, 0);
      return 0;
    },
    [](const char* name, const uint8_t* data, int32_t bytes) {
      ++g_card.writes;
      // A failed write keeps the file's old bytes but is still counted and still returns 1; the
      // failure shows in the queued event alone.
      if (!g_card.write_fails) g_card.files[name].assign(data, data + bytes);
      g_card.events.push_back({kCardEventTransfer, g_card.write_fails ? 1 : 0});
      return 1;
    },
    [](const char* name, uint8_t* data, int32_t bytes) {
      // Indexing adds an empty file when the name is missing; the size test below keeps the copy
      // from reading past it.
      const Bytes& f = g_card.files[name];
      if (!g_card.read_fails && int32_t(f.size()) >= bytes) std::memcpy(data, f.data(), size_t(bytes));
      // One bit is flipped in the caller's buffer, not in the stored file, so the write itself
      // stays good and the comparison after it has to notice.
      if (g_card.read_back_differs) data[700] ^= 1;
      g_card.events.push_back({kCardEventTransfer, g_card.read_fails ? 1 : 0});
      return 1;
    },
};

// KAURI's ranges.
uint8_t g_image[kCardRecordBytes];
int32_t g_defaults = 0;
bool g_refuse = false;
// Sections are offset and length: 784 + 157 ends at byte 940, 516 + 268 at 783, 941 + 106 at 1046.
// The second line is the display block, 513 to 515.
const CardLayout kLayout = {
    {{784, 157}, {516, 268}, {941, 106}},
    {513, 3},
    "BIQRTK-52914",
    [] {
      ++g_defaults;
      // 512 + 1148 = 1660, so the fill stops just before the checksum. It writes into the bound
      // image itself, sections included.
      std::memset(g_image + 512, 0xD0, 1148);
    },
    [](const uint8_t*) { return !g_refuse; },
};

class CardLayer : public ::testing::Test {
 protected:
  CardLayer() {
    ResetCardForTests();
    g_card = TestCard{};
    g_defaults = 0;
    g_refuse = false;
    // Neighbouring bytes differ and repeat every 256, so a section copied from the wrong place is
    // likely to show: byte 600 holds 8, byte 800 holds 96.
    for (int32_t k = 0; k < kCardRecordBytes; ++k) g_image[k] = uint8_t(k * 3);
    card_bind(&kTestCard, g_image, &kLayout);
  }
  ~CardLayer() override { ResetCardForTests(); }

 public:
  // A good record on the card: every byte v, its checksum after.
  void PutRecord(uint8_t v, int32_t sum_delta = 0) {
    Bytes r(kCardRecordBytes, v);
    // A non-zero delta stores a checksum that does not match the bytes.
    const int32_t sum = card_checksum(r.data()) + sum_delta;
    std::memcpy(r.data() + kCardSumBytes, &sum, 4);
    g_card.files["BIQRTK-52914"] = r;
  }
};

TEST_F(CardLayer, TheChecksumAndTheSectionKinds) {
  uint8_t all[kCardRecordBytes];
  std::memset(all, 0xFF, sizeof all);
  // Each 0xFF counts as -1, so bytes are summed signed; unsigned they would give 423300. The four
  // checksum bytes are left out, or the sum would be -1664.
  EXPECT_EQ(card_checksum(all), -1660);
  // Besides the header (0-511) and the checksum (1660-1663): the sections
  // (0 784-940, 1 516-783, 2 941-1046) and the display block (513-515).
  using Ranges = std::vector<std::pair<int32_t, int32_t>>;
  const Ranges always = {{0, 511}, {1660, 1663}};
  const struct {
    int32_t kind;
    Ranges copied;
  } kinds[] = {
      {0, {{784, 940}, {513, 515}}},
      {1, {{516, 783}, {513, 515}}},
      {2, {{941, 1046}, {513, 515}}},
      {3, {{516, 1046}, {513, 515}}},
      {4, {{516, 1046}}},
  };
  // Probes sit on both sides of the range borders. Bytes 512, 1047 and 1659 belong to no range, so
  // they must keep the destination's value for every kind.
  const std::vector<int32_t> probes = {0, 511, 512, 513, 515, 516, 783, 784, 940, 941, 1046, 1047, 1659, 1660, 1663};
  for (const auto& c : kinds) {
    uint8_t d[kCardRecordBytes], s[kCardRecordBytes];
    std::memset(d, 0x11, sizeof d);
    std::memset(s, 0x22, sizeof s);
    card_copy_sections(d, s, c.kind);
    for (int32_t p : probes) {
      bool copied = false;
      for (const Ranges* rs : {&always, &c.copied}) {
        for (const auto& r : *rs) copied |= p >= r.first && p <= r.second;
      }
      EXPECT_EQ(d[p], copied ? 0x22 : 0x11) << "kind " << c.kind << " byte " << p;
    }
  }
}

TEST_F(CardLayer, TheDirectorySearchLooksAtFifteenEntries) {
  const struct {
    int32_t before;  // other entries ahead of the file
    int32_t found;
  } cases[] = {{0, 4}, {14, 4}, {15, 3}};
  for (const auto& c : cases) {
    g_card = TestCard{};
    PutRecord(1);
    for (int32_t k = 0; k < c.before; ++k) g_card.extra_names.push_back("OTHER" + std::to_string(k));
    card_check_sync();
    g_card.events.push_back({kCardEventClose, 0});
    card_step();
    EXPECT_EQ(card_find_save(), c.found) << c.before;
    EXPECT_EQ(card_has_save(), c.found == 4 ? 0 : 5) << c.before;
  }
  card_state.status = 4;
  EXPECT_EQ(card_find_save(), 1);
  card_state.status = 1;
  EXPECT_EQ(card_has_save(), 2);
  CardDirEntry dir[3] = {};
  dir[0].size = 1, dir[1].size = 8192, dir[2].size = 8193;
  // Sizes round up to blocks of 8192 bytes: 1 + 1 + 2 = 4.
  EXPECT_EQ(card_dir_used_blocks(3, dir), 4);
  EXPECT_EQ(card_dir_used_blocks(1, dir), 1);
}

TEST_F(CardLayer, EachFinalResultOnItsPath) {
  const struct {
    const char* what;
    bool save;
    void (*set_up)(CardLayer&);
    uint8_t result;
    int32_t writes;  // made by the save
  } cases[] = {
      {"a new file saved", true, [](CardLayer&) {}, 0, 1},
      {"a file that cannot be created", true, [](CardLayer&) { g_card.create_fails = true; }, 1, 0},
      {"a write that fails", true, [](CardLayer&) { g_card.write_fails = true; }, 2, 1},
      {"a read-back that fails", true, [](CardLayer&) { g_card.read_fails = true; }, 3, 1},
      {"a read-back that differs", true, [](CardLayer&) { g_card.read_back_differs = true; }, 4, 1},
      {"no card", true, [](CardLayer&) { card_state.status = 4, g_card.close_result = 4; }, 5, 0},
      {"a record loaded", false, [](CardLayer& t) { t.PutRecord(7); }, 0, 0},
      {"a read that fails", false, [](CardLayer& t) { t.PutRecord(7), g_card.read_fails = true; }, 1, 0},
      {"a bad checksum", false, [](CardLayer& t) { t.PutRecord(7, 1); }, 2, 0},
      {"a record the title refuses", false, [](CardLayer& t) { t.PutRecord(7), g_refuse = true; }, 2, 0},
      {"no card to load from", false, [](CardLayer&) { card_state.status = 4, g_card.close_result = 4; }, 5, 0},
  };
  // One try of the request, as the wrappers run each.
  auto one_try = [](uint8_t code, int32_t kind) {
    card_state.kind = uint8_t(kind);
    card_state.code = code;
    // 255 marks a request without a result and must be set before the loop, which stops on any
    // other value. The limit of 100 steps turns a stuck request into a failed check instead of a
    // hang.
    card_state.request_result = 255;
    for (int32_t k = 0; k < 100 && card_state.request_result == 255; ++k) card_step();
  };
  for (const auto& c : cases) {
    ResetCardForTests();
    card_bind(&kTestCard, g_image, &kLayout);
    g_card = TestCard{};
    g_refuse = false;
    // Set-up comes after the reset and the fresh card, because some cases change the status or the
    // faults that those two lines put back.
    c.set_up(*this);
    uint8_t before[kCardRecordBytes];
    // Taken anew for each case, since a successful load changes the image and nothing restores it
    // in between.
    std::memcpy(before, g_image, sizeof before);
    one_try(c.save ? 9 : 13, c.save ? 0 : 1);
    EXPECT_EQ(card_state.request_result, c.result) << c.what;
    if (c.save) {
      EXPECT_EQ(g_card.writes, c.writes) << c.what;
    }
    if (!c.save && c.result != 0) {
      // A load that fails must leave the whole image as it was, even when the record had already
      // been read and was then refused.
      EXPECT_EQ(std::memcmp(before, g_image, sizeof before), 0) << c.what;
    }
    if (!c.save && c.result == 0) {
      EXPECT_EQ(g_image[516], 7) << c.what;
      EXPECT_EQ(g_image[784], before[784]) << c.what << ": kind 1 leaves section 0";
    }
  }
}

TEST_F(CardLayer, AFailedRequestIsTriedOnceMore) {
  g_card.create_fails = true;
  card_save_sync(0);
  EXPECT_EQ(card_state.request_result, 1);
  // The first try and one repeat, each stopping at the creation.
  EXPECT_EQ(g_card.creates, 2);
  // A load whose first read fails and whose second succeeds.
  PutRecord(9);
  g_card.read_fails = true;
  // The callback clears the fault while the wrapper waits, so the repeat finds a readable card.
  card_set_frame_callback([] { g_card.read_fails = false; });
  card_load_sync(1);
  EXPECT_EQ(card_state.request_result, 0);
  EXPECT_EQ(g_image[600], 9);
  card_set_frame_callback(nullptr);
}

TEST_F(CardLayer, ANewFileTakesTheDefaultsThroughTheHook) {
  uint8_t before[kCardRecordBytes];
  std::memcpy(before, g_image, sizeof before);
  card_save_sync(0);
  ASSERT_EQ(card_state.request_result, 0);
  EXPECT_EQ(g_defaults, 1);
  const Bytes& f = g_card.files["BIQRTK-52914"];
  ASSERT_EQ(f.size(), size_t(kCardRecordBytes));
  // Byte 800 lies in section 0, the kind being saved; 600 and 1000 lie in sections 1 and 2.
  EXPECT_EQ(f[800], before[800]) << "the chosen section from the image";
  EXPECT_EQ(f[600], 0xD0) << "the others from the defaults";
  EXPECT_EQ(f[1000], 0xD0);
  int32_t stored = 0;
  std::memcpy(&stored, f.data() + kCardSumBytes, 4);
  EXPECT_EQ(stored, card_checksum(f.data()));
  // 516 + 531 = 1047, so this spans the three sections. The defaults hook overwrote them in the
  // image, and the save must have put them back.
  EXPECT_EQ(std::memcmp(before + 516, g_image + 516, 531), 0) << "the image keeps its sections";
  // Saved again, the file is there: it is read and its other sections kept.
  g_image[1000] = 0x55;
  card_save_sync(2);
  EXPECT_EQ(card_state.request_result, 0);
  EXPECT_EQ(g_defaults, 1);
  // Kind 2 takes section 2 from the image, hence 0x55. Byte 600 is 8 in the image, so 0xD0 below
  // can have come from the file alone.
  EXPECT_EQ(g_card.files["BIQRTK-52914"][1000], 0x55);
  EXPECT_EQ(g_card.files["BIQRTK-52914"][600], 0xD0);
}

TEST_F(CardLayer, ThePortsCardNeverAnswersAndTheWrappersGiveUp) {
  shelltest::Diagnostics diag;
  card_bind(nullptr, g_image, &kLayout);
  int32_t frames = 0;
  card_set_frame_callback([] {});
  card_save_sync(3);
  EXPECT_EQ(card_state.request_result, 5);
  card_load_sync(3);
  EXPECT_EQ(card_state.request_result, 5);
  card_check_sync();
  EXPECT_EQ(card_state.request_result, 5);
  // Set by hand so that the wait starts out busy with nothing to end it, and has to run to its
  // limit.
  card_state.status = 3;
  card_wait_idle();
  EXPECT_TRUE(diag.Contains("the save request got no answer in 600 frames")) << diag.text();
  EXPECT_TRUE(diag.Contains("still busy after 600 frames")) << diag.text();
  (void)frames;
}

}  // namespace
