// Helpers of ILEX's tests: the port, the image and the libraries back at
// the module's start, the sound facade's calls as a log, and a disc with
// the data image our builder makes (or a damaged one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/tests/support.h"

namespace ilextest {

// Every port value, the work-RAM image, the disc, queue, renderer, pads
// and sound library as at module start.
void ResetAll();
// The service and sound rings empty, as the start-up leaves them.
void ResetRings();
// Our data's ROM part in the image and the bank store, bank 4 in the
// window.
void LoadRom();
// A floor under y 64 across the background layer (rows 13-15 solid).
void FlatFloor();
// The player's record alive on foot at (x, y), facing right, and the
// image's copies of his place.
void PlayerAt(uint32_t x, uint32_t y);
// ResetAll, the rings, the ROM, in game, the enemy and missile pools
// full, the player's copies of his place at (0x80, 0x80): the enemy
// routines' bench.
void ResetForEnemies();
// An enemy of `type` just taken in walk slot 5 (state 0), seen, at (x, y);
// its handle.
uint32_t FreshEnemy(uint8_t type, uint32_t x, uint32_t y);
// A thrown shot of `weapon` in flight in shot record n at (x, y), every
// may-hit bit set, the weapon held; its handle.
uint32_t ShotInFlight(uint32_t n, uint8_t weapon, uint32_t x, uint32_t y);
// The service requests posted and the sound codes queued since the rings'
// reset, oldest first.
std::vector<uint16_t> Posted();
std::vector<uint8_t> Queued();

// The facade's calls while it lives: "SePlay(22, 1)", "BgmPause()".
class FacadeCalls {
 public:
  FacadeCalls();
  ~FacadeCalls();
  FacadeCalls(const FacadeCalls&) = delete;
  FacadeCalls& operator=(const FacadeCalls&) = delete;
  const std::vector<std::string>& calls() const;
  void Clear();
};

// The data image's 883 sectors as the builder makes them (the tests' look).
const std::vector<uint8_t>& ImageSectors();
// Writes the image's gzip (or `bytes` in its place) at its path below the
// disc's root.
void WriteImage(const shelltest::TempDisc& disc);
void WriteImageFile(const shelltest::TempDisc& disc, const std::vector<uint8_t>& bytes);

}  // namespace ilextest
