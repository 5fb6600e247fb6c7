// Music containers: list parsing, tracks end to end with their loop
// loop information, and refused lists.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/byte_order.h"
#include "tools/sound_data/music_container.h"

namespace {

// at() throws when the offset lies past the end, so a broken container fails the test instead of
// reading beyond the buffer.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) { return pf::Le32(&b.at(at)); }

// The offset of a chunk inside the RIFF file at `at`, or 0.
size_t FindChunk(const std::vector<uint8_t>& b, size_t at, const char* tag) {
  // The RIFF size field leaves out its own eight-byte header. Chunks start 12 bytes in, after the
  // tag, the size and the form type, so an offset of 0 is free to mean "not found".
  size_t end = at + 8 + Get32(b, at + 4);
  for (size_t p = at + 12; p + 8 <= end;) {
    if (std::memcmp(&b[p], tag, 4) == 0) return p;
    p += 8 + Get32(b, p + 4);
  }
  return 0;
}

TEST(MusicContainer, ParsesTrackLists) {
  std::vector<tools::sound::TrackEntry> t;
  std::string error;
  ASSERT_TRUE(tools::sound::ParseTrackList("# title music\n"
                                         "tone:440:0.5   0 0.7  1\n"
                                         "\n"
                                         "tone:220:1.0   1 0.6 -1  100 20000  # loops\n",
                                         t, error))
      << error;
  // The comment line and the blank line count as no entry.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].follow_up, 1);
  EXPECT_FLOAT_EQ(t[0].volume, 0.7f);
  EXPECT_TRUE(t[0].whole_loop);
  EXPECT_EQ(t[1].loop, 1u);
  EXPECT_FALSE(t[1].whole_loop);
  EXPECT_EQ(t[1].loop_start, 100u);
  EXPECT_EQ(t[1].loop_end, 20000u);
  // In order: no entries, FOLLOW missing, volume above 1, a follow-up below -1, a loop that ends
  // before it starts, and a negative loop count.
  for (const char* bad : {"", "tone:440:1 0 0.7", "tone:440:1 0 1.5 -1", "tone:440:1 0 0.5 -2",
                          "tone:440:1 0 0.5 -1 200 100", "tone:440:1 -1 0.5 -1"}) {
    EXPECT_FALSE(tools::sound::ParseTrackList(bad, t, error)) << bad;
  }
}

TEST(MusicContainer, PutsTracksEndToEndWithLoopInformation) {
  std::vector<tools::sound::TrackEntry> tracks(3);
  tracks[0].input = "tone:440:0.3";
  tracks[0].follow_up = 1;
  // A stereo track with its own loop points between two mono ones, so that offsets are checked
  // across different frame sizes.
  tracks[1].input = "tone:220:0.5:44100:2";
  tracks[1].loop = 1;
  tracks[1].whole_loop = false;
  tracks[1].loop_start = 1000;
  tracks[1].loop_end = 9999;
  tracks[2].input = "tone:110:0.1";
  tracks[2].volume = 0.6f;
  std::vector<uint8_t> file;
  std::vector<tools::sound::TrackRow> table;
  std::string error;
  ASSERT_TRUE(tools::sound::BuildMusicContainer(tracks, file, table, error)) << error;
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].file_offset, 0u);
  for (size_t i = 0; i < 3; ++i) {
    const auto& r = table[i];
    if (i > 0) {
      // No gap is allowed between tracks: one starts where the one before it ends.
      EXPECT_EQ(r.file_offset, table[i - 1].file_offset + table[i - 1].size);
    }
    ASSERT_EQ(std::memcmp(&file[r.file_offset], "RIFF", 4), 0);
    EXPECT_EQ(Get32(file, r.file_offset + 4) + 8, r.size);
    // Every track carries a loop: the streaming code sets a loop count on each.
    size_t smpl = FindChunk(file, r.file_offset, "smpl");
    ASSERT_NE(smpl, 0u) << i;
    if (i == 1) {
      // Past the chunk's eight-byte header come 36 bytes of fixed fields, then the loop record,
      // whose start and end lie 8 and 12 bytes in: 36 + 8 = 44 and 36 + 12 = 48.
      EXPECT_EQ(Get32(file, smpl + 8 + 44), 1000u);
      EXPECT_EQ(Get32(file, smpl + 8 + 48), 9999u);
    }
  }
  EXPECT_EQ(table[2].file_offset + table[2].size, file.size());
  EXPECT_EQ(table[0].follow_up, 1);
  EXPECT_FLOAT_EQ(table[2].volume, 0.6f);
  EXPECT_NE(tools::sound::TableSource(table).find("{0, "), std::string::npos);

  // Three tracks have the indices 0 to 2, so 3 is the first one refused.
  tracks[2].follow_up = 3;
  EXPECT_FALSE(tools::sound::BuildMusicContainer(tracks, file, table, error));
  // Restored so that the next refusal can come only from the 22050 Hz rate.
  tracks[2].follow_up = -1;
  tracks[2].input = "tone:110:0.1:22050";
  EXPECT_FALSE(tools::sound::BuildMusicContainer(tracks, file, table, error));
}

}  // namespace
