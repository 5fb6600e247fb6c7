// KAURI's placeholder data: the SLD packer (a greedy LZ parse written in the
// stream the port layer's unpacker reads), the graphics files ZENBU3.SLD
// (the 18 TIM images of the graphics set-up, in its order) and ZENBU1.SLD
// (small; the game never reads it), the sound bank KAURI.PCM, and a card
// record of the settings image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kauridata {

using Bytes = std::vector<uint8_t>;

// Packs `raw` into SLD groups: a flag byte (bit 7 first, set for a literal)
// and eight items, a copy of 3-18 bytes from 1-4095 back as two bytes.
Bytes SldPack(const Bytes& raw);

// The looks of the pictures: the game's, or the tests' whose every
// character, tile and sprite shows its page and number.
enum class Look { kGame, kCoordinates };

// The unpacked run of 18 4-bit images (no colour tables): character pages
// 27-31, tile pages 6-11, sprite pages 22-26 (each from 16 texels in and 16
// down), the cell-map page 14 and the overlay page 13 (from the corner).
Bytes GraphicsRun(Look look);
Bytes Zenbu3(Look look);
Bytes Zenbu1();

// The effect codes that have a program in KAURI.PCM (26: as many as the
// header holds before the sample body at 0x3C20).
extern const uint8_t kBankPrograms[26];
// KAURI.PCM: a "pBAV" header of 26 programs, each numbered by the effect
// code it plays and keying on sample code + 1 (the port's bank plays that
// as effect code), ending at 0x3C20; then the body, padding only (the
// effects themselves are the shell's effect bank).
Bytes SoundBank();

// The module's program data (titles/kauri/data/program_data.h) as the
// definitions it compiles in.
std::string ProgramDataInc();

// A 1664-byte settings record of byte `fill` with its checksum.
Bytes CardRecord(uint8_t fill);

// A 96-byte checkpoint block as a game in its third area could have saved
// it (lives, a decimal score, grenades and next bonus life, options in
// range), which the checkpoint state takes.
Bytes CheckpointBlock();

}  // namespace kauridata
