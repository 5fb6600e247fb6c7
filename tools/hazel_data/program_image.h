// The builder's image of HAZEL's program data: records placed at their
// addresses apart from one another (an overlap is refused), the routine
// operands the linking passes are to find noted where they are written, and
// the writers of motion scripts, text boxes and object templates.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/data/routine_addresses.h"
#include "tools/hazel_data/hazel_data.h"

namespace hazel_data {

class Image {
 public:
  Image();
  // Refuses a record that overlaps one placed before, or leaves the image.
  void Put(uint32_t at, const Bytes& b, const std::string& what);
  // A routine's address written at `at` of a record placed there, which the
  // linking passes turn into its row's number in `part`.
  void Operand(uint32_t at, int part) { operands_.push_back(ProgramOperand{uint16_t(at), part}); }
  const Bytes& bytes() const { return bytes_; }
  const std::vector<ProgramOperand>& operands() const { return operands_; }
  [[noreturn]] static void Fail(const std::string& why);

 private:
  struct Used {
    uint32_t at, end;
    std::string what;
  };
  Bytes bytes_;
  std::vector<Used> used_;
  std::vector<ProgramOperand> operands_;
};

inline void Word(Bytes& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline uint16_t Row(int r) { return hazel_rows::AddressOf(r); }

// A motion script of 5-byte entries, built for its address.
class Script {
 public:
  explicit Script(uint16_t at) : at_(at) {}
  // A frame entry: sprite code, attributes, dx, dy, frames (1-254).
  Script& Frame(uint8_t code, uint8_t attr, int dx, int dy, int frames);
  // A routine entry of row `row` (its part's operand).
  Script& Call(int row);
  Script& Jump(uint16_t to);
  // The address of the next entry.
  uint16_t Here() const { return uint16_t(at_ + b_.size()); }
  uint16_t At() const { return at_; }
  // Placed in the image, its routine entries noted.
  void Place(Image& image, const std::string& what) const;

 private:
  uint16_t at_;
  Bytes b_;
  std::vector<std::pair<uint32_t, int>> calls_;
};

// A text box: its first cell, cells a line, lines, colour, the codes.
Bytes TextBox(uint16_t tile, int across, const std::vector<std::string>& lines, uint8_t colour);
constexpr uint16_t Cell(int r, int c) { return uint16_t(0xD000 + 32 * r + c); }

// An object template's fields.
struct Template {
  uint8_t code = 0, attr = 0, x = 0, y = 240, dx = 0, dy = 0, kind = 0, flags = 0, item = 0, hits = 1,
          explosion = 0, score = 0, wave_bonus = 0;
  uint16_t item_template = 0;
  uint8_t b16 = 0, b17 = 0, b18 = 0, b19 = 0, b20 = 0, b24 = 0, b25 = 0;
  // The first entry read: the pointer holds the entry before it.
  uint16_t motion = 0;
};
Bytes TemplateBytes(const Template& t);

// Object flags (+9).
inline constexpr uint8_t kNoContactFlag = 0x01, kNoShotHitFlag = 0x02, kBombProofFlag = 0x04, kCarrierFlag = 0x08,
                         kWaveScoreFlag = 0x10, kWaveMemberFlag = 0x20, kGroundFlag = 0x40, kLargeFlag = 0x80;

using hazel_layout::StageObject;
using hazel_layout::StageTemplate;

// Free room for scripts of ours: region B's (where routine entries of the
// small objects' rows link) and the room below the linked regions.
uint16_t AllocB(int bytes);
uint16_t AllocLow(int bytes);

// The play records: templates, motion scripts, tables and the boxes of
// the stage ends and the ranking (play_records.cpp), the stage scripts with
// their bosses and the demo (stages.cpp).
void PutPlayRecords(Image& image);
void PutStages(Image& image);

}  // namespace hazel_data
