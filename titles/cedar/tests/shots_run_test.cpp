// Whole-module runs of the player's shots, pool D's items, the pass
// triggers and the flying item on the tests' disc: the driver sets the
// hero's mode and form and its "shots" and "items" lines (driven_items.h)
// tell what is out every frame; each picture of the contact sheet is found
// from a first run's lines and snapped in a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "titles/cedar/tests/watch_lines.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

using cedarrun::D;
using cedarrun::ItemObject;
using cedarrun::ItemsLine;
using cedarrun::ItemsLines;
using cedarrun::F;
using cedarrun::kDisc;
using cedarrun::kStartGame;
using cedarrun::N;

// A new game brought to stage `stage` (area `area`), the hero put at x `at`
// in steps the view follows; nothing strikes him (unless `struck`); the
// pad plays `course` from frame `from`; `drive` adds the driver's lines;
// `frames` frames.
std::string PlayAt(const Scratch& s, int stage, int area, int at, int from, const std::string& course,
                   const std::string& drive, int frames, const std::string& options = "", bool struck = false) {
  std::ofstream(s.dir + "/input.txt") << kStartGame + "@" + N(from) + "\n" + course;
  std::string d = D(700, "stage " + std::to_string(stage) + " " + std::to_string(area)) +
                  (struck ? "" : D(700, "guardat 0 100000"));
  for (int k = 0, x = 400; x < at + 180; ++k, x += 180) d += D(1100 + 2 * k, "place " + std::to_string(std::min(x, at)));
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << d + drive;
  return cedarrun::RunDriven(s, frames, options);
}

// `step` on every frame from `from` to `to`.
std::string Every(const std::string& step, int from, int to) {
  std::string d;
  for (int f = from; f < to; ++f) d += "0 " + std::to_string(f) + " " + step + "\n";
  return d;
}

// ---- The shots ----------------------------------------------------------------------------

// The shots' stretches of stage 0: the hero at x 1100, where the
// soldiers come, the leaper waits and a gunner stands behind, or at x
// 3150, where the troop's post and placed walker give their walkers.
// Each (form, mode) in turn has kPeriod frames, set from two frames before
// its first press on every frame (an item he takes does not change it): a
// shot forward, up, down from near a jump's top, crouched, and forward
// facing left (then he turns back), most 48 frames or more apart (mode 4's
// refire wait is 45 in form 0, and a mode-0 shot close behind the last one
// waits).
constexpr int kShotsSoldiersX = 1100, kShotsTroopX = 3150, kShotsFrom = 1300, kPeriod = 256, kCombos = 24;
static_assert(kPeriod == 256);  // the presses' frames
const std::string kShotPresses =
    "2 circle\n46\n2 up circle\n46\n2 cross\n18\n2 down circle\n36\n2 down circle\n48\n2 left circle\n48\n2 right\n";
int ComboStart(int k) { return F(kShotsFrom) + kPeriod * k; }

std::string ShotsRun(const Scratch& s, int at, const std::string& extra = "", const std::string& options = "") {
  std::string course, drive;
  for (int k = 0; k < kCombos; ++k) {
    course += kShotPresses;
    drive += Every("shotmode " + std::to_string(k % 8) + " " + std::to_string(k / 8), ComboStart(k) - 2, ComboStart(k + 1) - 2);
  }
  drive += Every("shots", ComboStart(0), ComboStart(kCombos)) + Every("sounds", ComboStart(0), ComboStart(kCombos));
  return PlayAt(s, 0, 0, at, kShotsFrom, course, drive + extra, ComboStart(kCombos), options);
}

struct Shot {
  int family = 0, dir = 0, x = 0, y = 0;
};
struct ShotsLine {
  int frame = 0, x = 0, mode = 0, form = 0, effects = 0, bursts = 0, bank = 0;
  std::vector<Shot> shots;
};
std::vector<ShotsLine> ShotsLines(const std::string& out) {
  std::vector<ShotsLine> v;
  for (const std::string& line : Lines(out, "shots")) {
    ShotsLine l;
    std::istringstream in(line);
    in >> l.frame;
    for (std::string w; in >> w;) {
      Shot s;
      int serial = 0;
      if (std::sscanf(w.c_str(), "%d:%d:%d@%d,%d", &s.family, &s.dir, &serial, &s.x, &s.y) == 5) l.shots.push_back(s);
      std::sscanf(w.c_str(), "x=%d", &l.x);
      std::sscanf(w.c_str(), "mode=%d", &l.mode);
      std::sscanf(w.c_str(), "form=%d", &l.form);
      std::sscanf(w.c_str(), "effects=%d", &l.effects);
      std::sscanf(w.c_str(), "bursts=%d", &l.bursts);
      std::sscanf(w.c_str(), "bank=%d", &l.bank);
    }
    v.push_back(l);
  }
  return v;
}

