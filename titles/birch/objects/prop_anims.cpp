// The animations of the set pieces, scenery, enemy parts and scene props
// (placeholder data of ours), written once before the program runs into a
// fixed area of module data, so that their links are 32-bit addresses like
// the program's own.
#include "titles/birch/objects/prop_anims.h"

#include <array>
#include <initializer_list>

#include "titles/birch/birch.h"
#include "titles/birch/data/prop_sprites.h"
#include "titles/birch/objects/frame_records.h"

namespace {

using namespace birch;
using namespace birch::props;

// A frame: its picture, ticks and marks (bit 7 of the attack id, the
// frame byte +39 the drift pieces read).
struct Shot {
  uint32_t picture, ticks;
  uint8_t mark = 0, b39 = 0;
};
struct Script {
  std::initializer_list<Shot> shots;
  bool loops;
};

constexpr uint32_t kBodyBox = 4;  // the hittable parts' body box entry

const Script kScripts[kPropAnims] = {
    /* herald hold */ {{{kHeraldStand, 30}}, true},
    /* herald raise */ {{{kHeraldStand, 8}, {kHeraldRaise, 12}, {kHeraldRaise, 1, 0x80}}, false},
    /* herald blow */ {{{kHeraldBlow, 20}, {kHeraldRaise, 6}, {kHeraldBlow, 30}, {kHeraldStand, 1, 0x80}}, false},
    /* wagon wait */ {{{kWagon, 60}}, true},
    /* wagon drive */ {{{kWagon, 4}, {kWagonRoll, 4}}, true},
    /* wagon carry */ {{{kWagonLoaded, 4}, {kWagonRoll, 4}}, true},
    /* horse ride */ {{{kHorse, 40}, {kHorseTrot, 10}}, true},
    /* horse drive */ {{{kHorse, 4}, {kHorseTrot, 4}}, true},
    /* wheel */ {{{kWheel, 60}}, true},
    /* leap */ {{{kLeaper, 60}}, true},
    /* leaper land */ {{{kLeaperLand, 60}}, true},
    /* pacer walk */ {{{kPacer, 8}, {kPacerRest, 8}}, true},
    /* pacer rest */ {{{kPacerRest, 60}}, true},
    /* imp stand */ {{{kImp, 6}, {kImpDart, 2}}, true},
    /* imp dart */ {{{kImpDart, 60}}, true},
    /* crow wait */ {{{kCrow, 30}, {kCrowFly, 4}}, true},
    /* crow take-off */ {{{kCrowFly, 6}, {kCrow, 6}, {kCrowFly, 6}}, false},
    /* crow fly */ {{{kCrowFly, 4}, {kCrow, 4}}, true},
    /* puff */ {{{kPuff, 60}}, true},
    /* crown idle */ {{{kCrown, 60}}, true},
    /* crown warn */ {{{kCrownGlow, 4}, {kCrown, 4}}, true},
    /* crown broken */ {{{kCrownBroken, 60}}, true},
    /* launcher idle */ {{{kLauncher, 60}}, true},
    /* launcher launch */ {{{kLauncherOpen, 20}, {kLauncher, 46}}, true},
    /* launcher wreck */ {{{kLauncherWreck, 20}, {kBlastA, 6}, {kLauncherWreck, 20}}, false},
    /* weak point */ {{{kWeakPoint, 8}, {kDebrisA, 8}}, true},
    /* debris settle */ {{{kDebrisC, 10}, {kPuff, 10}}, false},
    /* overlay ride */ {{{kOverlayHigh, 60}}, true},
    /* overlay pose */ {{{kOverlayLow, 60}}, true},
    /* overlay low */ {{{kOverlayLow, 8}, {kOverlayHigh, 8}}, true},
    /* meat */ {{{kMeat, 60}}, true},
    /* cloud */ {{{kCloud, 60}}, true},
    /* scene figure */ {{{kSceneFigure, 60}}, true},
    /* rising figure */ {{{kRisingFigure, 60}}, true},
};

// The tables' entries: scripts of their own.
const Script kSignPoses[7] = {
    {{{kSignBoard, 60}}, true},  {{{kSignArrowA, 60}}, true}, {{{kSignArrowB, 60}}, true}, {{{kSignBoard, 60}}, true},
    {{{kSignBoard, 60}}, true},  {{{kSignArrowA, 60}}, true}, {{{kSignArrowB, 60}}, true},
};
const Script kScenery[4] = {{{{kStackBarrels, 60}}, true}, {{{kStackCrates, 60}}, true}, {{{kStackSacks, 60}}, true},
                            {{{kStackTent, 60}}, true}};
const Script kBlasts[2] = {{{{kBlastA, 6}, {kBlastB, 6}, {kBlastA, 6}, {kPuff, 1}}, false},
                           {{{kBlastB, 4}, {kBlastA, 6}, {kBlastB, 8}, {kPuff, 1}}, false}};
const Script kDebris[5] = {{{{kDebrisA, 4}, {kDebrisB, 4}}, true}, {{{kDebrisB, 4}, {kDebrisC, 4}}, true},
                           {{{kDebrisC, 4}, {kDebrisA, 4}}, true}, {{{kDebrisA, 3}, {kDebrisC, 3}}, true},
                           {{{kDebrisB, 5}, {kDebrisA, 5}}, true}};
// A feather sways: +39 is 1 while it drifts right, 2 while left.
const Script kFeathers[2] = {{{{kFeatherA, 8, 0, 1}, {kFeatherB, 8, 0, 2}}, true},
                             {{{kFeatherB, 8, 0, 2}, {kFeatherA, 8, 0, 1}}, true}};
constexpr uint32_t kEmberKinds = 8;

struct Area {
  frames::FrameArea<0x1400> frames;
  std::array<uint32_t, kPropAnims> anims{};
  // Each table is a run of 32-bit addresses inside the area.
  std::array<uint32_t, kPropTables> tables{};

