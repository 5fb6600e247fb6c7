// The demo plays' recorded input: per player a walk into the field with
// blows and jumps in a rhythm of its own, as pairs of {input byte, frames}
// filling each 512-byte script; the guided demo's player tries each move
// the hints answer.
#include "titles/birch/data/program_data.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

// The input bits: right, left, down, up, attack, jump.
constexpr uint8_t kRight = 0x01, kLeft = 0x02, kDown = 0x04, kUp = 0x08, kAttack = 0x10, kJump = 0x20;

struct Step {
  uint8_t input, frames;
};

void Write(uint8_t* script, const std::vector<Step>& steps) {
  size_t at = 0;
  // The pattern repeats until the script is full.
  for (size_t i = 0; at + 2 <= birch::kDemoScriptBytes; ++i, at += 2) {
    const Step& s = steps[i % steps.size()];
    script[at] = s.input;
    script[at + 1] = s.frames;
  }
}

std::vector<Step> Player(uint32_t seed) {
  std::vector<Step> steps;
  const uint8_t moves[6] = {kRight, kLeft, kDown, kUp, kRight | kDown, kLeft | kUp};
  for (uint32_t i = 0; i < 24; ++i) {
    const uint32_t h = pixelart::Hash(i, seed, 5);
    steps.push_back({moves[h % 6], uint8_t(12 + h / 6 % 30)});
    steps.push_back({0, uint8_t(4 + h / 200 % 12)});
    steps.push_back({(h >> 12) % 3 == 0 ? kJump : kAttack, 1});
    steps.push_back({0, 10});
  }
  return steps;
}

// The guided demo: each hint's move with time to read its answer.
std::vector<Step> Guided(uint32_t n) {
  return {{0, 40}, {kRight, 30}, {kAttack, 1}, {0, 90}, {kJump, 1}, {0, 90}, {kAttack | kJump, 1}, {0, 90},
          {kLeft, uint8_t(20 + 10 * n)}, {kAttack, 1}, {0, 90}};
}

}  // namespace

void MakeDemoScripts(ProgramData& program) {
  const size_t script = birch::kDemoScriptBytes;
  program.demo_scripts.assign(birch::kDemoTables * 3 * script, 0);
  for (uint32_t t = 0; t < birch::kDemoTables; ++t)
    for (uint32_t n = 0; n < 3; ++n) {
      uint8_t* out = program.demo_scripts.data() + (t * 3 + n) * script;
      Write(out, t == birch::kDemoSingle ? Guided(n) : Player(17 * t + n));
    }
}

}  // namespace birch_data