// The sounds requested in each combination's frames.
std::map<int, std::multiset<int>> SoundsByCombo(const std::string& out) {
  std::map<int, std::multiset<int>> by;
  for (const std::string& line : Lines(out, "sounds")) {
    std::istringstream in(line);
    int frame = 0;
    in >> frame;
    const int k = (frame - ComboStart(0)) / kPeriod;
    for (int code; in >> code;) by[k].insert(code);
  }
  return by;
}

// A mode's shot family: mode + 1, mode 7 firing mode 0's shot of family 1.
int FamilyOf(int mode) { return mode == 7 ? 1 : mode + 1; }

// Every mode of every form fired in play at the enemies of both
// stretches; at the troop's each (form, mode) puts its family's shots out with the
// direction codes up (0), down (1), forward facing right (2) and facing
// left (3), mode 7 as mode 0 of family 1, mode 6's stand-in shot of
// family 7 too: the driver sets the mode alone, and the walk's milestone
// in view there puts bank slot 2 back with its set 6 (as an action does).
// Modes 0 and 7 play 48, mode 1 49 and mode 4 50 as they fire; the
// soldiers (score code 8) and the leaper, and the troop's walkers (4),
// are killed for their scores; the crawling shots of mode 5 burst where
// they end. Two runs give the same frames.
void ShotsAt(int at) {
  SCOPED_TRACE("at x " + std::to_string(at));
  Scratch s;
  const std::string first = ShotsRun(s, at, "", "--frame-hash");
  const std::vector<ShotsLine> lines = ShotsLines(first);
  ASSERT_EQ(lines.size(), size_t(kPeriod * kCombos));
  std::map<int, std::set<std::pair<int, int>>> seen;
  std::map<int, int> bursts;
  for (const ShotsLine& l : lines) {
    const int k = (l.frame + 2 - ComboStart(0)) / kPeriod;
    if (k >= kCombos) continue;
    ASSERT_EQ(l.mode, k % 8) << l.frame;
    ASSERT_EQ(l.form, k / 8) << l.frame;
    for (const Shot& shot : l.shots) seen[k].insert({shot.family, shot.dir});
    bursts[l.mode] = std::max(bursts[l.mode], l.bursts);
  }
  const std::map<int, std::multiset<int>> sounds = SoundsByCombo(first);
  // Among the soldiers he is held now and then (a take's pose, a struck
  // soldier's push): the directions are counted at the troop's stretch.
  for (int k = 0; k < (at == kShotsTroopX ? kCombos : 0); ++k) {
    const int mode = k % 8, form = k / 8;
    SCOPED_TRACE("form " + std::to_string(form) + " mode " + std::to_string(mode));
    std::string got;
    for (const auto& [family, dir] : seen[k]) got += " " + std::to_string(family) + ":" + std::to_string(dir);
    for (int dir = 0; dir < 4; ++dir) EXPECT_TRUE(seen[k].count({FamilyOf(mode), dir})) << "direction code " << dir << ";" << got;
    const int fire_sound = mode == 0 || mode == 7 ? 48 : mode == 1 ? 49 : mode == 4 ? 50 : 0;
    if (fire_sound != 0) {
      EXPECT_GT(sounds.count(k) ? sounds.at(k).count(fire_sound) : 0u, 0u) << fire_sound;
    }
  }
  std::map<std::string, int> kills;
  for (const std::string& line : Lines(first, "score")) {
    if (line.find(" code=8 ") != std::string::npos) ++kills["soldiers"];
    if (line.find("kind=leapers ") != std::string::npos) ++kills["leapers"];
    if (line.find(" code=4 ") != std::string::npos) ++kills["walkers"];
  }
  if (at == kShotsSoldiersX) {
    EXPECT_GT(kills["soldiers"], 0);
    EXPECT_GT(kills["leapers"], 0);
    return;
  }
  EXPECT_GT(bursts[5], 0);
  EXPECT_GT(kills["walkers"], 0);
  std::filesystem::remove_all(s.dir + "/ms");
  std::filesystem::create_directories(s.dir + "/ms");
  EXPECT_EQ(FrameHashes(first), FrameHashes(ShotsRun(s, at, "", "--frame-hash")));
}
TEST(CedarShotsRun, EveryModeOfEveryFormFiresInEveryDirectionTheSameInTwoRuns) {
  ShotsAt(kShotsSoldiersX);
  ShotsAt(kShotsTroopX);
}

