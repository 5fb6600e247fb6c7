// The effect blocks' animations of ours (fx_art.h), over the title art's
// pictures (data/title_art.h).
#include "titles/cedar/data/fx_art.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "shell/system/debug_print.h"
#include "titles/cedar/data/title_art.h"
#include "titles/cedar/machine/machine.h"

namespace {

namespace art = cedar_title_art;

// The store of every table: static, so below 4 GB.
alignas(8) uint8_t g_store[24 * 1024];
// Bytes handed out so far. It only grows: no block is ever given back, which suits tables kept in
// statics for the program's life.
uint32_t g_used = 0;

// Hands out the next block of the store. Sizes are rounded up to 8 so that every block starts
// 8-aligned: a two-tile list of 14 bytes takes 16, a one-tile list exactly 8.
uint8_t* Take(uint32_t bytes) {
  bytes = (bytes + 7) & ~7u;
  // A block that exactly fills the store still fits; one byte more stops the program before
  // anything is overwritten.
  if (g_used + bytes > sizeof g_store) {
    DebugPrint("cedar_fx_art: the store of %zu bytes is full\n", sizeof g_store);
    std::abort();
  }
  uint8_t* p = g_store + g_used;
  g_used += bytes;
  return p;
}

// Low byte first, a byte at a time, so the result depends on neither the host's byte order nor the
// alignment of p.
void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

// One tile {dx, dy, code, attribute}: picture `n` with its bottom centre
// at (dx, dy).
void Tile(uint8_t* t, int n, int dx, int dy) {
  const art::Picture& p = art::kPictures[n];
  const uint16_t code = art::SpriteCode(p.page, p.u, p.v);
  // The size fields hold 16-pixel cells less one, so a picture's sides must be multiples of 16.
  // One 32 wide and 48 high adds 0x2100 to its palette number.
  const uint16_t attr = uint16_t(p.palette | (p.w / 16 - 1) << 8 | (p.h / 16 - 1) << 12);
  // A tile is placed by its top left corner, hence the shift by half the width and the full
  // height: a 32 x 32 picture at (0, 0) gets (-16, -32). Both results must fit a signed byte.
  t[0] = uint8_t(int8_t(dx - p.w / 2)), t[1] = uint8_t(int8_t(dy - p.h));
  Put16(t + 2, code);
  Put16(t + 4, attr);
}

// A pose's tile list: {count, 0}, its picture's tile, then the one beneath
// (the renderer puts a list's first tile on top).
uint32_t TileList(const CedarFxPose& pose) {
  // A negative `under` means that the pose has no second picture.
  const int count = pose.under < 0 ? 1 : 2;
  uint8_t* t = Take(2 + 6 * uint32_t(count));
  t[0] = uint8_t(count), t[1] = 0;
  Tile(t + 2, pose.art, pose.dx, pose.dy);
  if (count == 2) Tile(t + 8, pose.under, pose.under_dx, pose.under_dy);
  return Addr(t);
}

}  // namespace

// Lays out one 16-bit offset per animation, then each animation's poses as {frames, tile list
// address low, high} and a closing word that leads back. One animation of two poses takes 1 + 6 +
// 1 words: its offset is 2, its poses lie at bytes 2 and 8, and the closing word at 14.
CedarFxArt::CedarFxArt(std::initializer_list<CedarFxAnimPoses> anims) {
  count_ = int(anims.size());
  uint32_t words = uint32_t(count_);
  for (const CedarFxAnimPoses& a : anims) words += 3 * uint32_t(a.size()) + 1;
  // The whole table is taken before any pose is written, because TileList takes its blocks from
  // the same store and would otherwise land in the middle of it.
  uint8_t* table = Take(2 * words);
  table_ = Addr(table);
  uint32_t at = 2 * uint32_t(count_);
  int n = 0;
  for (const CedarFxAnimPoses& a : anims) {
    // Offsets count bytes from the table's start; 16 bits are enough because the whole store is
    // only 24 KB.
    Put16(table + 2 * n++, uint16_t(at));
    const uint32_t first = at;
    for (const CedarFxPose& pose : a) {
      const uint32_t tiles = TileList(pose);
      Put16(table + at, pose.frames);
      Put16(table + at + 2, uint16_t(tiles));
      Put16(table + at + 4, uint16_t(tiles >> 16));
      at += 6;
    }
    // The closing word is the negative distance from itself to the animation's first pose: -12
    // after two poses, -6 after one.
    Put16(table + at, uint16_t(-int(at - first)));
    at += 2;
  }
}

