// The animations of pool C's items, barriers, containers, effects and
// markers (placeholder data of ours): frame records of the animation
// library's form written once, before the program runs, into module data,
// over the pictures data/effect_sprites.h places.
#include <array>
#include <initializer_list>

#include "titles/birch/data/effect_sprites.h"
#include "titles/birch/objects/pool_c.h"

namespace {

using namespace birch;
namespace fx = birch::fx_sprites;

// Entries of the box tables (byte offsets): an item's body, a barrier's.
constexpr uint16_t kItemBody = 8, kBarrierBody = 12;

struct Step {
  uint16_t tile;
  uint8_t ticks;
  uint8_t id = 0;
};
enum class End { kHold, kLoop };

struct Area {
  std::array<uint8_t, 0x2800> bytes{};
  uint32_t used = 0;
  std::array<uint32_t, 256> links{};  // the animation tables
  uint32_t links_used = 0;
};

void Put16(Area& a, uint32_t at, uint32_t v) {
  a.bytes[at] = uint8_t(v);
  a.bytes[at + 1] = uint8_t(v >> 8);
}

uint16_t Block(uint32_t palette, uint32_t w, uint32_t h) { return uint16_t(palette | (w - 1) << 8 | (h - 1) << 12); }

// An animation of one block a frame: the address of its first record; its
// last frame jumps to itself or back to the first.
uint32_t Anim(Area& a, uint32_t list, uint16_t attribute, uint16_t body, std::initializer_list<Step> steps, End end) {
  const uint32_t base = Addr(a.bytes.data());
  const uint32_t first = base + a.used;
  uint32_t last = first;
  size_t i = 0;
  for (const Step& s : steps) {
    const bool is_last = ++i == steps.size();
    const uint32_t at = a.used;
    last = base + at;
    Put16(a, at, 4 * list);
    Put16(a, at + 2, body);
    Put16(a, at + 4, 0);
    a.bytes[at + 6] = is_last ? 0x80 : 0;
    a.bytes[at + 8] = s.id;
    a.bytes[at + 9] = 1;
    Put16(a, at + 10, attribute);
    Put16(a, at + 12, is_last ? 0x8000u | s.ticks : s.ticks);
    Put16(a, at + 14, s.tile);
    a.used = at + 16 + (is_last ? 4 : 0);
  }
  const uint32_t jump = end == End::kLoop ? first : last;
  Put16(a, a.used - 4, jump & 0xFFFF);
  Put16(a, a.used - 2, jump >> 16);
  return first;
}

// A table of animation addresses.
uint32_t Table(Area& a, std::initializer_list<uint32_t> anims) {
  const uint32_t at = a.links_used;
  for (uint32_t anim : anims) a.links[a.links_used++] = anim;
  return Addr(&a.links[at]);
}

// A still picture held for ever.
uint32_t Still(Area& a, uint32_t list, uint16_t attribute, uint16_t body, uint16_t tile) {
  return Anim(a, list, attribute, body, {{tile, 60}}, End::kLoop);
}

struct Built {
  Area area;
  BirchPoolCAnims anims{};
};

Built* Build() {
  static Built b;
  Area& a = b.area;
  BirchPoolCAnims& t = b.anims;
  const uint16_t small = Block(fx::kItemPalette, 1, 1), wide = Block(fx::kItemPalette, 2, 1);
  const uint16_t tall = Block(fx::kPropPalette, 2, 3), glowing = Block(fx::kItemPalette, 2, 3);
  // The items: still pictures, one an entry.
  auto items = [&](uint32_t n, uint32_t list, uint16_t attribute, uint16_t (*tile)(uint32_t)) {
    const uint32_t at = a.links_used;
    for (uint32_t v = 0; v < n; ++v) a.links[a.links_used++] = Still(a, list, attribute, kItemBody, tile(v));
    return Addr(&a.links[at]);
  };
  t.items[0] = items(5, fx::kList32x16, wide, fx::LargeFood);
  t.items[1] = items(7, fx::kList16, small, fx::SmallFood);
  t.items[2] = items(4, fx::kList32x16, wide, fx::LargeTreasure);
  t.items[3] = items(6, fx::kList16, small, fx::SmallTreasure);
  t.items[4] = items(7, fx::kList16, small, fx::Special);
  const uint32_t counts[5] = {5, 7, 4, 6, 7};
  for (uint32_t i = 0; i < 5; ++i) t.item_counts[i] = counts[i];

  const uint16_t barrier = Block(fx::kPropPalette, 6, 3);
  const uint32_t standing = Still(a, fx::kListWide, barrier, kBarrierBody, fx::kBarrier);
  t.barrier = Table(a, {standing, standing});
  const uint32_t broken = Anim(a, fx::kListWide, barrier, 0, {{fx::kBarrierBroken, 12}, {fx::kBarrierBroken, 24}}, End::kHold);
  t.barrier_broken = Table(a, {broken, broken});
  t.container = Still(a, fx::kList32x48, tall, kItemBody, fx::kContainer);
  t.container_broken = Anim(a, fx::kList32x48, tall, 0, {{fx::kContainerBroken, 12}, {fx::kContainerBroken, 24}}, End::kHold);
  const uint32_t piece = Anim(a, fx::kList16, Block(fx::kPropPalette, 1, 1), 0,
                              {{fx::kPiece, 4}, {fx::kPiece, 4}}, End::kLoop);
  t.pieces = Table(a, {piece, piece, piece, piece, piece, piece, piece, piece});

  t.dust = Anim(a, fx::kList16, small, 0, {{fx::kDust, 6}, {uint16_t(fx::kDust + 1), 6}}, End::kHold);
  t.sparkle = Anim(a, fx::kList16, small, 0, {{fx::kSparkle, 4}, {uint16_t(fx::kSparkle + 1), 4}, {fx::kSparkle, 6}},
                   End::kHold);
  {
    // A figure for every score entry a byte can name (entry / 4 up to 63);
    // past the score table's entries the figures are blank.
    const uint32_t at = a.links_used;
    for (uint32_t v = 0; v < 64; ++v)
      a.links[a.links_used++] = Anim(a, fx::kList32x16, wide, 0, {{fx::ScoreFigure(v), 40}}, End::kHold);
    t.score_figures = Addr(&a.links[at]);
  }
  t.fragment = Anim(a, fx::kList16, small, 0, {{fx::kFragment, 4}, {uint16_t(fx::kFragment + 1), 4}}, End::kLoop);
  t.blink_flash = Still(a, fx::kList16, small, 0, fx::kBlinkFlash);
  t.explosion = Anim(a, fx::kList32x48, glowing, 0,
                     {{fx::kExplosion, 3}, {uint16_t(fx::kExplosion + 2), 3}, {fx::kExplosion, 4}}, End::kHold);
  const uint32_t marker = Anim(a, fx::kList16, small, 0, {{fx::kEnemyMarker, 8}, {fx::kEnemyMarker, 8}}, End::kLoop);
  t.enemy_marker = Table(a, {marker, marker, marker, marker});
  t.caption = Anim(a, fx::kList32x16, wide, 0, {{fx::kCaption, 6}, {fx::kCaption, 6}}, End::kLoop);
  t.player_marker = Table(a, {Still(a, fx::kList32x16, Block(2, 2, 1), 0, fx::PlayerMarker(0)),
                              Still(a, fx::kList32x16, Block(3, 2, 1), 0, fx::PlayerMarker(1)),
                              Still(a, fx::kList32x16, Block(4, 2, 1), 0, fx::PlayerMarker(2))});
  t.mount_marker = Anim(a, fx::kList16, small, 0, {{fx::kMountMarker, 10}, {fx::kMountMarker, 10}}, End::kLoop);
  // The after-image: a figure in the knight's colours; pose k's frames
  // carry the attack id k.
  const uint16_t ghost = Block(8, 3, 4);
  t.afterimage_first = Still(a, fx::kListFigure, ghost, 0, fx::kAfterimage);
  {
    const uint32_t at = a.links_used;
    for (uint8_t k = 0; k < 8; ++k)
      a.links[a.links_used++] = Anim(a, fx::kListFigure, ghost, 0, {{fx::kAfterimage, 30, k}}, End::kLoop);
    t.afterimage = Addr(&a.links[at]);
  }
  t.aura = Anim(a, fx::kList32x48, glowing, 0, {{fx::kAura, 6}, {fx::kAura, 6}}, End::kLoop);
  return &b;
}

const Built* const kBuilt = Build();

}  // namespace

const BirchPoolCAnims& birch_pool_c_anims() { return kBuilt->anims; }