// Level shots at stage 0's stretch, where the ground rises by steps and
// slopes to a raised floor with a wall: mode 0's, fired facing right from
// the flat ground before it, burst against the rising ground (54), and no
// shot of mode 0 or mode 1 (whose spread ends short of it) passes the wall.
TEST(CedarShotsRun, LevelShotsBurstOnStageZerosRisingGroundAndNonePassesItsWall) {
  constexpr int kAt = cedar_walk::kStretchX - 80, kWallX = cedar_walk::kStretchX + 16 * 10;
  Scratch s;
  std::string course, drive;
  for (int k = 0; k < 2; ++k) {
    for (int f = 0; f < kPeriod; f += 32) course += "2 circle\n30\n";
    drive += Every("shotmode " + std::to_string(k) + " 1", ComboStart(k) - 2, ComboStart(k + 1) - 2);
  }
  drive += Every("shots", ComboStart(0), ComboStart(2)) + Every("sounds", ComboStart(0), ComboStart(2));
  const std::string out = PlayAt(s, 0, 0, kAt, kShotsFrom, course, drive, ComboStart(2));
  const std::vector<ShotsLine> lines = ShotsLines(out);
  ASSERT_EQ(lines.size(), size_t(2 * kPeriod));
  int bursts = 0;
  for (const ShotsLine& l : lines) {
    const int k = (l.frame + 2 - ComboStart(0)) / kPeriod;
    if (k == 0) bursts = std::max(bursts, l.bursts);
    for (const Shot& shot : l.shots) EXPECT_LT(shot.x, kWallX) << l.frame;
  }
  EXPECT_GT(bursts, 0);
  const std::map<int, std::multiset<int>> sounds = SoundsByCombo(out);
  EXPECT_GT(sounds.count(0) ? sounds.at(0).count(54) : 0u, 0u);
}

// Stage 0 in a plain game, walking on firing (as below): the walk's
// milestones take bank slot 2 (sets 1-5) on the way, yet once the hero
// takes the timed item (mode 6) the slot has set 6 within two frames and
// mode 6's shots (family 7) fire from then on, two out at most.
TEST(CedarShotsRun, ModeSixsShotsFireOnceStageZerosTimedItemIsTaken) {
  Scratch s;
  std::ofstream(s.dir + "/input.txt") << kStartGame + "@" + N(600) + "\n" + cedarrun::WalkFiring(5000);
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << Every("shots", F(600), F(5600));
  const std::vector<ShotsLine> v = ShotsLines(cedarrun::RunDriven(s, F(5600), ""));
  const auto taken = std::find_if(v.begin(), v.end(), [](const ShotsLine& l) { return l.mode == 6; });
  ASSERT_NE(taken, v.end());
  ASSERT_GT(v.end() - taken, 300) << taken->frame;
  EXPECT_TRUE(std::any_of(v.begin(), taken, [](const ShotsLine& l) { return l.bank >= 1 && l.bank <= 5; }));
  const auto six = std::find_if(taken, v.end(), [](const ShotsLine& l) { return l.bank == 6; });
  EXPECT_LE(six - taken, 2);
  const auto family7 = [](const ShotsLine& l) {
    return int(std::count_if(l.shots.begin(), l.shots.end(), [](const Shot& shot) { return shot.family == 7; }));
  };
  const auto first = std::find_if(taken, v.end(), [&](const ShotsLine& l) { return family7(l) > 0; });
  ASSERT_NE(first, v.end());
  EXPECT_LE(first - taken, 60);
  int firing = 0;
  for (auto l = taken; l != taken + 300; ++l) {
    EXPECT_EQ(l->mode, 6) << l->frame;
    EXPECT_LE(family7(*l), 2) << l->frame;
    firing += family7(*l) > 0;
  }
  EXPECT_GT(firing, 100);
}

// ---- Pool D's items and the pass triggers ----------------------------------------------------

