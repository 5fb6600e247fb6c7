/*
 * Turns lists of cells into frame records laid end to end in one vector, with a table of pointers
 * to where each sequence starts. The pointers aim into that vector, so adding to `frames` after
 * Build can leave them dangling.
 */
#include "titles/damson/fighters/frame_cells.h"

#include "titles/damson/fighters/c6_c7_pictures.h"
#include "titles/damson/standins/fighter_data.h"

FighterFrame cell_frame(uint16_t pattern, const Cell& c) {
  FighterFrame f{};
  f.timer = c.time;
  f.attribute = c.attr;
  f.pattern = c.picture >= 0 ? uint16_t(kC67PictureFirst + c.picture) : pattern;
  f.jump = c.jump;
  // Body boxes 1-3, weak point, attack, push, the spark's layer, the crouch
  // mark (bytes 8-23).
  constexpr uint8_t kStand[16] = {1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  constexpr uint8_t kLow[16] = {4, 4, 3, 4, 0, 1, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  for (int i = 0; i < 16; ++i) f.rest[i] = c.low ? kLow[i] : kStand[i];
  // `rest` begins at byte 8 of the record, hence the subtraction; this replaces the template's
  // attack box of 0.
  f.rest[kFrameAttack - 8] = c.box;
  return f;
}

void CellGroup::Build(const std::vector<Cells>& list, uint16_t pattern, void (*mark)(FighterFrame&)) {
  std::vector<size_t> starts;
  for (const Cells& seq : list) {
    starts.push_back(frames.size());
    for (const Cell& c : seq) {
      frames.push_back(cell_frame(pattern, c));
      if (mark != nullptr) mark(frames.back());
    }
  }
  frames.push_back(FighterFrame{});  // what a look past the last frame reads
  for (int s = 0; s < kCellSequences; ++s) {
    // Taken only after the last push_back, since growth moves the frames. With three sequences,
    // entries 0 to 2 get their own starts and 3 to 15 all get starts[2].
    sequences[s] = &frames[starts[size_t(s) < starts.size() ? size_t(s) : starts.size() - 1]];
  }
}
