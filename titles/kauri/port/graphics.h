// KAURI's data files and graphics set-up: the file table (two graphics
// files and the sound bank, each read whole into its static buffer, the
// graphics unpacked into one decode buffer), and the one-time upload of the
// unpacked run of TIM images onto their texture pages with the title's
// colour tables.
#pragma once

#include <array>
#include <cstdint>

#include "portlayer/sld_files.h"

inline constexpr int32_t kKauriLoadBuffer = 196608;
inline constexpr int32_t kKauriBankBuffer = 2 * 1024 * 1024;
// 18 images of at most a page (64 x 256 pixels) each, with their headers.
inline constexpr int32_t kKauriDecodeBuffer = 18 * (64 * 256 * 2 + 20);
// Where the sound bank's sample body starts in KAURI.PCM.
inline constexpr int32_t kKauriSampleBody = 0x3C20;

extern FileTableEntry kauri_file_table[3];
extern uint8_t kauri_decode_buffer[kKauriDecodeBuffer];
extern uint8_t kauri_bank_buffer[kKauriBankBuffer];
// Binds the table and resets what was loaded.
void kauri_files_bind();

// The title's colour tables: 10 of 256 colours.
extern const std::array<std::array<uint16_t, 256>, 10> kKauriColourTables;

// The images placed and the tables loaded; a damaged image ends the run
// (reported with its place) and the tables still load.
struct KauriGraphicsResult {
  int32_t images;
  const char* why;
};
KauriGraphicsResult kauri_graphics_init();
