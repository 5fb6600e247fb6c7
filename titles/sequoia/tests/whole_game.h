// The whole games of the player of ours (sequoia_bot, ginkgo_bot): two runs'
// equal frames and lines, the ending's checks from its records and sounds
// to the game over, and the game's contact sheet with the attract's
// ranking after it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "titles/sequoia/tests/game_lines.h"
#include "whole_runs.h"

namespace seqtest {

// The first run hashed every frame (--frame-hash), the second only its new
// pictures (--picture-hash): the same frames from the first picture on, and
// the same lines.
inline void ExpectSameFramesAndLines(const std::string& first_out, const std::string& second_out, size_t frames) {
  const std::vector<std::string> hashes = testsupport::FrameHashes(first_out);
  ASSERT_EQ(hashes.size(), frames);
  std::vector<std::string> pictures = testsupport::FramesOfPictures(second_out, hashes.size());
  const size_t first = size_t(std::find_if(pictures.begin(), pictures.end(), [](auto& h) { return !h.empty(); }) -
                              pictures.begin());
  ASSERT_LT(first, 10u);
  EXPECT_EQ(std::vector<std::string>(hashes.begin() + long(first), hashes.end()),
            std::vector<std::string>(pictures.begin() + long(first), pictures.end()));
  EXPECT_EQ(GameLines(first_out), GameLines(second_out));
}

// From `from` on: the ending, its picture of `records` objects and its
// three sounds in order, the initials and the game over with a best score.
inline void ExpectTheEndingToTheGameOver(const std::vector<std::string>& l, size_t from, int records,
                                         const int (&sounds)[3]) {
  const size_t ending = Next(l, "ending", from);
  ASSERT_LT(ending, l.size());
  EXPECT_LT(Next(l, "ending shows " + std::to_string(records) + " objects", ending), l.size());
  size_t at = ending;
  for (const int code : sounds) {
    at = Next(l, "ending sound " + std::to_string(code), at);
    EXPECT_LT(at, l.size()) << code;
  }
  const size_t initials = Next(l, "initials at", ending), over = Next(l, "game over at", initials);
  ASSERT_LT(over, l.size());
  EXPECT_EQ(l[over].find(", best 0"), std::string::npos) << l[over];
}

// The frames dumped every 250 into dir/frames, one every `every` of the
// game to its game over and the attract's ranking after the shell's
// end-of-game screens, as a contact sheet against the golden `name`.
inline void ExpectTheWholeGameSheet(const std::string& out, const std::string& dir, int every, int frames_run,
                                    const std::string& name, const char* update_env) {
  int frames = 0, over_at = -1, ranking_at = -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("frame ", 0) == 0) ++frames;
    if (line.rfind("bot: game over", 0) == 0) over_at = frames;
    if (over_at >= 0 && ranking_at < 0 && frames > over_at + 1000 && line == "sequoia: ranking") ranking_at = frames + 1;
  }
  ASSERT_GT(ranking_at, 0);
  const int ranking_frame = (ranking_at + 250 + 249) / 250 * 250;
  ASSERT_LT(ranking_frame, frames_run);
  const auto frame = [&](int n) {
    char file[40];
    std::snprintf(file, sizeof file, "/frames/frame_%06d.png", n);
    return dir + file;
  };
  std::vector<std::string> shown;
  for (int f = every; f < over_at; f += every) shown.push_back(frame(f));
  shown.push_back(frame(ranking_frame));
  const std::string sheet = dir + "/whole_game_sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 9, shown, 0, dir + "/sheet.txt", 4), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/" + name + ".png", update_env, name);
}

}  // namespace seqtest
