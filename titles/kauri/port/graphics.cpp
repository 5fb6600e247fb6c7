/*
 * Binds the game's three data files to their buffers and, once the second is unpacked, sends its
 * images and the colour tables to video memory. kauri_files_bind has to come first, and
 * kauri_graphics_init expects the decode buffer and decoded_size of entry 1 to hold that file's
 * data. The first two files share the decode buffer, so the images must be uploaded before the
 * other file is unpacked over them.
 */
#include "titles/kauri/port/graphics.h"

#include "portlayer/kauri_build.h"
#include "portlayer/port_screen.h"
#include "shell/system/debug_print.h"
#include "titles/kauri/port/render.h"
#include "titles/kauri/port/screen.h"

namespace {

uint8_t g_load[2][kKauriLoadBuffer];

// The order of the run: each group's pages and where its images start in them.
struct Group {
  int32_t first_page, pages, dx, dy;
};
// The images carry no page of their own here, so this order must match the file's: 18 in all, the
// first five to pages 27 to 31, the sixth to page 6.
constexpr Group kGroups[] = {{27, 5, 4, 16}, {6, 6, 4, 16}, {22, 5, 4, 16}, {14, 1, 0, 0}, {13, 1, 0, 0}};

void KeepIds(uint16_t* ids, int32_t row) {
  // A row of 256 colours serves as 16 palettes of 16, hence the step of 16 in x.
  for (int32_t k = 0; k < 16; ++k) ids[k] = gpu_get_clut_x384(384 + 16 * k, row);
}

void LoadColourTables() {
  KauriPalettes& p = kauri_palettes;
  gpu_load_clut256_x384(kKauriColourTables[0].data(), 384, 3);
  gpu_load_clut256_x384(kKauriColourTables[1].data(), 384, 4);
  KeepIds(p.text, 3);
  KeepIds(p.text + 16, 4);
  gpu_load_clut256_x384(kKauriColourTables[2].data(), 384, 2);
  KeepIds(p.background, 2);
  gpu_load_clut256_x384(kKauriColourTables[3].data(), 384, 0);
  KeepIds(p.sprites, 0);
  // Table and row numbers differ: tables 4 to 8 go to rows 5 to 9, and table 9 to row 1.
  for (int32_t row = 5; row <= 9; ++row) gpu_load_clut256_x384(kKauriColourTables[row - 1].data(), 384, row);
  // One id a row, rows 5 to 10; row 10 has no table (its id lies past the
  // cache, and the batch drops it).
  for (int32_t row = 5; row <= 10; ++row) p.cells[row - 5] = gpu_get_clut_x384(384, row);
  p.cell_count = 6;
  gpu_load_clut256_x384(kKauriColourTables[9].data(), 384, 1);
  KeepIds(p.overlay, 1);
}

}  // namespace

FileTableEntry kauri_file_table[3];
uint8_t kauri_decode_buffer[kKauriDecodeBuffer];
uint8_t kauri_bank_buffer[kKauriBankBuffer];

void kauri_files_bind() {
  kauri_file_table[0] = FileTableEntry{"disc0:/PSP_GAME/USRDIR/KAURI/PSX_DATA/ZENBU1.SLD", kauri_decode_buffer,
                                       g_load[0], 0, kKauriLoadBuffer, kKauriDecodeBuffer, 0};
  kauri_file_table[1] = FileTableEntry{"disc0:/PSP_GAME/USRDIR/KAURI/PSX_DATA/ZENBU3.SLD", kauri_decode_buffer,
                                       g_load[1], 0, kKauriLoadBuffer, kKauriDecodeBuffer, 0};
  // No decode buffer: this file loads straight into the bank buffer.
  kauri_file_table[2] = FileTableEntry{"disc0:/PSP_GAME/USRDIR/KAURI/PSX_DATA/KAURI.PCM", nullptr, kauri_bank_buffer,
                                       0, kKauriBankBuffer, 0, 0};
  file_table_bind(kauri_file_table, 3);
}

KauriGraphicsResult kauri_graphics_init() {
  const PortScreen& s = port_screen();
  gpu_setup_double_buffer(s.width, s.height);
  KauriGraphicsResult result{0, nullptr};
  const uint8_t* at = kauri_decode_buffer;
  const uint8_t* const end = kauri_decode_buffer + kauri_file_table[1].decoded_size;
  for (const Group& g : kGroups) {
    // The break below leaves only this loop; testing why here keeps later groups from loading at a
    // stale position once a failure has set it.
    for (int32_t k = 0; k < g.pages && result.why == nullptr; ++k) {
      const uint8_t* next = tim_load_at_tpage(at, size_t(end - at), g.first_page + k, g.dx, g.dy, &result.why);
      if (next == nullptr) {
        FaultPrint("ZENBU3.SLD: image %d (page %d, byte %td of the unpacked data) is not loaded: %s; "
                   "the images after it are left\n",
                   int(result.images + 1), int(g.first_page + k), at - kauri_decode_buffer, result.why);
        break;
      }
      at = next;
      ++result.images;
    }
  }
  // Still done after a failed image; the caller learns of that from the result's count and reason.
  LoadColourTables();
  kauri_layer_setup(0);
  kauri_layer_setup(1);
  port_screen().buffer = 0;
  return result;
}