// Turns an animation's number into its address through the offset words at the table's start. The
// number must be below the animation count, or pose data would be read as an offset.
uint32_t CedarFxArt::Anim(int n) const { return table_ + rd16(table_ + 2 * uint32_t(n)); }

namespace {

// With a single pose the closing word leads back to that same pose, so kStill sets how often a
// still is reloaded, not how long it shows.
constexpr uint16_t kStep = 8, kStill = 240;

}  // namespace

// Walking is the picture lifted a pixel every other step; a still holds
// its one pose.
#define WALK(pic) {{pic, 0, 0, kStep}, {pic, 0, -1, kStep}}
#define STILL(pic) {{pic, 0, 0, kStill}}
#define TWINKLE(a, b, frames) {{a, 0, 0, frames}, {b, 0, 0, frames}}

// Each table is a local static, built on the first call for its role and then reused, so repeated
// calls take no more of the store and the reference stays valid. Blocks therefore lie in the order
// in which roles are first asked for.
const CedarFxArt& cedar_fx_art(CedarFxRole role) {
  using R = CedarFxRole;
  switch (role) {
    case R::kLeader: {
      static const CedarFxArt t{WALK(art::kPicTraveller), STILL(art::kPicTraveller)};
      return t;
    }
    // Both animation numbers give the same walk, so either may be chosen.
    case R::kCartWalk: {
      static const CedarFxArt t{WALK(art::kPicCart), WALK(art::kPicCart)};
      return t;
    }
    case R::kCartHop: {
      static const CedarFxArt t{{{art::kPicCart, 0, -2, kStill}}, {{art::kPicCart, 0, -2, kStill}}};
      return t;
    }
    case R::kCartRest: {
      static const CedarFxArt t{STILL(art::kPicCart), STILL(art::kPicCart)};
      return t;
    }
    case R::kFollowerBob: {
      static const CedarFxArt t{WALK(art::kPicWanderer), {{art::kPicWanderer, 0, -2, kStill}},
                                STILL(art::kPicWanderer)};
      return t;
    }
    case R::kFollowerFlip: {
      static const CedarFxArt t{STILL(art::kPicCompanion), {{art::kPicCompanion, 0, -3, kStill}}};
      return t;
    }
    case R::kStepper: {
      static const CedarFxArt t{{{art::kPicBird, 0, 0, 4}, {art::kPicBird, 0, -3, 4}},
                                {{art::kPicBird, 0, 0, 6}, {art::kPicBird, 0, -2, 6}}};
      return t;
    }
    // The data loops like any other after 12 frames; nothing in it marks a single pass.
    case R::kOneshot: {
      static const CedarFxArt t{{{art::kPicSparkle0, 0, 0, 6}, {art::kPicSparkle1, 0, 8, 6}}};
      return t;
    }
    case R::kStill0: {
      static const CedarFxArt t{STILL(art::kPicVillager), STILL(art::kPicVillager)};
      return t;
    }
    case R::kStill1: {
      static const CedarFxArt t{STILL(art::kPicElder), STILL(art::kPicElder)};
      return t;
    }
    case R::kStill2: {
      static const CedarFxArt t{STILL(art::kPicTree0), STILL(art::kPicTree2)};
      return t;
    }
    case R::kCountdown: {
      static const CedarFxArt t{STILL(art::kPicTraveller), {{art::kPicTraveller, 0, -3, kStill}},
                                STILL(art::kPicTraveller), {{art::kPicTraveller, 0, -3, kStill}}};
      return t;
    }
    case R::kStillPair: {
      static const CedarFxArt t{STILL(art::kPicTree0), STILL(art::kPicTree1)};
      return t;
    }
    case R::kDigitNew:
    case R::kDigitShifted: {
      // A new digit stands still; the shifted one quivers.
#define DIGIT(n) STILL(art::kPicDigit0 + (n))
// The digit is the animation number and is added to kPicDigit0, so the ten digit pictures must be
// numbered in a row.
#define QUIVER(n) {{art::kPicDigit0 + (n), 0, 0, 4}, {art::kPicDigit0 + (n), 0, -1, 4}}
      // The two roles share this case, so the first call for either one builds both tables.
      static const CedarFxArt fresh{DIGIT(0), DIGIT(1), DIGIT(2), DIGIT(3), DIGIT(4),
                                    DIGIT(5), DIGIT(6), DIGIT(7), DIGIT(8), DIGIT(9)};
      static const CedarFxArt shifted{QUIVER(0), QUIVER(1), QUIVER(2), QUIVER(3), QUIVER(4),
                                      QUIVER(5), QUIVER(6), QUIVER(7), QUIVER(8), QUIVER(9)};
#undef DIGIT
#undef QUIVER
      return role == R::kDigitNew ? fresh : shifted;
    }
    case R::kTrioHead: {
      static const CedarFxArt t{TWINKLE(art::kPicStar, art::kPicSparkle1, 6)};
      return t;
    }
    case R::kTrioBurst: {
      static const CedarFxArt t{TWINKLE(art::kPicSparkle1, art::kPicSparkle0, 3)};
      return t;
    }
    case R::kTrioDirections: {
      static const CedarFxArt t{WALK(art::kPicBird), WALK(art::kPicBird), WALK(art::kPicBird),
                                WALK(art::kPicBird), WALK(art::kPicBird), WALK(art::kPicBird),
                                WALK(art::kPicBird),  WALK(art::kPicBird)};
      return t;
    }
    case R::kWalker: {
      static const CedarFxArt t{WALK(art::kPicWanderer), WALK(art::kPicCompanion),
                                STILL(art::kPicCompanion), STILL(art::kPicWanderer),
                                STILL(art::kPicCompanion)};
      return t;
    }
    case R::kRiser: {
      static const CedarFxArt t{STILL(art::kPicSparkle0)};
      return t;
    }
    case R::kRunner: {
      static const CedarFxArt t{WALK(art::kPicElder), WALK(art::kPicWanderer)};
      return t;
    }
    case R::kOrbiter: {
      static const CedarFxArt t{TWINKLE(art::kPicStar, art::kPicSparkle1, 8), TWINKLE(art::kPicSparkle1, art::kPicStar, 12),
                                TWINKLE(art::kPicSparkle1, art::kPicSparkle0, 6)};
      return t;
    }
    case R::kDrifter: {
      // Clouds, two sizes, some still and some slowly heaving.
#define HEAVE(pic, frames) {{pic, 0, 0, frames}, {pic, 0, -1, frames}}
      static const CedarFxArt t{STILL(art::kPicCloud0), STILL(art::kPicCloud1), HEAVE(art::kPicCloud0, 24),
                                HEAVE(art::kPicCloud1, 20), HEAVE(art::kPicCloud0, 32)};
#undef HEAVE
      return t;
    }
    case R::kWaiter: {
      // Standing and pacing a small figure; its third animation, once it
      // is back, the ending's picture it stands in.
      static const CedarFxArt t{STILL(art::kPicWaiter), WALK(art::kPicWaiter), STILL(art::kPicEnding)};
      return t;
    }
    case R::kCompanion: {
      static const CedarFxArt t{STILL(art::kPicEndingBird), WALK(art::kPicEndingBird)};
      return t;
    }
    case R::kScriptWalker: {
      static const CedarFxArt t{WALK(art::kPicEndingBird), STILL(art::kPicEndingBird),
                                WALK(art::kPicEndingBird)};
      return t;
    }
    case R::kScriptDirections: {
// The direction is ignored: all 32 animations are the same walk, yet each gets its own tile lists.
// Together they take 512 bytes of table and 512 of lists.
#define D(k) WALK(art::kPicEndingBird)
      static const CedarFxArt t{D(0),  D(1),  D(2),  D(3),  D(4),  D(5),  D(6),  D(7),  D(8),  D(9),  D(10),
                                D(11), D(12), D(13), D(14), D(15), D(16), D(17), D(18), D(19), D(20), D(21),
                                D(22), D(23), D(24), D(25), D(26), D(27), D(28), D(29), D(30), D(31)};
#undef D
      return t;
    }
    default: break;
  }
  // Reached by any role without a case above; there is no table to return, so the program stops.
  DebugPrint("cedar_fx_art: no table for role %d\n", int(role));
  std::abort();
}

