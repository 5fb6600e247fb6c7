// HAZEL's stage scripts (ours): sixteen stages one after another, each a
// header {its stage end, its task, its rank}, a scroll section of eight
// laps of entries that ends in lap 7, and a boss section whose approach
// entry ends the stage (the next stage's header follows at once); the last
// stage then loops back to the eighth's. The demo's script; the boss table
// and its paths; the demo's recorded controls.
//
// Linking pass A reads region A two bytes a step: the scripts keep every
// routine operand on its step (a header's three words; a section header is
// a control sequence of three bytes, its second scroll value a multiple of
// 128 below 0x800; every entry is 4 or 2 bytes). The scripts are filled to
// their exact lengths with section ends the sequencer passes over (one a
// frame, outside lap 7).
#include <string>
#include <vector>

#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/data/program_layout.h"
#include "tools/hazel_data/program_image.h"

namespace hazel_data {

namespace {

using namespace hazel_program;
using namespace hazel_layout;

constexpr uint8_t kSection = 64, kBoss = 32, kEnd = 255, kApproach = 250, kSectionEnd = 251, kCall = 252,
                  kTask2 = 253;

class StageWriter {
 public:
  void Header(int first, int task, int rank) {
    for (int row : {first, task, 41 + rank}) Operand(row);
  }
  void Section(uint16_t second) {
    b_.push_back(kSection);
    Word(b_, second);
  }
  void Spawn(uint8_t x, uint8_t trigger, StageObject o) {
    b_.insert(b_.end(), {x, trigger});
    Word(b_, StageTemplate(o));
  }
  void Call(uint8_t trigger, int row) {
    b_.insert(b_.end(), {kCall, trigger});
    Operand(row);
  }
  void Task2(uint8_t trigger, int row) {
    b_.insert(b_.end(), {kTask2, trigger});
    Operand(row);
  }
  void Nop(uint8_t trigger) { b_.insert(b_.end(), {kSectionEnd, trigger}); }
  void SectionEnd(uint8_t trigger) { Nop(trigger); }
  void BossSection(uint8_t type) { b_.insert(b_.end(), {kBoss, type}); }
  void Approach(uint8_t trigger) { b_.insert(b_.end(), {kApproach, trigger}); }
  void End() { b_.push_back(kEnd); }
  size_t Size() const { return b_.size(); }
  const Bytes& bytes() const { return b_; }
  // Placed at `at`, its operands noted.
  void Place(Image& image, uint16_t at, const std::string& what) const {
    image.Put(at, b_, what);
    for (size_t o : operands_) image.Operand(uint32_t(at + o), 0);
  }

