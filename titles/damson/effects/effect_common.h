// What the effect routine family's files share: the current work, the
// checked dispatch on a selector byte, the state tables' end, moves and
// draws, and the private words' numbers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/byte_order.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/effects/effect_shapes.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

namespace eff {

using Step = void (*)();

inline WorkRecord* Current() { return cur_effect(); }

// The family's end routine: the work is released.
void End();
// A selector outside its table: a diagnostic, then the end routine.
void BadSelector(uint32_t selector);
// A routine or state byte of work `w` outside its table (`table` names it in
// the diagnostic): one diagnostic, then the work released by `release`.
void BadRoutine(WorkRecord* w, const char* table, uint32_t value, void (*release)(WorkRecord*));

template <size_t N>
void Dispatch(const Step (&table)[N], uint32_t selector) {
  if (selector < N) {
    table[selector]();
  } else {
    BadSelector(selector);
  }
}

// A state table {set-up, run, end, end} on the state byte.
inline void RunStates(Step setup, Step run) {
  const Step table[] = {setup, run, End, End};
  Dispatch(table, Current()->routine0);
}
// A sub-state table on the sub-state byte.
template <size_t N>
void RunSubStates(const Step (&table)[N]) {
  Dispatch(table, Current()->routine1);
}

// Whether the work is still in use after its routine ran (the end routine
// may have freed it).
inline bool Alive(const WorkRecord* w) { return w->active != 0; }

inline int32_t Fixed(int32_t pixels) { return int32_t(uint32_t(pixels) << 16); }

// The private words.
inline int32_t Word(const WorkRecord* w, int at) { return int32_t(pf::Le32(w->private_words + at)); }
inline void SetWord(WorkRecord* w, int at, int32_t v) { pf::PutLe32(w->private_words + at, uint32_t(v)); }
inline int16_t Half(const WorkRecord* w, int at) { return int16_t(pf::Le16(w->private_words + at)); }
inline void SetHalf(WorkRecord* w, int at, int32_t v) { pf::PutLe16(w->private_words + at, uint32_t(v)); }

// A fresh effect work of `routine` taken from the pool (null when it is
// empty): active, the effects' bank, drawn as an effect.
WorkRecord* Spawn(uint8_t routine);
// At the given whole-pixel position.
inline void PlaceAt(WorkRecord* w, int32_t x, int32_t y) {
  w->x = Fixed(x);
  w->y = Fixed(y);
}

// The frame counter's parity and thirds.
uint32_t FrameCount();

// The family's placeholder animations (effects/effect_shapes.h).
const LinkedFrame* AnimOf(Anim a);
inline void SetAnim(WorkRecord* w, Anim a) { anim_set_linked(AnimOf(a), w); }

}  // namespace eff
