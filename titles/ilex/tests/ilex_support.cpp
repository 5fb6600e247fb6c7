/*
 * Puts the emulated work RAM, the port layer and the pools into a known state for a test, places
 * single records in it, and reads back what the game code posted. Everything works on the global
 * ilex_ram, so a reset comes first, then the ROM, then the records. The rest records sound calls
 * as text and writes a built data image to a temporary disc.
 */
#include "titles/ilex/tests/ilex_support.h"

#include <gtest/gtest.h>

#include <cstring>

#include "shell/sound/sound_manager.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/port/disc.h"
#include "titles/ilex/port/pads.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/renderer.h"
#include "titles/ilex/port/sound.h"
#include "tools/ilex_data/ilex_data.h"
#include "tools/tool_files/tool_files.h"

namespace ilextest {

namespace {
// At file scope because the observer below captures nothing; every FacadeCalls object shares it.
std::vector<std::string> g_calls;
}  // namespace

// Clearing ilex_ram also wipes the ROM banks and the fixed part, so LoadRom has to come after
// this.
void ResetAll() {
  ilex_port_reset_for_tests();
  ilex_cd_reset_for_tests();
  ilex_renderer_reset_for_tests();
  ilex_pads_reset_for_tests();
  snd_lib_init_ilex();
  std::memset(&ilex_ram, 0, sizeof ilex_ram);
}

// Equal read and write pointers make a ring empty.
void ResetRings() {
  ilex_wr16(ilexmap::kSvcWp, ilexmap::kServiceRing);
  ilex_wr16(ilexmap::kSvcRp, ilexmap::kServiceRing);
  ilex_fill(ilexmap::kServiceRing, 0x40, 0xFF);
  ilex_wr16(ilexmap::kSndWp, ilexmap::kSoundRing);
  ilex_wr16(ilexmap::kSndRp, ilexmap::kSoundRing);
}

// A column takes 32 bytes, its rows side by side: column 2, row 13 is byte 77 of the background.
void FlatFloor() {
  for (uint32_t column = 0; column < 32; ++column)
    for (uint32_t row = 13; row < 16; ++row) ilex_wr8(ilexmap::kBackground + 32 * column + row, 0x10);
}

void ResetForEnemies() {
  ResetAll();
  ResetRings();
  LoadRom();
  ilex_wr8(ilexmap::kInGame, 1);
  ilex_pool_stack_fill(kIlexEnemyPool);
  ilex_pool_stack_fill(kIlexMissilePool);
  ilex_wr16(ilexmap::kPlayerX, 0x0080);
  ilex_wr16(ilexmap::kPlayerY, 0x0080);
}

// It is slot 5 each time, so a second call overwrites the first enemy. The slot is not popped from
// the free stack, whose count stays as it was. The handle lies 16 bytes past the record's start.
uint32_t FreshEnemy(uint8_t type, uint32_t x, uint32_t y) {
  using namespace ilexenemy;
  const uint32_t h = SlotHandle(5), r = h - 16;
  ilex_fill(r, kRecordBytes, 0);
  ilex_wr8(r + kActive, 1);
  ilex_wr8(r + kVisible, 1);
  ilex_wr8(r + kType, type);
  ilex_wr16(r + kX, x);
  ilex_wr16(r + kY, y);
  return h;
}

void PlayerAt(uint32_t x, uint32_t y) {
  namespace pl = ilexplayer;
  ilex_fill(pl::kRecord, 48, 0);
  ilex_wr8(pl::kRecord + pl::kActive, 1);
  ilex_wr8(pl::kRecord + pl::kVisible, 1);
  ilex_wr8(pl::kRecord + pl::kState, 1);
  ilex_wr8(pl::kRecord + pl::kFacingSide, 1);
  ilex_wr16(pl::kRecord + pl::kX, x);
  ilex_wr16(pl::kRecord + pl::kY, y);
  ilex_wr16(ilexmap::kPlayerX, x);
  ilex_wr16(ilexmap::kPlayerY, y);
}

// kWeaponNow is one value for all shots: the last call's weapon stands.
uint32_t ShotInFlight(uint32_t n, uint8_t weapon, uint32_t x, uint32_t y) {
  namespace pl = ilexplayer;
  const uint32_t r = pl::ShotRecord(n);
  ilex_fill(r, pl::kShotBytes, 0);
  ilex_wr8(r + pl::kActive, 1);
  ilex_wr8(r + pl::kVisible, 1);
  ilex_wr8(r + pl::kState, 1);
  ilex_wr8(r + pl::kWeapon, weapon);
  ilex_wr16(r + pl::kX, x);
  ilex_wr16(r + pl::kY, y);
  ilex_fill(r + pl::kHitMarks, pl::kHitMarkBytes, 0xFF);
  ilex_wr8(ilexmap::kWeaponNow, weapon);
  return pl::ShotHandle(n);
}

// A failure is reported but does not end the test, which then runs on without the ROM.
void LoadRom() {
  std::vector<uint8_t> banks, fixed;
  std::string error;
  if (!ilexbuild::RomPart(banks, fixed, error)) {
    ADD_FAILURE() << error;
    return;
  }
  std::memcpy(&ilex_ram.banks[0][0], banks.data(), banks.size());
  std::memcpy(ilex_ram.image + kIlexWindow, fixed.data(), fixed.size());
  ilex_port.current_bank = 255;
  SelectRomBank(4);
}

// Reads from the ring's start and ignores the read pointer, so entries already served are still
// listed. A write pointer 6 bytes in gives three words.
std::vector<uint16_t> Posted() {
  std::vector<uint16_t> v;
  for (uint32_t at = ilexmap::kServiceRing; at < ilex_rd16(ilexmap::kSvcWp); at += 2) v.push_back(ilex_rd16(at));
  return v;
}

std::vector<uint8_t> Queued() {
  std::vector<uint8_t> v;
  for (uint32_t at = ilexmap::kSoundRing; at < ilex_rd16(ilexmap::kSndWp); ++at) v.push_back(ilex_rd8(at));
  return v;
}

// A call with two arguments, 3 and 7, is kept as "name(3, 7)"; arguments past the second are not
// shown.
FacadeCalls::FacadeCalls() {
  g_calls.clear();
  SetSoundCallObserver([](const SoundCall& c) {
    std::string text = std::string(c.name) + "(";
    if (c.argc >= 1) text += std::to_string(c.a);
    if (c.argc >= 2) text += ", " + std::to_string(c.b);
    g_calls.push_back(text + ")");
  });
}
FacadeCalls::~FacadeCalls() { SetSoundCallObserver(nullptr); }
const std::vector<std::string>& FacadeCalls::calls() const { return g_calls; }
void FacadeCalls::Clear() { g_calls.clear(); }

// Built on the first call, then shared by reference.
const std::vector<uint8_t>& ImageSectors() {
  static const std::vector<uint8_t> image = [] {
    std::vector<uint8_t> out;
    std::string error;
    ilexbuild::DataImage(ilexbuild::Look::kCoordinates, out, error);
    return out;
  }();
  return image;
}

void WriteImageFile(const shelltest::TempDisc& disc, const std::vector<uint8_t>& bytes) {
  disc.Write("PSP_GAME/USRDIR/ILEX/PSX_DATA/ILEX_USA_DAT.GZ", bytes);
}

void WriteImage(const shelltest::TempDisc& disc) { WriteImageFile(disc, toolfiles::Gzip(ImageSectors())); }

}  // namespace ilextest