// The first line from `from` on that `pred` holds for, or the end.
template <typename Pred>
std::vector<ItemsLine>::const_iterator First(const std::vector<ItemsLine>& v, std::vector<ItemsLine>::const_iterator from,
                                             Pred pred) {
  return std::find_if(from, v.end(), pred);
}

// The scores added, by code.
std::multiset<int> ScoreCodes(const std::string& out) {
  std::multiset<int> codes;
  for (const std::string& line : Lines(out, "score")) {
    int code = 0;
    if (const size_t at = line.find(" code="); at != std::string::npos && std::sscanf(line.c_str() + at, " code=%d", &code) == 1)
      codes.insert(code);
  }
  return codes;
}

// Stage 1's second section from x 2700 on, walking right with a jump
// every 60 frames: its items of pool D, its popped item and its two pass
// triggers; an "items" line every frame.
constexpr int kItemsFrom = 1100, kItemsTo = 2700;
std::string ItemsRun(const Scratch& s, const std::string& extra = "", const std::string& options = "") {
  std::string course;
  for (int k = 0; k < 60; ++k) course += "50 right\n10 right cross\n";
  return PlayAt(s, 1, 1, 2700, 1200, course, Every("items", F(kItemsFrom), F(kItemsTo)) + extra, F(kItemsTo), options);
}

// The placed items are thrown up where they lie (no carrier holds them)
// and land; the hero jumping along takes them: 500 points (score code
// 12) and 10,000 (20) with their 120 frames of taken animation, the
// counter item one up on his counter, a mode item his mode, the popped
// item's 200 (8). The timed item blinks first 90 frames into its
// countdown, makes its companion, and is taken (mode 6) only once its 240
// frames are over. The timer trigger restarts the stage timer once, with
// the hero past its x; the fade trigger steps the brightness from 15 down
// to 0 eight frames a step and brings it back, layer A's y then 256; both
// go. Two runs give the same frames.
TEST(CedarItemsRun, StageOnesItemsLandAndAreTakenTheTimedItemBlinksAndBothTriggersActTheSameInTwoRuns) {
  Scratch s;
  const std::string first = ItemsRun(s, "", "--frame-hash");
  const std::vector<ItemsLine> v = ItemsLines(first);
  ASSERT_EQ(v.size(), size_t(kItemsTo - kItemsFrom));
  for (const int kind : {8, 10, 9, 2, 6}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const auto placed = First(v, v.begin(), [&](const ItemsLine& l) { return l.Find(0, kind) != nullptr; });
    ASSERT_NE(placed, v.end());
    const auto ground = First(v, placed, [&](const ItemsLine& l) {
      const ItemObject* o = l.Find(0, kind);
      return o != nullptr && o->state == 2 && o->sub == 4;
    });
    ASSERT_NE(ground, v.end());
    int top = 0;
    for (auto l = placed; l != ground; ++l)
      if (const ItemObject* o = l->Find(0, kind)) top = std::max(top, o->y);
    EXPECT_GT(top, 80) << "thrown up from where it was placed";
    const auto taken = First(v, ground, [&](const ItemsLine& l) {
      const ItemObject* o = l.Find(0, kind);
      return o == nullptr || o->state == 4;
    });
    ASSERT_NE(taken, v.end());
    ASSERT_NE(taken->Find(0, kind), nullptr) << "taken, not gone";
    if (kind == 8 || kind == 9) {
      const auto animating = std::count_if(taken, v.end(), [&](const ItemsLine& l) {
        const ItemObject* o = l.Find(0, kind);
        return o != nullptr && o->state == 4 && o->sub == 2;
      });
      EXPECT_EQ(animating, 120);
    }
    if (kind == 10) {
      EXPECT_EQ(taken->counter, (taken - 1)->counter + 1);
    }
    if (kind == 2) {
      const auto mode = First(v, taken, [](const ItemsLine& l) { return l.mode != 0; });
      ASSERT_NE(mode, v.end());
      EXPECT_EQ(mode->mode, (taken - 1)->Find(0, kind)->kind);
    }
    if (kind == 6) {
      const auto counting = First(v, ground, [](const ItemsLine& l) {
        const ItemObject* o = l.Find(0, 6);
        return o != nullptr && o->sub2 == 6;
      });
      const auto blink = First(v, counting, [](const ItemsLine& l) { return l.Find(0, 6)->blinking; });
      EXPECT_NEAR(blink - counting, 90, 1);
      const auto done = First(v, counting, [](const ItemsLine& l) { return l.Find(0, 6)->sub2 != 6; });
      EXPECT_NEAR(done - counting, 240, 1);
      EXPECT_TRUE(std::any_of(counting, done, [](const ItemsLine& l) { return l.companions > 0; }));
      EXPECT_GE(taken - done, 0) << "taken only after its countdown";
      EXPECT_EQ(First(v, taken, [](const ItemsLine& l) { return l.mode == 6; }) - taken, 0);
    }
  }
  const auto popped = First(v, v.begin(), [](const ItemsLine& l) { return l.Find(5, 7) != nullptr; });
  ASSERT_NE(popped, v.end());
  const std::multiset<int> codes = ScoreCodes(first);
  for (const int code : {12, 20, 8}) EXPECT_EQ(codes.count(code), 1u) << "score code " << code;
  // The timer trigger.
  int restarts = 0;
  for (size_t k = 1; k < v.size(); ++k)
    if (v[k].timer > v[k - 1].timer) {
      ++restarts;
      EXPECT_GE(v[k].x, 3700);
      EXPECT_EQ(v[k].timer, 99);
    }
  EXPECT_EQ(restarts, 1);
  // The fade trigger: each brightness from 14 down to 0 for 8 frames, then
  // 15 again.
  const auto fade = First(v, v.begin(), [](const ItemsLine& l) { return (l.colour >> 12) != 15; });
  ASSERT_NE(fade, v.end());
  EXPECT_GE(fade->x, 4000);
  for (int step = 1; step <= 15; ++step) {
    const auto at = fade + 8 * (step - 1);
    ASSERT_LT(at + 7, v.end());
    for (int k = 0; k < 8; ++k) EXPECT_EQ(int((at + k)->colour >> 12), 15 - step) << "step " << step << " frame " << k;
  }
  const auto back = First(v, fade, [](const ItemsLine& l) { return (l.colour >> 12) == 15; });
  ASSERT_NE(back, v.end());
  EXPECT_EQ(back->layer, 256);
  ASSERT_LT(back + 1, v.end());
  EXPECT_EQ((back + 1)->Find(2, 0), nullptr) << "gone the frame after its last step";
  EXPECT_EQ(back->Find(2, 2), nullptr);
  std::filesystem::remove_all(s.dir + "/ms");
  std::filesystem::create_directories(s.dir + "/ms");
  EXPECT_EQ(FrameHashes(first), FrameHashes(ItemsRun(s, "", "--frame-hash")));
}