 private:
  void Operand(int row) {
    operands_.push_back(b_.size());
    Word(b_, Row(row));
  }
  Bytes b_;
  std::vector<size_t> operands_;
};

// Stage i's entries of a lap: what comes by the stage and the lap (a lean
// lap: its first two), then `pads` section ends passed over.
void Lap(StageWriter& w, int stage, int lap, bool lean, int pads) {
  const uint8_t base = uint8_t(16 + 8 * ((stage + lap) % 4));
  const StageObject flyers[3] = {StageObject::kSaucer, StageObject::kDiver, StageObject::kBeetle};
  w.Spawn(uint8_t(40 + 24 * ((stage + lap) % 6)), base, flyers[(stage + lap) % 3]);
  w.Spawn(uint8_t(180 - 20 * (lap % 5)), uint8_t(base + 30), flyers[(stage + lap + 1) % 3]);
  for (int k = 0; lean && k < pads; ++k) w.Nop(uint8_t(base + 40 + k));
  if (lean) return;
  switch (lap) {
    case 0: w.Call(uint8_t(base + 50), 54 + stage % 3); break;
    case 1: w.Spawn(uint8_t(64 + 16 * (stage % 6)), uint8_t(base + 60), StageObject::kTurret); break;
    case 2: w.Call(uint8_t(base + 60), 58 + stage % 4); break;
    case 3: w.Call(uint8_t(base + 60), 62 + stage % 2); break;
    case 4: w.Spawn(uint8_t(48 + 20 * (stage % 7)), uint8_t(base + 60), StageObject::kTank); break;
    case 5: w.Call(uint8_t(base + 60), 64 + (stage * 5) % 22); break;
    case 6: w.Call(uint8_t(base + 60), stage % 2 == 0 ? 57 : 61); break;
    default: w.Spawn(uint8_t(100 + 8 * (stage % 4)), uint8_t(base + 60), StageObject::kTank); break;
  }
  w.Spawn(uint8_t(30 + 30 * ((stage + 2 * lap) % 7)), uint8_t(base + 90), flyers[(stage + 2 * lap) % 3]);
  w.Spawn(uint8_t(200 - 30 * ((stage + lap) % 6)), uint8_t(base + 130), flyers[(stage + 2) % 3]);
  for (int k = 0; k < pads; ++k) w.Nop(uint8_t(base + 140 + k));
}

// The boss of stage i: its parts on the ground, its approach.
void Boss(StageWriter& w, int stage, uint8_t type) {
  w.BossSection(type);
  if (stage == 0) {
    // The first boss comes down over the middle, where the ships fly: two
    // parts the shots reach.
    w.Spawn(104, 10, StageObject::kPart1);
    w.Spawn(128, 14, StageObject::kPart2);
  } else if (stage == 1) {
    // The second holds a part by the edge, too strong to fall before its
    // path ends.
    w.Spawn(20, 10, StageObject::kPart3);
    w.Spawn(216, 14, StageObject::kPart1);
  } else {
    w.Spawn(uint8_t(60 + 8 * (stage % 6)), 10, StageObject::kPart1);
    w.Spawn(uint8_t(120 + 8 * (stage % 5)), 14, StageObject::kPart2);
    w.Spawn(uint8_t(170 - 8 * (stage % 4)), 18, StageObject::kPart3);
    w.Spawn(uint8_t(90 + 4 * (stage % 7)), 40, StageObject::kTurret);
  }
}

// The nine bosses' paths: a sway, a wait, and the end: sideways until the
// parts on the ground have left at the side, then on until the scroll
// position's low byte comes to 255.
Bytes BossPath(int type) {
  Bytes p;
  p.reserve(3 * 8);
  const auto entry = [&](uint8_t command, uint8_t steps, uint8_t pause) {
    p.push_back(command);
    p.push_back(steps);
    p.push_back(pause);
  };
  entry(131, uint8_t(30 + 4 * type), 20);
  entry(132, uint8_t(60 + 8 * type), 20);
  entry(131, uint8_t(30 + 4 * type), 20);
  entry(129, 30, 30);
  entry(130, 30, 30);
  entry(131, 250, 1);
  entry(130, 255, 1);
  entry(130, 255, 1);
  return p;
}

void BossTable(Image& image) {
  Bytes table;
  for (int type = 0; type < 9; ++type) {
    const uint16_t path = AllocLow(24);
    image.Put(path, BossPath(type), "boss path " + std::to_string(type));
    table.insert(table.end(), {uint8_t(2 + type % 3), uint8_t(type % 8), 0, 0});
    Word(table, path);
    table.insert(table.end(), {0, 0});
  }
  image.Put(kBossTable, table, "the boss table");
}

// Stage i with `pads` section ends passed over spread over the laps 0-6.
StageWriter StageWith(int i, int pads) {
  StageWriter w;
  static constexpr int kTasks[16] = {25, 8, 26, 14, 27, 3, 28, 9, 29, 15, 30, 4, 31, 10, 32, 20};
  w.Header(0, kTasks[i], i % 13);
  const int sections = i == 14 ? 2 : 1;
  for (int s = 0; s < sections; ++s) {
    w.Section(uint16_t(128 * ((i + 3 * s) % 16)));
    for (int lap = 0; lap < 8; ++lap) {
      const int share = lap == 7 ? 0 : pads / (7 * sections) + (lap + 7 * s < pads % (7 * sections) ? 1 : 0);
      Lap(w, i, lap, sections == 2, share);
    }
    w.SectionEnd(200);
  }
  Boss(w, i, uint8_t(i % 9));
  w.Approach(120);
  if (i == 15) {
    // The last stage: after its boss a stage of its own whose bonus is the
    // last stage's, then the script's end: on with the eighth's.
    w.Header(1, 35, 0);
    w.End();
  }
  return w;
}

// Stage i filled to its exact length.
StageWriter Stage(int i, size_t size) {
  const size_t bare = StageWith(i, 0).Size();
  if (bare > size || (size - bare) % 2 != 0) Image::Fail("stage " + std::to_string(i + 1) + " cannot fill its " +
                                                         std::to_string(size) + " bytes");
  return StageWith(i, int((size - bare) / 2));
}

// The demo: the first stage's header, a section of flyers, the end.
StageWriter Demo() {
  StageWriter w;
  // Its stage has no task: what comes is the section's.
  w.Header(0, 35, 2);
  w.Section(384);
  for (int lap = 0; lap < 8; ++lap) {
    w.Spawn(uint8_t(60 + 20 * lap), uint8_t(20 + 4 * lap), StageObject::kSaucer);
    w.Spawn(uint8_t(200 - 16 * lap), uint8_t(80 + 4 * lap), StageObject::kDiver);
    w.Spawn(uint8_t(40 + 24 * (lap % 6)), uint8_t(140 + 4 * lap), lap % 2 == 0 ? StageObject::kBeetle : StageObject::kTank);
  }
  w.SectionEnd(220);
  w.End();
  return w;
}

// The demo's controls {bits, frames}: both ships sway, fire now and then;
// a count of 0 ends the demo.
Bytes DemoStream(int player) {
  Bytes b;
  for (int k = 0; k < 30; ++k) {
    const uint8_t side = uint8_t(((k / 3 + player) % 2 == 0) ? 0x01 : 0x02);
    const uint8_t up = uint8_t(k % 5 == 2 ? 0x08 : k % 5 == 4 ? 0x04 : 0);
    b.insert(b.end(), {uint8_t(side | up | 0x10), 1, uint8_t(side | up), 49});
  }
  b.insert(b.end(), {0, 0});
  return b;
}

}  // namespace

void PutStages(Image& image) {
  for (int i = 0; i < 16; ++i) {
    const uint16_t at = kStageScripts[i];
    const size_t size = (i < 15 ? kStageScripts[i + 1] : kRegionASkip + 1) - at;
    Stage(i, size).Place(image, at, "stage script " + std::to_string(i + 1));
  }
  Demo().Place(image, kDemoScript, "the demo's script");
  BossTable(image);
  for (int p = 0; p < 2; ++p) image.Put(kDemoStreams[p], DemoStream(p), "the demo's controls");
}

}  // namespace hazel_data
