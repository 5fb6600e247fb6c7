// The stage works' placeholder animations: loops of the effect family's
// shapes (effects/effect_shapes.h) for the linked rows, loops of frame
// attributes for the sprite-slot rows, and the stage objects' 24-byte frame
// records. The frame attributes are the ones the rows wait on: the light
// pair's nibbles, the confetti thrower's throw (nibble 6), the leaping
// figures' take-off (1) and fall (2), a piece's or a spark burst's mark,
// the performing group's lit frames (bit 0). The sprite-slot rows' frames
// name tile blocks of the decorations' page (effects/decor_tiles.h), of
// 16- or 32-pixel tiles by the layer the row's works are drawn into.
#include <array>
#include <cstring>

#include "titles/damson/effects/decor_tiles.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/effects/stage_works.h"
#include "titles/damson/player/hit_rules.h"

namespace {

using eff::Anim;

// The rows that have animations here, in a dense index.
constexpr uint8_t kRows[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 21, 23, 24, 25, 28, 51};
constexpr int kRowCount = int(std::size(kRows)), kTypes = 16, kWhich = 8, kFrames = 6;

int RowIndex(uint8_t row) {
  for (int i = 0; i < kRowCount; ++i) {
    if (kRows[i] == row) return i;
  }
  return -1;
}

struct Step {
  uint16_t timer, attribute;
};

// A look's frames: the attribute script the row waits on, else a plain
// two-frame loop.
int Script(uint8_t row, uint8_t type, int which, Step (&s)[kFrames]) {
  auto set = [&](std::initializer_list<Step> steps) {
    int n = 0;
    for (const Step& st : steps) s[n++] = st;
    return n;
  };
  switch (row) {
    case 3:  // the light pair: nibbles the backgrounds read
      return which == 0 ? set({{4, 3}, {4, 9}, {4, 5}, {4, 12}}) : set({{3, 7}, {3, 1}, {3, 14}, {3, 2}});
    case 9:  // the throw on nibble 6
      return set({{10, 0}, {10, 2}, {10, 4}, {10, 6}, {10, 4}, {10, 2}});
    case 11:
      return which == 0 ? set({{12, 0}, {12, 0}, {8, 1}, {6, 0}, {4, 2}, {0xFFFF, 2}}) : set({{8, 0}, {8, 0}, {8, 3}});
    case 14:
      return which == 0 ? set({{4, 0}, {4, 0}, {4, 1}}) : set({{3, 0}, {3, 0}});
    case 6:
      if (type == 4 && which == 1) return set({{6, 0}, {6, 1}, {6, 0}, {6, 0}});
      break;
    case 7:
      if (type == 1 && which == 2) return set({{8, 1}, {8, 0}});
      break;
    default:
      break;
  }
  (void)type;
  return set({{8, 0}, {8, 0}});
}

// The shapes a look is drawn with: spectators, lights, signs, animals...
Anim LookOf(uint8_t row, uint8_t type, int which) {
  switch (row) {
    case 3: return Anim::kRestartSign;
    case 14: return Anim::kParticle + (type % 3);
    case 15: return Anim::kToken;
    case 16: return which == 0 ? Anim::kSpark0 : Anim::kSpark1;
    case 23: case 28: return Anim::kDebris + (type % 9);
    case 17: case 2: return which >= 4 ? Anim::kSign1 : Anim::kSign0;
    case 24: return which == 0 ? Anim::kPlain : Anim::kDebrisAlt;
    default: return (type + which) % 2 == 0 ? Anim::kPlain : Anim::kSign0;
  }
}

// ---- The sprite-slot rows' tile blocks ----------------------------------------------------------

using decor_tiles::Look;

// A tile block: columns, rows, two spare bytes, then a pointer to its
// entries (tile number, palette, table entry), column by column.
struct TileBlock {
  uint8_t columns, rows, spare[2];
  uint32_t entries;
};
constexpr int kMostTiles = 4;
struct Blocks {
  uint8_t entries[decor_tiles::kLooks][kMostTiles][4];
  TileBlock blocks[decor_tiles::kLooks];
  Blocks() {
    for (size_t n = 0; n < decor_tiles::kLooks; ++n) {
      const decor_tiles::LookDef& d = decor_tiles::kLookDefs[n];
      for (int k = 0; k < d.columns * d.rows && k < kMostTiles; ++k) {
        const uint16_t t = uint16_t(d.first + k);
        entries[n][k][0] = uint8_t(t), entries[n][k][1] = uint8_t(t >> 8);
        entries[n][k][2] = decor_tiles::kPalette, entries[n][k][3] = uint8_t(decor_tiles::kEntry);
      }
      blocks[n] = {d.columns, d.rows, {0, 0}, pf::Addr32(entries[n])};
    }
  }
};
uint32_t BlockOf(Look l) {
  static const Blocks b;
  return pf::Addr32(&b.blocks[size_t(l)]);
}

// The camera a row's type is spawned on (its first record in the stages'
// lists; the performing group's members take theirs when they start):
// camera 0 draws into the 16-pixel layer, the others into the 32-pixel one.
bool SmallTiles(uint8_t row, uint8_t type) {
  if (row == 7) return type <= 2;
  for (int32_t stage = 0; stage < 12; ++stage) {
    for (const SpawnRecord* r = stage_spawn_list(stage); r != nullptr; ++r) {
      if (r->pool == kSpawnEffect && r->routine_no == row && (r->kind & ~kSpawnEnd) == type) return r->camera == 0;
      if ((r->kind & kSpawnEnd) != 0) break;
    }
  }
  return false;
}

// A slot row's look at frame i of animation `which`: spectators calm, then
// cheering on the reaction; lamps and signs lit every other frame; flags
// that wave; the stage objects' decorations whole, then broken.
Look SlotLookOf(uint8_t row, uint8_t type, int which, int i, bool small) {
  const bool odd = (i & 1) != 0;
  Look l;
  switch (row) {
    case 5: case 7: case 8: case 12: case 21:
      l = which == 0 ? Look::kSpectator : odd ? Look::kSpectator : Look::kCheer;
      break;
    case 0: case 10: l = odd ? Look::kLampLit : Look::kLamp; break;
    case 4: l = odd ? Look::kFlagWave : Look::kFlag; break;
    case 13: case 25: l = which == 0 ? Look::kCrate : Look::kCrateBroken; break;
    default: l = odd || which != 0 ? Look::kSignLit : Look::kSign; break;
  }
  (void)type;
  if (!small) return l;
  switch (l) {
    case Look::kSpectator: return Look::kSmallSpectator;
    case Look::kCheer: return Look::kSmallCheer;
    case Look::kLampLit: case Look::kSignLit: case Look::kFlagWave: return Look::kSmallLampLit;
    default: return Look::kSmallLamp;
  }
}

struct Loop {
  LinkedFrame linked[kFrames];
  SlotFrame slot[kFrames];
};

struct Tables {
  Loop loops[kRowCount][kTypes][kWhich];
  Tables() {
    for (int r = 0; r < kRowCount; ++r) {
      for (int t = 0; t < kTypes; ++t) {
        const bool small = SmallTiles(kRows[r], uint8_t(t));
        for (int k = 0; k < kWhich; ++k) {
          Step s[kFrames] = {};
          const int n = Script(kRows[r], uint8_t(t), k, s);
          Loop& l = loops[r][t][k];
          const uint16_t base = uint16_t(2 * size_t(LookOf(kRows[r], uint8_t(t), k)));
          for (int i = 0; i < n; ++i) {
            const int next = (i + 1) % n;
            l.linked[i] = {s[i].timer, s[i].attribute, uint16_t(base + (i & 1)), 0, &l.linked[next]};
            l.slot[i] = {s[i].timer, s[i].attribute,
                         BlockOf(SlotLookOf(kRows[r], uint8_t(t), k, i, small)),
                         &l.slot[next]};
          }
        }
      }
    }
  }
};
const Tables& Built() {
  static const Tables t;
  return t;
}

const Loop* LoopOf(uint8_t row, uint8_t type, DecorAnim which) {
  const int r = RowIndex(row);
  if (r < 0) return nullptr;
  return &Built().loops[r][type < kTypes ? type : 0][size_t(which) & (kWhich - 1)];
}

// The stage objects' frames: time, attribute, pattern, jump, the six box
// indexes (body 1-3, weak point, attack, push), ten spare bytes.
struct ObjectFrame {
  uint16_t timer;
  int16_t attribute;
  uint16_t pattern;
  int16_t jump;
  uint8_t boxes[6];
  uint8_t spare[10];
};
static_assert(sizeof(ObjectFrame) == kObjectFrameBytes);

constexpr int kObjectRows = 8, kObjectLooks = 4;
struct ObjectFrames {
  ObjectFrame frames[kObjectRows][kObjectLooks];
  ObjectFrames() {
    for (int r = 0; r < kObjectRows; ++r) {
      for (int k = 0; k < kObjectLooks; ++k) {
        // A still frame that jumps to itself: whole looks are hittable
        // (push box 1), the broken one (the last) not.
        const bool broken = k == kObjectLooks - 1;
        ObjectFrame& f = frames[r][k];
        f = {0xFFFF, -1, uint16_t(2 * size_t(broken ? Anim::kDebrisAlt : Anim::kPlain + (k & 1))), 0, {}, {}};
        if (!broken) f.boxes[5] = 1;
      }
    }
  }
};
const ObjectFrames& Objects() {
  static const ObjectFrames o;
  return o;
}

}  // namespace

const LinkedFrame* decor_linked(uint8_t row, uint8_t type, DecorAnim which) {
  const Loop* l = LoopOf(row, type, which);
  return l != nullptr ? l->linked : nullptr;
}

const SlotFrame* decor_slot(uint8_t row, uint8_t type, DecorAnim which) {
  const Loop* l = LoopOf(row, type, which);
  return l != nullptr ? l->slot : nullptr;
}

const uint8_t* stage_object_frame(uint8_t row, uint8_t look) {
  const ObjectFrame& f = Objects().frames[row & (kObjectRows - 1)][look < kObjectLooks ? look : kObjectLooks - 1];
  return reinterpret_cast<const uint8_t*>(&f);
}