  uint32_t Frame(const Shot& s, bool last) {
    const PropPictureSpot& p = PropSpot(s.picture);
    return frames.Record({.part_list = p.kind.part_list,
                          .body_box = kBodyBox,
                          .index = s.b39,
                          .id = s.mark,
                          .attribute = uint32_t(p.palette | (p.kind.w - 1) << 8 | (p.kind.h - 1) << 12),
                          .ticks = s.ticks,
                          .piece = true,
                          .tile = p.tile},
                         last);
  }

  // The frames in a row; the last jumps back to the first or to itself.
  uint32_t Chain(const Script& script) {
    const uint32_t first = frames.Here();
    uint32_t last = 0;
    size_t n = 0;
    for (const Shot& s : script.shots) last = Frame(s, ++n == script.shots.size());
    frames.Jump(script.loops ? first : last);
    return first;
  }

  uint32_t Table(std::initializer_list<uint32_t> entries) { return frames.Table(entries); }
};

template <size_t N>
std::array<uint32_t, N> Chains(Area& a, const Script (&scripts)[N]) {
  std::array<uint32_t, N> r{};
  for (size_t i = 0; i < N; ++i) r[i] = a.Chain(scripts[i]);
  return r;
}

const Area kArea = [] {
  Area a;
  for (uint32_t i = 0; i < kPropAnims; ++i) a.anims[i] = a.Chain(kScripts[i]);
  const auto signs = Chains(a, kSignPoses);
  const auto scenery = Chains(a, kScenery);
  const auto blasts = Chains(a, kBlasts);
  const auto debris = Chains(a, kDebris);
  const auto feathers = Chains(a, kFeathers);
  // The eight embers glow at their own pace.
  std::array<uint32_t, kEmberKinds> embers{};
  for (uint32_t i = 0; i < kEmberKinds; ++i) embers[i] = a.Chain({{{kEmber, 3 + i % 4}, {kPuff, 2}}, true});
  a.tables[kTableSignPoses] = a.Table({signs[0], signs[1], signs[2], signs[3], signs[4], signs[5], signs[6]});
  a.tables[kTableScenery] = a.Table({scenery[0], scenery[1], scenery[2], scenery[3]});
  a.tables[kTableBlast] = a.Table({blasts[0], blasts[1]});
  a.tables[kTableDebris] = a.Table({debris[0], debris[1], debris[2], debris[3], debris[4]});
  a.tables[kTableFeathers] = a.Table({feathers[0], feathers[1]});
  a.tables[kTableEmbers] =
      a.Table({embers[0], embers[1], embers[2], embers[3], embers[4], embers[5], embers[6], embers[7]});
  return a;
}();

}  // namespace

uint32_t BirchPropAnim(PropAnim anim) { return anim < kPropAnims ? kArea.anims[anim] : kArea.anims[0]; }
uint32_t BirchPropTable(PropTable table) { return table < kPropTables ? kArea.tables[table] : kArea.tables[0]; }