// The spawner's items on the enemies he shoots: in a plain game's stage 0
// from its start (walking on firing, a jump each 60 frames, then attacks
// on the ground: with his shots in the air alone the soldier carrying the
// first item walks on unhurt) the soldiers' (families 0 and 7), in stage 1
// from x 1100 (firing up and ahead) the type-22 flyers'; some are let go
// when their carrier is shot, fall, land and are taken (the first a
// 200-point item, the fourth request's kind 7).
TEST(CedarItemsRun, SoldiersAndFlyersCarryTheSpawnersItemsWhichDropLandAndAreTaken) {
  const auto repeat = [](const std::string& step, int n) {
    std::string c;
    for (int k = 0; k < n; ++k) c += step;
    return c;
  };
  for (const int stage : {0, 1}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    Scratch s;
    std::string out;
    if (stage == 0) {
      std::ofstream(s.dir + "/input.txt") << kStartGame + "@" + N(600) + "\n" + cedarrun::WalkFiring(4800);
      std::ofstream(s.dir + "/ms/DRIVE.TXT") << Every("items", F(600), F(4000));
      out = cedarrun::RunDriven(s, F(4000), "");
    } else {
      out = PlayAt(s, 1, 0, 1100, 1200, repeat("20 right\n2 up circle\n8\n2 up circle\n8\n2 circle\n8\n", 80),
                   Every("items", F(1100), F(4000)), F(4000), "", true);
    }
    const std::vector<ItemsLine> v = ItemsLines(out);
    // Each pool-D record's runs of lines as a routine-0 item.
    struct Life {
      int carried = 0, kind = -1, carrier = -1;
      bool fell = false, landed = false, taken = false;
    };
    std::vector<Life> lives;
    std::map<int, int> open;  // record index -> its life in `lives`, while it lasts
    for (const ItemsLine& l : v) {
      std::map<int, int> still;
      for (const ItemObject& o : l.objects) {
        if (o.routine != 0) continue;
        const auto at = open.find(o.index);
        const int n = at != open.end() ? at->second : int(lives.size());
        if (at == open.end()) lives.push_back({});
        Life& life = lives[size_t(n)];
        if (o.state == 2 && o.sub == 0) {
          ++life.carried;
          if (o.carrier >= 0) life.carrier = o.carrier;
        }
        life.fell = life.fell || (o.state == 2 && o.sub == 2);
        life.landed = life.landed || (o.state == 2 && o.sub == 4);
        if (o.state == 4 && !life.taken) {
          life.taken = true;
          life.kind = o.kind;
        }
        still[o.index] = n;
      }
      open = still;
    }
    const auto dropped = std::find_if(lives.begin(), lives.end(), [](const Life& l) {
      return l.carried >= 2 && l.fell && l.landed && l.taken;
    });
    ASSERT_NE(dropped, lives.end()) << lives.size() << " items";
    EXPECT_EQ(dropped->kind, 7);
    if (stage == 0) {
      EXPECT_TRUE(dropped->carrier == 0 || dropped->carrier == 7) << dropped->carrier;
    } else {
      EXPECT_EQ(dropped->carrier, 22);
    }
  }
}

