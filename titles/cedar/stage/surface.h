// What the small placed objects and effects share: the type routine's
// common start and the dispatch on the state byte, the free by the pool
// letter, putting the player on a surface and letting him go, the solid
// block's box test, the linked object (the mode-5 body) and the walk over
// pool F's type-3 objects.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/stage/stage_common.h"

namespace cedar_stage {

inline constexpr uint32_t kObjSub = kObjStep + 1;
inline uint8_t State(uint32_t o) { return rd8(o + kObjStep); }
inline uint8_t Sub(uint32_t o) { return rd8(o + kObjSub); }
inline void SetState(uint32_t o, uint8_t s) { wr8(o + kObjStep, s); }
inline void SetSub(uint32_t o, uint8_t s) { wr8(o + kObjSub, s); }
inline void Next(uint32_t o) { wr8(o + kObjStep, rd8(o + kObjStep) + 2u); }
inline uint16_t U16(int32_t v) { return uint16_t(v); }
// The byte at `at` counted down: true when it reaches 0.
inline bool CountDown(uint32_t at) {
  wr8(at, rd8(at) - 1u);
  return rd8(at) == 0;
}

inline uint16_t ScrollX() { return rd16(cedar_wram(kWrCameraX + 2)); }
inline uint16_t ScrollY() { return rd16(cedar_wram(kWrCameraY + 2)); }
// The frames of a periodic step: (frame counter + the runner's count) AND
// mask is 0.
inline bool Beat(uint32_t d7, uint32_t mask) { return ((rd8(cedar_wram(kWrFrameCounter)) + d7) & mask) == 0; }
inline void SetPattern(uint32_t o, uint8_t p) { wr8(o + kObjFrame, p); }
inline void Draw(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_obj_draw();
}
// The first frame list: the entry at `list` loaded, a frame of it.
void LoadFrames(uint32_t o, const uint8_t* list);
void TickFrames(uint32_t o);
// The routine r of the object o (a1 := o), with d0.w := index for the
// forms by index; the object's direction-vector table (+124).
inline void On(uint32_t o, CedarRoutine r) {
  cedar_cpu.a1 = o;
  r();
}
inline void OnIndex(uint32_t o, CedarRoutine r, uint16_t index) {
  set_w(cedar_cpu.d0, index);
  On(o, r);
}
inline void SetVectors(uint32_t o, const CedarDirVector* table) { wr32(o + kObjDirVectors, Addr(table)); }
// The same for the frame list of +119/+120 (objects/frame_lists.h).
void LoadList(uint32_t o, const uint8_t* list);
void TickList(uint32_t o);
// The player routine := the release.
void InstallRelease();

// +38 := 1, +8 := 1, the routine with offset 0.
void CommonStart(uint32_t o, CedarRoutine routine);
// The state's routine (a1 the object): state / 2 indexes `states`; a
// state past them does nothing.
void Dispatch(uint32_t o, std::initializer_list<CedarRoutine> states);
// The object a1 back to the pool of its letter 'A'-'E'.
void FreeByLetter(uint32_t o);

// A subtype from the placement data past its table's `rows`: the object is
// left unset and goes back to its pool, with a diagnostic; true then.
bool Refused(uint32_t o, uint32_t index, uint32_t rows, const char* table);

// The player's height on a surface whose top lies at `top`: top + stand,
// or + low while he crouches.
int16_t SurfaceLimit(int32_t top, int16_t stand, int16_t low);
// The player's y raised by (limit - his y copy).
void RaiseTo(int16_t limit);
// Raised, his speeds and accelerations cleared, on the surface (+8 bit 4
// set, bit 0 cleared).
void PutOn(int16_t limit);
// +8 bit 4 cleared.
void LetGo();
// +20..+26 := 0 of the object.
void ClearMotion(uint32_t o);

// The box of the object's size words (+80..+86) widened by the player's
// box, kept in +68..+74 when `keep`: dx, dy from its lower left corner;
// inside when both lie within the widened width and height.
struct BoxHit {
  bool inside;
  uint16_t dx, dy, w, h;
};
BoxHit BoxTest(uint32_t o, bool keep = true);
// The size words +80..+86.
void SetSizes(uint32_t o, const cedar_placed::BoxSize& s);
// Reaching just past the lower edge (dy < 4) the player is pushed back
// down and his rise stopped.
void PushDown(uint16_t dy);
// The sideways pushes of a box hit: within 4 of the left or right edge the
// player is moved out (in the air his +20 and +26 cleared); true when
// pushed.
bool PushSideways(const BoxHit& b);

// The linked object: only while its flag is set and its pointer is not
// null (and, when `active` is asked, its +8 is not 0); else 0.
uint32_t Linked(bool active = true);

// The walk over pool F: records counted while their +8 has one of the
// `counted` bits, up to the used count and never past the pool's 18
// records; `examine` gets the active ones of type 3 and answers false to
// end the walk.
template <typename F>
void WalkType3(uint8_t counted, F&& examine) {
  const uint32_t used = rd8(cedar_wram(kCedarPoolFUsed));
  uint32_t seen = 0;
  for (uint32_t k = 0; k < kCedarPoolFCount && seen < used; ++k) {
    const uint32_t f = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * k);
    const uint8_t state = rd8(f + kObjState);
    if (!(state & counted)) continue;
    ++seen;
    if ((state & kObjActive) && rd8(f + kObjType) == 3 && !examine(f)) return;
  }
}
// A type-3 object held on a surface: by its subtype, 1 boarded, 2
// nothing, others stopped.
void HoldType3(uint32_t f);

// The sagging walkways (the planks, the sinking platforms): a row of
// objects sharing a footing byte and the number of the one under the
// player. `copy` is the object's copy of the footing byte from its last
// frame; the player is near within -8..7.
struct Walkway {
  uint32_t footing, under;         // work RAM bytes
  int16_t stand, low;              // the surface's height over the object's y
  uint16_t hold_from, hold_to;     // the player's x where the footing holds off the objects
  bool let_go_outside;             // outside it the player is also let go
};
void WalkwayCarry(uint32_t o, const Walkway& w, uint8_t number, uint8_t copy);

}  // namespace cedar_stage
