// List A, the effects and other short-lived objects: the manager that runs
// each live slot's kind once a frame (the scene-2 boss timer rule and the
// object clear first), and the frozen walk that runs only the continue
// sequence while play is held.
#include "titles/alder/effects/effects.h"
#include "titles/alder/objects/list_b_services.h"

namespace {

constexpr Routine kKindTable[kEffectKinds] = {alder_kind_a0, alder_kind_a1, alder_kind_a2, alder_kind_a3, alder_kind_a4, alder_kind_a5, alder_kind_a6, alder_kind_a7, alder_kind_a8, alder_kind_a9, alder_kind_a10, alder_kind_a11, alder_kind_a12, alder_kind_a13, alder_kind_a14, alder_kind_a15, alder_kind_a16, alder_kind_a17, alder_kind_a18, alder_kind_a19, alder_kind_a20, alder_kind_a21, alder_kind_a22, alder_kind_a23, alder_kind_a24, alder_kind_a25, alder_kind_a26, alder_kind_a27, alder_kind_a28, alder_kind_a29, alder_kind_a30, alder_kind_a31, alder_kind_a32, alder_kind_a33, alder_kind_a34, alder_kind_a35, alder_kind_a36, alder_kind_a37, alder_kind_a38, alder_kind_a39, alder_kind_a40, alder_kind_a41, alder_kind_a42, alder_kind_a43, alder_kind_a44, alder_kind_a45, alder_kind_a46, alder_kind_a47, alder_kind_a48, alder_kind_b20, alder_kind_a50, alder_kind_a51, alder_kind_a52, alder_kind_a53, alder_kind_a54, alder_kind_a55, alder_kind_a56, alder_kind_a57, alder_kind_a58, alder_kind_a59, alder_kind_a60, alder_kind_a61, alder_kind_a62, alder_kind_a63, alder_kind_a64, alder_kind_a65, alder_kind_a66, alder_kind_a67, alder_kind_a68, alder_kind_a69, alder_kind_a70, alder_kind_a71, alder_kind_a72, alder_kind_a73, alder_kind_a74, alder_kind_a75, alder_kind_a76, alder_kind_a77, alder_kind_a78, alder_kind_a79, alder_kind_a80, alder_kind_a81, alder_kind_a82, alder_kind_a83};

constexpr uint32_t kContinueKind = 62;

uint32_t Slot(uint32_t i) { return cpu.a5 + kListA.first_slot + i * kListA.slot_bytes; }

void RunKind() {
  const uint32_t kind = kit::B(kObjKind);
  if (kind >= kEffectKinds) {
    alder_report_bad_kind('A', kind);
    return alder_kind_a0();
  }
  kKindTable[kind]();
}

// A handler may move the current object on to a later slot of the list
// (an object that moves into its companion's slot); the walk goes on after
// that slot. Anything else keeps the slot it called.
uint32_t SlotAfterHandler(uint32_t slot) {
  const uint32_t now = cpu.a6;
  if (now <= slot || now >= Slot(kListA.slots)) return slot;
  return (now - Slot(0)) % kListA.slot_bytes == 0 ? now : slot;
}

void FrozenWalk() {
  for (uint32_t i = 0; i < kListA.slots; ++i) {
    cpu.a6 = Slot(i);
    if (kit::B(kObjActive) == 0 || kit::B(kObjKind) != kContinueKind) continue;
    alder_kind_a62();
    cpu.a6 = Slot(i);
    if (kit::B(kObjVisible) != 0) alder_obj_draw_a();
  }
}

}  // namespace

void alder_list_a_update() {
  alder_walk_flag = 1;
  if (alder_lists_held()) return FrozenWalk();
  for (uint32_t slot = Slot(0); slot < Slot(kListA.slots); slot += kListA.slot_bytes) {
    cpu.a6 = slot;
    if (kit::B(kObjActive) == 0) continue;
    if (kit::Scene() == 2 && alder_boss_time_over()) kit::SetW(kObjHitPoints, 0);
    if (rd8(cpu.a5 + kObjectClear) != 0) {
      alder_obj_free_a();
      continue;
    }
    RunKind();
    slot = SlotAfterHandler(slot);
    cpu.a6 = slot;
    if (kit::B(kObjVisible) != 0) alder_obj_draw_a();
  }
  alder_walk_flag = 0;
}

void alder_kind_a0() {}
