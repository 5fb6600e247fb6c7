// The single-player build of the console-port graphics (port_build.h).
//
// ILEX's record, kIlexBuild, mixes two builds: CEDAR's grid of 24 linear
// pages from column 256 (12 a row) with its texture-page words, and the x320
// build's 640 CLUT ids in rows 480-511, whose colours reach the engine
// through the gamma table as CEDAR's do; draw areas and environments wrap at
// 256 lines, the extended-graphics tables run forward, native packet links
// are followed only into the packet areas the title registers
// (packet_areas.h), the walk draws nothing while the display mask is 0, a
// changed page is bound after the whole data cache is written back, and the
// flip counts the frame-skip counter down but always swaps.
//
// The single-player frame, which the records of JUNIPER, KAURI and LARCH
// take unchanged over their own grids: the present restarts the display
// list, clears the screen and draws the wallpaper in every frame, then the
// screen fade and one pass of the sprite layers (gpu_overlays_sp: no
// wireless windows); a frame without a table is not flipped before it is
// drawn; the vertical-blank handler stays installed under the shell's
// screens. A record takes it with these values:
//   .finish_flips = false, .present_restarts_list = true,
//   .present_always_clears = true, .overlays = gpu_overlays_sp,
//   .wallpaper_frames = 0, .screens_stop_vblank = false
// and its module links the shell's single-player form (TitleConfig's
// shell_form), whose menu and pad step the frame runs.
//
// The calls keep their sp names over the layer's one code; the CLUT calls
// are the x320 build's (its y480 names), the texture-page word CEDAR's
// (gpu_get_tpage).
#pragma once

#include <cstdint>

#include "portlayer/display.h"
#include "portlayer/ot_draw.h"
#include "portlayer/packet_areas.h"
#include "portlayer/port_build.h"
#include "portlayer/vram.h"
#include "portlayer/x320_build.h"

// ---- The build's values --------------------------------------------------------------

inline constexpr int32_t kIlexGridX = 256;
inline constexpr int32_t kIlexPagesPerRow = 12;
inline constexpr int32_t kIlexPages = 24;
inline constexpr int32_t kIlexClutRow = 480;
inline constexpr int32_t kIlexClutsPerRow = 20;
inline constexpr int32_t kIlexClutIds = 640;
inline constexpr int32_t kIlexWrap = 256;

// ILEX's busiest frame through the extended-graphics calls: every text
// cell, sprite and visible background cell a textured quad (40 bytes), and
// the two border boxes (24 bytes each). The build's packet work area holds
// it whole.
inline constexpr int32_t kIlexFrameQuads = 1024 + 128 + 17 * 17;
inline constexpr int32_t kIlexFrameBoxes = 2;
inline constexpr int32_t kIlexFramePackets = kIlexFrameQuads + kIlexFrameBoxes;
inline constexpr int32_t kIlexPacketAreaBytes = kIlexFrameQuads * int32_t(sizeof(PrimPolyFT4)) +
                                                kIlexFrameBoxes * int32_t(sizeof(PrimPolyF4));
static_assert(kIlexFramePackets == 1443);

// The page grid and the CLUT cache, static data of the module, and the
// CLUTs as the engine last got them (through the gamma table).
struct IlexVram {
  uint16_t pages[kIlexPages * kPagePixels];
  uint16_t cluts[kIlexClutIds * 16];
};
static_assert(sizeof(IlexVram::pages) == 0xC0000 && sizeof(IlexVram::cluts) == 20480);
extern IlexVram ilex_vram;

// The single-player frame's overlays: the screen fade, then the sprite
// layers once.
void gpu_overlays_sp();
// ILEX's flip: a frame to skip is counted down (not under a shell screen,
// which forces the flip), and every flip waits for the vertical blank, the
// engine and the utility dialog's step and swaps; the display mask is not
// looked at (the walk has drawn nothing while it is 0).
void gpu_flip_sp(bool forced);

extern const PortBuild kIlexBuild;

// ---- The sp names of the calls --------------------------------------------------------

// Makes ILEX's build the module's and resets the graphics (modes 0 and 3 set
// the display up).
int32_t gpu_reset_graph_ilex(int32_t mode);
inline void vram_clear_sp() { vram_clear(); }
inline int32_t vram_load_image_sp(const VramRect* rect, const void* pixels) {
  return vram_load_image(rect, static_cast<const uint16_t*>(pixels));
}
inline int32_t vram_load_image_banded_sp(const VramRect* rect, const void* pixels) {
  return vram_load_image_banded(rect, static_cast<const uint16_t*>(pixels));
}
// Four vertices {colour, x, y, z 0xFFFF} with the draw offset added; alpha
// 0x80 for a semi-transparent quad (flags bit 1), else 0xFF.
inline void prim_f4_to_vertices_sp(FlatVertex* out, const PrimPolyF4* p, int32_t flags) {
  prim_f4_to_vertices(out, p, flags);
}
inline int32_t gpu_flush_textured_batch_sp(int32_t n) { return gpu_flush_textured_batch(n); }
inline int32_t gpu_present_frame_sp(int32_t count, int32_t w, int32_t h) { return gpu_present_frame(count, w, h); }
inline void gpu_finish_frame_sp() { gpu_finish_frame(); }
inline void gpu_vsync_flip_sp() { gpu_flip_sp(false); }

// The disc library's drive sync query and drive command call, which ILEX's
// disc emulation makes: both answer 0 at once.
inline int32_t cd_drive_sync_sp(int32_t /*mode*/, uint8_t* /*result*/) { return 0; }
inline int32_t cd_drive_command_sp(uint8_t /*command*/, const uint8_t* /*parameters*/, uint8_t* /*result*/) {
  return 0;
}

// The video memory, the packet areas and the frame-skip counter back to the
// start (tests).
void ResetIlexBuildForTests();