// ---- The flying item -----------------------------------------------------------------------

// The stages that end on a flying item: the hero put at x `at` walks
// right; the item placed at `x` (0: where stage 0's guardian drops it, the
// driver's hits bringing the guardian down; he has walked past its target
// by then, so once it waits there the driver puts him on it, and after
// his clear walk he declines the checkpoint offer: right and cross, again
// and again), the stage's target x, the next stage. Stage 3's comes out
// as he is put past x 3840 on the way (the step stretch, section 1).
struct FlyerStage {
  int stage, area, at, x, target, next;
};
constexpr FlyerStage kFlyerStage0{0, 0, 4700, 0, 5216, 1}, kFlyerStage3{3, 1, 4100, 4300, 4440, 5};
constexpr int kFlyerFrom = 1100, kFlyerTo = 2800;
std::string FlyerRun(const Scratch& s, const FlyerStage& k, const std::string& extra = "") {
  std::string hits, course = "3000 right\n";
  if (k.x == 0) {
    for (int f = kFlyerFrom; f < kFlyerTo; f += 10) hits += D(f, "gdhit 22") + D(f, "toitem");
    course = "700 right\n";
    for (int n = 0; n < 20; ++n) course += "2 right\n8\n2 cross\n38\n";
  }
  return PlayAt(s, k.stage, k.area, k.at, 1200, course,
                Every("items", F(kFlyerFrom), F(kFlyerTo)) + Every("walk", F(kFlyerFrom), F(kFlyerTo)) + hits + extra,
                F(kFlyerTo));
}

// The flying item comes out where it is placed (or dropped) and flies to
// its stage's target: its straight part covers the distance in 64 frames,
// it rises for 33 frames, falls and lands on the ground at the target's x
// (16 or less past it), and waits; the hero walking on (or put on it)
// takes it: +0x0964 is 1,
// the next frame 2 (taken), the next the game-state word 255 (its end)
// and the item is gone; the clear walk brings the next stage.
TEST(CedarItemsRun, StagesZeroAndThreesFlyingItemFliesToItsTargetLandsAndItsPickUpClearsTheStage) {
  for (const FlyerStage& k : {kFlyerStage0, kFlyerStage3}) {
    SCOPED_TRACE("stage " + std::to_string(k.stage));
    Scratch s;
    const std::string out = FlyerRun(s, k);
    const std::vector<ItemsLine> v = ItemsLines(out);
    ASSERT_EQ(v.size(), size_t(kFlyerTo - kFlyerFrom));
    const auto flyer = [](const ItemsLine& l) { return l.Find(3, 0); };
    const auto start = First(v, v.begin(), [&](const ItemsLine& l) { return flyer(l) != nullptr; });
    ASSERT_NE(start, v.end());
    const int x = k.x != 0 ? k.x : flyer(*start)->x;
    EXPECT_EQ(flyer(*start)->x, x);
    ASSERT_LT(start + 64, v.end());
    for (const int n : {16, 32, 48, 64}) {
      const ItemObject* o = flyer(*(start + n));
      ASSERT_NE(o, nullptr) << n;
      // (Its x a fixed-point sum: to the left it rounds down.)
      const int dx = (k.target - x) * n;
      EXPECT_EQ(o->x, x + (dx >= 0 ? dx / 64 : -((-dx + 63) / 64))) << n;
    }
    const auto falling = First(v, start, [&](const ItemsLine& l) { return flyer(l) != nullptr && flyer(l)->sub == 2; });
    EXPECT_EQ(falling - start, 33);
    const auto landed = First(v, falling, [&](const ItemsLine& l) { return flyer(l) != nullptr && flyer(l)->sub == 4; });
    ASSERT_NE(landed, v.end());
    EXPECT_GE(flyer(*landed)->x, k.target);
    EXPECT_LE(flyer(*landed)->x, k.target + 16);
    const auto picked = First(v, landed, [](const ItemsLine& l) { return l.taken != 0; });
    ASSERT_LT(picked + 2, v.end());
    EXPECT_EQ(picked->taken, 1);
    EXPECT_EQ((picked + 1)->taken, 2);
    EXPECT_EQ((picked + 2)->game, 255);
    EXPECT_EQ(flyer(*(picked + 2)), nullptr);
    EXPECT_LE(std::abs(picked->x - flyer(*landed)->x), 24) << "within the pick-up test's reach";
    const std::vector<cedarrun::WalkLine> walk = cedarrun::WalkLines(out);
    EXPECT_TRUE(std::any_of(walk.begin(), walk.end(),
                            [&](const cedarrun::WalkLine& w) { return w.stage == k.next && w.frame > picked->frame; }));
  }
}