// Numbers the map's places two to a stage, by variant: stages 0 and 1 give 0 to 3, then 3, 5 and 7
// give 4 to 9. For stage 5, 5 / 2 + 1 is 3, so its places are 6 and 7. Stage 9 has only place 10,
// and anything else gives -1.
int cedar_fx_marker_place(unsigned stage, unsigned variant) {
  if (variant > 1) return -1;
  switch (stage) {
    case 0: case 1: return int(2 * stage + variant);
    case 3: case 5: case 7: return int(2 * (stage / 2 + 1) + variant);
    case 9: return variant == 0 ? 10 : -1;
    default: return -1;
  }
}

const CedarFxArt& cedar_fx_marker_art(unsigned stage, unsigned variant) {
  // The map's bottom centre from the place: the place at the block's.
  const auto map_at = [](int place) {
    // Tile takes half the width and the full height off again, so the map's top left corner ends
    // at minus the place's coordinates and the place itself falls on the block's position. The
    // pin's own offset and frames stay 0 here, for bob to fill in.
    const art::Picture& map = art::kPictures[art::kPicStageMap];
    return CedarFxPose{art::kPicStagePin, 0, 0, 0, art::kPicStageMap,
                       int8_t(map.w / 2 - art::kStageMapPlaceX[place]), int8_t(map.h - art::kStageMapPlaceY)};
  };
  // The pin's point (its picture's 15th row) on the place's top, lifted a
  // pixel every 16 frames.
  const auto bob = [&map_at](int place) {
    CedarFxPose up = map_at(place), down = map_at(place);
    // y grows downward, so this first pose sits one pixel lower on the screen than the second.
    up.dy = int8_t(1 - art::kStageMapPlaceR), up.frames = 16;
    down.dy = int8_t(-art::kStageMapPlaceR), down.frames = 16;
    return CedarFxArt{{up, down}};
  };
  // The first call builds all eleven, whatever the stage. The index is the number from
  // cedar_fx_marker_place, so its range and this list must change together.
  static const CedarFxArt places[art::kStageMapPlaces] = {bob(0), bob(1), bob(2), bob(3), bob(4), bob(5),
                                                          bob(6), bob(7), bob(8), bob(9), bob(10)};
  // No place: the map alone, its first place at the block's.
  const art::Picture& map = art::kPictures[art::kPicStageMap];
  static const CedarFxArt none{{{art::kPicStageMap, int8_t(map.w / 2 - art::kStageMapPlaceX[0]),
                                 int8_t(map.h - art::kStageMapPlaceY), kStill}}};
  const int place = cedar_fx_marker_place(stage, variant);
  // The -1 has to be caught before it is used as an index.
  return place < 0 ? none : places[place];
}
