// The core's small objects' animations (placeholder data of ours), written
// on first use into a fixed area of module data, so that their links are
// 32-bit addresses like the program's own.
#include "titles/birch/play/effect_anims.h"

#include <initializer_list>

#include "titles/birch/data/effect_sprites.h"
#include "titles/birch/data/prop_sprites.h"
#include "titles/birch/objects/frame_records.h"

namespace {

namespace fx = birch::fx_sprites;
namespace pr = birch::props;

// A picture: its part list, its block's attribute and its top left tile.
struct Picture {
  uint32_t part_list;
  uint32_t attribute;
  uint32_t tile;
};
constexpr uint32_t Block(uint32_t palette, uint32_t w, uint32_t h) { return palette | (w - 1) << 8 | (h - 1) << 12; }
// The hit's star of page 6, and the items' sparkle after it.
constexpr Picture kStar{fx::kList16, Block(fx::kItemPalette, 1, 1), 0x0606};
constexpr Picture Small(uint16_t tile) { return {fx::kList16, Block(fx::kItemPalette, 1, 1), tile}; }
constexpr Picture Glow(uint16_t tile) { return {fx::kList32x48, Block(fx::kItemPalette, 2, 3), tile}; }
constexpr Picture Prop(pr::PropPicture p) {
  const pr::PropPictureSpot& s = pr::PropSpot(p);
  return {s.kind.part_list, Block(s.palette, s.kind.w, s.kind.h), s.tile};
}
constexpr Picture kPlanks{fx::kListWide, Block(fx::kPropPalette, 6, 3), fx::kBarrierBroken};

struct Shot {
  Picture picture;
  uint32_t ticks;
};

struct Area {
  birch::frames::FrameArea<0x800> frames;
  uint32_t sparks = 0, bursts = 0, flash = 0, gates[2] = {};

  // The frames in a row; the last holds itself.
  uint32_t Chain(std::initializer_list<Shot> shots) {
    const uint32_t first = frames.Here();
    uint32_t last = 0;
    size_t n = 0;
    for (const Shot& s : shots) {
      last = frames.Record({.part_list = s.picture.part_list,
                            .attribute = s.picture.attribute,
                            .ticks = s.ticks,
                            .piece = true,
                            .tile = s.picture.tile},
                           ++n == shots.size());
    }
    frames.Jump(last);
    return first;
  }
};

// Written in place: the records' links are the area's own addresses.
void Build(Area& a) {
  // Four sparks, from the light tap to the heavy blow; the variants take
  // them in turn.
  const uint32_t sparks[4] = {
      a.Chain({{kStar, 3}, {Small(fx::kSparkle), 3}, {Small(fx::kSparkle + 1), 2}}),
      a.Chain({{kStar, 2}, {Small(fx::kSparkle + 1), 2}, {kStar, 2}, {Small(fx::kSparkle), 2}}),
      a.Chain({{kStar, 4}, {Small(fx::kSparkle), 4}, {Small(fx::kSparkle + 1), 4}}),
      a.Chain({{kStar, 6}, {kStar, 2}, {Small(fx::kSparkle), 4}, {Small(fx::kSparkle + 1), 4}}),
  };
  a.sparks = a.frames.Table({sparks[0], sparks[1], sparks[2], sparks[3], sparks[0], sparks[1], sparks[2], sparks[3],
                             sparks[0], sparks[1], sparks[2], sparks[3], sparks[0], sparks[1], sparks[2], sparks[3]});
  const uint32_t big = a.Chain({{Glow(fx::kExplosion), 3}, {Glow(fx::kExplosion + 2), 3}, {Glow(fx::kExplosion), 4},
                                {Prop(pr::kPuff), 6}});
  const uint32_t small = a.Chain({{Prop(pr::kBlastB), 4}, {Prop(pr::kBlastA), 6}, {Prop(pr::kPuff), 6}});
  a.bursts = a.frames.Table({big, small});
  a.flash = a.Chain({{Small(fx::kBlinkFlash), 8}});
  a.gates[0] = a.frames.Table({a.Chain({{kPlanks, 10}, {kPlanks, 50}})});
  a.gates[1] = a.frames.Table({a.Chain({{Prop(pr::kDebrisA), 6}, {Prop(pr::kDebrisB), 6}, {Prop(pr::kDebrisC), 6},
                                        {Prop(pr::kPuff), 40}})});
}

const Area& TheArea() {
  static Area a;
  static const bool built = (Build(a), true);
  (void)built;
  return a;
}

}  // namespace

uint32_t BirchSparkAnimTable() { return TheArea().sparks; }
uint32_t BirchBurstAnimTable() { return TheArea().bursts; }
uint32_t BirchFlashRecord() { return TheArea().flash; }
uint32_t BirchGateAnimTable(bool a) { return TheArea().gates[a ? 0 : 1]; }
