// General row 10: the breakable prop its owner strikes. Its frames are
// records of the stage objects' form (a body box index at byte 8), and the
// owner's current frame names its attack box the same way as a fighter's.
#include <algorithm>
#include <iterator>

#include "titles/damson/draw/palette.h"
#include "titles/damson/effects/continue_pictures.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/flying_effects.h"
#include "titles/damson/effects/stage_works.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/work/random.h"

namespace {

using eff::Current;
namespace cp = continue_pictures;

constexpr uint8_t kHitPause = 14;
constexpr uint8_t kSplinterRoutine = 82, kHitSparkRoutine = 32;
constexpr int kBurstDebris = 20;
constexpr uint8_t kFormAPictures[16] = {0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 2, 1, 0, 2, 1, 0};
constexpr uint8_t kBurstKinds[16] = {0, 4, 2, 3, 0, 1, 3, 2, 1, 4, 3, 2, 0, 1, 4, 2};
constexpr int kWhole = 3, kBroken = 4;  // form B's pictures

// The prop's colours, 16 from colour 240 (palette 31): as the effects'
// shapes' palette has them, so its pictures read the same.
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t(r >> 3 | (g >> 3) << 5 | (b >> 3) << 10); }
constexpr uint16_t kPropColours[16] = {0,
                                       eff::kSpark,
                                       eff::kSparkHot,
                                       eff::kSparkRed,
                                       eff::kMetal,
                                       eff::kRust,
                                       eff::kGlass,
                                       eff::kPaint,
                                       eff::kTyre,
                                       eff::kGold,
                                       eff::kSignBlue,
                                       Rgb(255, 208, 64),
                                       Rgb(255, 255, 255),
                                       Rgb(120, 120, 120),
                                       Rgb(24, 20, 28),
                                       0};
constexpr int kPropColourAt = 240;

// The prop's frames, still object frame records (time, attribute, pattern,
// jump, the box indexes from byte 8): its body box 1, none on the broken
// picture.
struct PropFrames {
  uint8_t frames[cp::kPropPictures][kObjectFrameBytes];
  constexpr PropFrames() : frames() {
    for (int i = 0; i < cp::kPropPictures; ++i) {
      uint8_t* f = frames[i];
      const uint16_t pattern = uint16_t(cp::kProp + i);
      f[0] = f[1] = f[2] = f[3] = 0xFF;  // held: time 0xFFFF, attribute -1
      f[4] = uint8_t(pattern), f[5] = uint8_t(pattern >> 8);
      f[8] = i == kBroken ? 0 : 1;
    }
  }
};
constexpr PropFrames kPropFrames;
// Body box 1 over the 32 x 32 picture centred on the prop's place: 14 wide
// and 15 high each way.
constexpr uint8_t kBodyBoxes[2][4] = {{}, {0, 0, 14, 15}};

void SetPicture(WorkRecord* w, int picture) {
  w->frame_ptr = kPropFrames.frames[picture];
  w->pattern = uint16_t(cp::kProp + picture);
  w->frame_changed = 1;
}

int16_t HitState(const WorkRecord* w) { return eff::Half(w, kPropHitState); }

void breakable_init(int picture) {
  WorkRecord* w = Current();
  ++w->routine0;
  w->set_x_int(kPropX);
  w->set_y_int(kPropY);
  w->facing = 1;
  w->sprite_bank = kEffBank;
  w->palette_override = 1;
  w->palette = 31;
  w->private_words[kPropCanBeHit] = 1;
  eff::SetHalf(w, kPropHitState, 0);
  w->char_tables[kBoxBody1] = &kBodyBoxes[0][0];
  std::copy(std::begin(kPropColours), std::end(kPropColours), palettes.source.bank(7) + kPropColourAt);
  std::copy(std::begin(kPropColours), std::end(kPropColours), palettes.output.bank(7) + kPropColourAt);
  ++palettes.changed;
  SetPicture(w, picture);
}