// ---- The contact sheet ------------------------------------------------------------------------

// A contact sheet of 240 x 136 pieces of frames at full size, four a row:
// each the lower part of the view (rows 120-255, or from `top`) about a
// screen x.
struct Sheet {
  static constexpr int kW = 240, kH = 136, kTop = 120, kColumns = 4;
  std::vector<std::vector<uint32_t>> pieces;
  void Add(const std::string& raw, int centre, int top = kTop) {
    const std::vector<uint32_t> frame = testsupport::ReadFrame(raw);
    ASSERT_EQ(frame.size(), size_t(testsupport::kFrameW * testsupport::kFrameH)) << raw;
    const int left = std::clamp(centre - kW / 2, 0, testsupport::kFrameW - kW);
    std::vector<uint32_t> piece;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) piece.push_back(frame[size_t((top + y) * testsupport::kFrameW + left + x)]);
    pieces.push_back(std::move(piece));
  }
  void Check(const std::string& golden) const {
    const int rows = (int(pieces.size()) + kColumns - 1) / kColumns;
    std::vector<uint32_t> sheet(size_t(kW * kColumns * kH * rows), 0xFF000000u);
    for (size_t n = 0; n < pieces.size(); ++n) {
      const int ox = int(n % kColumns) * kW, oy = int(n / kColumns) * kH;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) sheet[size_t((oy + y) * kW * kColumns + ox + x)] = pieces[n][size_t(y * kW + x)];
    }
    testsupport::CheckGoldenPng(std::string(AC_GOLDEN_DIR) + "/" + golden, "CEDAR_GOLDEN_UPDATE", kW * kColumns, kH * rows,
                                sheet, sheet);
  }
};

// An object's screen x with the hero at `hero`: the view follows him 192
// from its left edge, up to the walk's camera limit 4960.
int ScreenX(int x, int hero) { return x - std::clamp(hero - 192, 0, 4960); }
constexpr int kFlyerTop = 88;

// "snap N" at each frame of `at`, N from 1.
std::string Snaps(const std::vector<int>& at) {
  std::string d;
  for (size_t n = 0; n < at.size(); ++n) d += "0 " + std::to_string(at[n]) + " snap " + std::to_string(n + 1) + "\n";
  return d;
}
// The snaps of a second run, each about its screen x, from row `top`.
void AddSnaps(Sheet& sheet, const Scratch& s, const std::vector<int>& centres, int top = Sheet::kTop) {
  for (size_t k = 0; k < centres.size(); ++k)
    sheet.Add(s.dir + "/ms/SNAP" + std::to_string(k + 1) + ".RAW", centres[k], top);
}

