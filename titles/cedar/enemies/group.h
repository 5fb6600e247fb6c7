// A parent object that owns children it runs itself: the children keep
// +8 = 0 so the pool's runner never finds them, their 32-bit addresses lie
// in the parent's record from `slots`, and the parent takes, runs, draws
// and returns them. What the parents differ in (how the runner's count
// goes while the children run, the drawing order and its test, what a
// failed take or an inconsistent count does) stays with each parent.
#pragma once

#include <cstdint>

namespace cedar_group {

struct Group {
  uint32_t slots;  // offset in the parent of the first child's address
  int count;       // children
  int pool;        // kPoolA .. kPoolE
};

// The child i's address (0 for a slot left empty).
uint32_t Child(uint32_t parent, const Group& g, int i);
// All the children or none: with fewer than `need` free records in the
// pool nothing is taken; a take that fails all the same returns those
// taken so far (with a diagnostic) rather than leaving them in use. The
// slots are cleared first; a1 = the parent after. True when all are held.
bool Take(uint32_t parent, const Group& g, int need);
// The runner's d7 (its low word) lowered by the children it will not
// visit; the new count, signed.
int16_t Lower(const Group& g);
// fn(child, d7) for each held child in order, a1 = the child and
// d0.w = 0; d7 = count - 1 - i when `count_down`, else the runner's d7
// as it stood. a1 and d7 are the parent's and the runner's again after.
void Run(uint32_t parent, const Group& g, bool count_down, void (*fn)(uint32_t child, uint32_t d7));
// Run with d7 counting down, each child's routine (+52) called.
void RunRoutines(uint32_t parent, const Group& g);
// Each held child drawn, the last first, when `test` is 0 or the byte
// at child + test is non-zero.
void DrawReverse(uint32_t parent, const Group& g, uint32_t test);
// Each held child, then the parent, back to the pool; each_child (when
// given) is told of each child before it goes.
void Free(uint32_t parent, const Group& g, void (*each_child)(uint32_t child) = nullptr);

}  // namespace cedar_group