void breakable_hit_test(WorkRecord* w) {
  WorkRecord* owner = w->owner.get();
  if (owner == nullptr || owner->active == 0 || w->private_words[kPropCanBeHit] == 0) return;
  const uint8_t* attack = work_box(*owner, kBoxAttack);
  const uint8_t* body = work_box(*w, kBoxBody1);
  if (attack == nullptr || body == nullptr || !box_overlap(*owner, attack, *w, body)) return;
  if (owner->variant == 0) {
    if (WorkRecord* s = hit_spark(kHitSparkRoutine, attack[kAtkHitLevel], owner->facing, 3)) s->owner = owner;
  }
  snd_request_fwd(w, attack[kAtkSound], owner->side);
  eff::SetHalf(w, kPropHitState, -1);
  if (owner->variant != 0) eff::SetHalf(owner, kPropHitState, -1);
  w->sub_index = owner->sub_index;
  w->hit_stop = owner->hit_stop = kHitPause;
}

void SplintersSpawn(const WorkRecord* w) {
  for (uint8_t k = 0; k < 3; ++k) {
    if (WorkRecord* s = eff::Spawn(kSplinterRoutine)) {
      s->kind = k;
      eff::PlaceAt(s, w->x_int() - 16, w->y_int() + 24);
    }
  }
}

WorkRecord* DebrisSpawn(const WorkRecord* w, uint8_t kind, int32_t x, int32_t y) {
  WorkRecord* d = eff::Spawn(kDebrisRoutine);
  if (d == nullptr) return nullptr;
  d->routine3 = 2;
  d->kind = kind;
  d->depth = w->depth;
  eff::PlaceAt(d, x, y);
  return d;
}

// ---- Form A: one of three pictures, it ends after its burst --------------------------------------

void breakable_a_init() { breakable_init(kFormAPictures[rand8() & 15]); }

void breakable_a_run() {
  WorkRecord* w = Current();
  if (HitState(w) == 0) {
    breakable_hit_test(w);
  } else if (w->hit_stop != 0) {
    --w->hit_stop;
  } else {
    SplintersSpawn(w);
    snd_request_fwd(w, 51, 0);
    for (const auto& [kind, dy] : {std::pair<uint8_t, int>{5, 40}, {6, 0}}) {
      if (WorkRecord* d = DebrisSpawn(w, kind, w->x_int() - 16, w->y_int() + dy)) d->sub_index = w->sub_index ^ 1;
    }
    ++w->routine0;
    return;
  }
  obj_cull_draw(w);
}

// ---- Form B: a fixed picture, it bursts into debris and stays broken ----------------------------

void breakable_b_init() { breakable_init(kWhole); }

void breakable_b_run() {
  WorkRecord* w = Current();
  switch (w->routine1) {
    case 0:
      breakable_hit_test(w);
      if (HitState(w) != 0) {
        w->routine1 = 1;
        SplintersSpawn(w);
      }
      break;
    case 1:
      if (w->hit_stop != 0) {
        --w->hit_stop;
        break;
      }
      snd_request_fwd(w, 50, 0);
      // At most 20; fewer when the effect pool runs out.
      for (int i = 0; i < kBurstDebris; ++i) {
        if (DebrisSpawn(w, kBurstKinds[rand8() & 15], w->x_int(), w->y_int() + 45) == nullptr) break;
      }
      w->private_words[kPropCanBeHit] = 0;
      SetPicture(w, kBroken);
      w->routine1 = 2;
      break;
    case 2:
      break;  // the broken picture is a still frame
    default:
      eff::BadRoutine(w, "sub-state", w->routine1, obj16_free);
      return;
  }
  obj_cull_draw(w);
}

template <eff::Step kInit, eff::Step kRun>
void Form() {
  const eff::Step table[4] = {kInit, kRun, stage_obj_end, stage_obj_end};
  WorkRecord* w = Current();
  if (w->routine0 >= 4) {
    eff::BadRoutine(w, "state", w->routine0, obj16_free);
    return;
  }
  table[w->routine0]();
}

}  // namespace

void breakable_run() {
  WorkRecord* w = Current();
  if (w->kind >= 12) {
    eff::BadRoutine(w, "kind", w->kind, obj16_free);
  } else if ((w->kind & 1) == 0) {
    Form<breakable_a_init, breakable_a_run>();
  } else {
    Form<breakable_b_init, breakable_b_run>();
  }
}
