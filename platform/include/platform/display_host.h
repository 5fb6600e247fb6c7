// The host's view of the display: what the screen shows at a vertical blank.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pf::display {

inline constexpr int kWidth = 480;
inline constexpr int kHeight = 272;

// Called by the kernel at each vertical blank, before the host's hook: a
// frame buffer set for the next frame takes effect.
void LatchAtVblank();

// Converts the displayed picture to 480 x 272 RGBA (bytes R, G, B, A; A is
// 255). Returns false when no frame buffer is set (the picture is black).
bool ReadDisplayedFrame(uint32_t* rgba);

// The hash of the displayed picture as it lies in memory, with no
// conversion: XXH3's 64 bits, seeded with the pixel format, over the 480
// pixels of each of the 272 rows (2 or 4 bytes each, their alpha bits
// cleared: the screen does not show them). The same picture in two pixel
// formats hashes apart, and so does "no frame buffer set" from any picture.
uint64_t DisplayedFrameHash();

// How many times what the screen shows may have changed: counted when the
// shown frame buffer, its width or format changes, and when the graphics
// engine or a cache write-back reaches the shown buffer's memory (what
// NoteWrite is told). Two equal counts mean the same picture, its hash
// needs no new pass over the buffer, unless the module's own code stored
// into the shown buffer without writing the cache back (through the
// uncached view of video memory): no module of ours does.
uint64_t ChangeCount();

// Bytes p to p + bytes - 1 were written (or are about to be) by someone
// other than the module's own stores, or made visible by a write-back.
void NoteWrite(const void* p, size_t bytes);
// Anything may have changed (a write-back of the whole cache).
void NoteAnyWrite();

// One range of memory watched apart (the graphics engine's depth rows it
// knows the contents of): WatchedWrites moves whenever NoteWrite is told of
// bytes inside it and at every NoteAnyWrite, by the same rule as the
// change count.
void WatchWrites(const void* p, size_t bytes);
uint64_t WatchedWrites();

// DisplayedFrameHash, taken again only when the change count has moved
// since the last call: once a new picture, however many vertical blanks
// show it.
uint64_t ShownPictureHash();

// Hashing ahead, for runs that ask for the shown picture's hash: a
// buffer set for the next frame is hashed as it is set, just drawn and
// still in the cache, and ShownPictureHash takes that hash when the
// vertical blank shows it, if nothing NoteWrite or NoteAnyWrite is told of
// reached its memory in between (else it hashes the picture then, as
// without). The values are the same either way.
void HashAhead(bool on);
// For the benchmarks: `clock` (processor seconds) times each hash taken
// ahead; what was taken so far, how many of those the vertical blanks
// used, and their time.
void TimeHashesAhead(double (*clock)());
struct HashesAhead {
  uint64_t taken, used;
  double seconds;
};
HashesAhead HashesAheadSoFar();

bool HoldMode();

// The address of the frame buffer shown at this vertical blank (0: none). A
// module that draws into the buffer not shown and then sets it has a new,
// complete picture on the screen whenever this changes.
uint32_t ShownBuffer();

// Starts a run with no frame buffer set.
void ResetDisplay();

}  // namespace pf::display