// The golden contact sheet of the shots, the items and the flying item,
// each picture snapped in a second run at a frame the first run's lines
// give: form 1's forward shot of modes 0, 1, 2, 3, 4, 5 and 7 in flight
// (8 frames after it is first out; mode 3's swing 4) and mode 5's first
// burst; stage 1's placed items landed (500 points, the counter item,
// 10,000 points), the timed item's first blink and the 500-point item 60
// frames into its taken animation; the flying item 16 frames into its
// rise, waiting at its target as the hero comes within 200 and at its
// pick-up, with its blinking message above (rows 88-223); each piece about
// the shots ahead of the hero or the item.
TEST(CedarItemsRun, TheShotsItemsAndFlyingItemContactSheet) {
  Sheet sheet;
  {
    Scratch s;
    const std::vector<ShotsLine> lines = ShotsLines(ShotsRun(s, kShotsTroopX));
    std::vector<int> at;
    for (const int mode : {0, 1, 2, 3, 4, 5, 7}) {
      const auto l = std::find_if(lines.begin(), lines.end(), [&](const ShotsLine& x) {
        return x.form == 1 && x.mode == mode && std::any_of(x.shots.begin(), x.shots.end(), [&](const Shot& shot) {
                 return shot.family == FamilyOf(mode) && shot.dir == 2;
               });
      });
      ASSERT_LT(l + 8, lines.end()) << mode;
      at.push_back((l + (mode == 3 ? 4 : 8))->frame);
    }
    const auto burst = std::find_if(lines.begin(), lines.end(), [](const ShotsLine& x) { return x.form == 1 && x.bursts > 0; });
    ASSERT_NE(burst, lines.end());
    at.push_back(burst->frame);
    std::filesystem::remove_all(s.dir + "/ms");
    std::filesystem::create_directories(s.dir + "/ms");
    ShotsRun(s, kShotsTroopX, Snaps(at));
    AddSnaps(sheet, s, std::vector<int>(at.size(), ScreenX(kShotsTroopX + 60, kShotsTroopX)));
  }
  {
    Scratch s;
    const std::vector<ItemsLine> v = ItemsLines(ItemsRun(s));
    const auto on_ground = [](const ItemsLine& l, int kind) {
      const ItemObject* o = l.Find(0, kind);
      return o != nullptr && o->state == 2 && o->sub == 4 && o->sub2 == 4;
    };
    const auto landed = First(v, v.begin(), [&](const ItemsLine& l) { return on_ground(l, 8) && on_ground(l, 10) && on_ground(l, 9); });
    const auto blink = First(v, v.begin(), [](const ItemsLine& l) { return l.Find(0, 6) != nullptr && l.Find(0, 6)->blinking; });
    const auto taken = First(v, v.begin(), [](const ItemsLine& l) { return l.Find(0, 8) != nullptr && l.Find(0, 8)->state == 4; });
    ASSERT_NE(landed, v.end());
    ASSERT_NE(blink, v.end());
    ASSERT_LT(taken + 60, v.end());
    const std::vector<int> at = {landed->frame, blink->frame, (taken + 60)->frame};
    std::filesystem::remove_all(s.dir + "/ms");
    std::filesystem::create_directories(s.dir + "/ms");
    ItemsRun(s, Snaps(at));
    AddSnaps(sheet, s,
             {ScreenX(landed->Find(0, 10)->x, landed->x), ScreenX(blink->Find(0, 6)->x, blink->x),
              ScreenX((taken + 60)->Find(0, 8)->x, (taken + 60)->x)});
  }
  {
    Scratch s;
    const std::vector<ItemsLine> v = ItemsLines(FlyerRun(s, kFlyerStage0));
    const auto start = First(v, v.begin(), [](const ItemsLine& l) { return l.Find(3, 0) != nullptr; });
    const auto near = First(v, start, [](const ItemsLine& l) { return l.x >= kFlyerStage0.target - 200; });
    const auto picked = First(v, start, [](const ItemsLine& l) { return l.taken != 0; });
    ASSERT_LT(start + 16, v.end());
    ASSERT_NE(near, v.end());
    ASSERT_NE(picked, v.end());
    const std::vector<int> at = {(start + 16)->frame, near->frame, picked->frame};
    std::filesystem::remove_all(s.dir + "/ms");
    std::filesystem::create_directories(s.dir + "/ms");
    FlyerRun(s, kFlyerStage0, Snaps(at));
    AddSnaps(sheet, s,
             {ScreenX((start + 16)->Find(3, 0)->x, (start + 16)->x), ScreenX(kFlyerStage0.target, near->x),
              ScreenX(kFlyerStage0.target, picked->x)},
             kFlyerTop);
  }
  sheet.Check("cedar_shots_items_sheet.png");
}

}  // namespace
