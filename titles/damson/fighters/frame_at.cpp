#include "titles/damson/fighters/frame_at.h"

#include "shell/system/debug_print.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {
// A sequence without a closing record ends at this bound.
constexpr uint32_t kLongestSequence = 64;
}  // namespace

uint32_t fgt_sequence_length(const void* first) {
  const auto* f = static_cast<const FighterFrame*>(first);
  if (f == nullptr) return 0;
  uint32_t n = 1;
  while (f->attribute >= 0 && n < kLongestSequence) ++f, ++n;
  return n;
}

namespace {
// Record k of the sequence starting at the current frame; false (reported
// once) when k lies past it.
bool MoveTo(WorkRecord* w, uint32_t k) {
  const auto* first = reinterpret_cast<const FighterFrame*>(w->frame_ptr.get());
  if (k == 0 || first == nullptr) return true;
  if (k >= fgt_sequence_length(first)) return false;
  anim_load(first + k);
  return true;
}
bool Reported() {
  // The index comes from the frame data: one past the sequence would read
  // whatever follows it.
  static bool reported = false;
  const bool was = reported;
  reported = true;
  return was;
}
}  // namespace

void fgt_anim_set_at(uint8_t group, uint8_t sequence, uint32_t k) {
  WorkRecord* w = cur_work();
  anim_set(group, sequence);
  if (MoveTo(w, k) || Reported()) return;
  FaultPrint("side %d: record %u is past sequence %u of group %u; it starts at its first\n", int(AsPlayer(w)->side),
             unsigned(k), unsigned(sequence), unsigned(group));
}

void fgt_frames_load_at(const void* first, uint32_t k, unsigned move) {
  WorkRecord* w = cur_work();
  anim_load(static_cast<const FighterFrame*>(first));
  if (MoveTo(w, k) || Reported()) return;
  FaultPrint("side %d: record %u is past move %u's frames; it starts at their first\n", int(AsPlayer(w)->side),
             unsigned(k), move);
}
