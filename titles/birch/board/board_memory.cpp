#include "titles/birch/board/board_memory.h"

#include "translate68k/board/board_layout.h"

alignas(16) uint8_t BirchWorkRam[birch::kImageBytes];
alignas(16) uint8_t BirchIoPage[birch::kIoBytes];

// BIRCH draws its layers with drawers of its own; the shared glue reads the
// layer control and palette registers, and the input glue the ports.
const BoardLayout kBoardLayout = {
    .work_ram = BirchWorkRam,
    .work_ram_size = birch::kImageBytes,
    .row_scroll_table = 0,
    .io = BirchIoPage,
    .object_base = birch::kIoObjectBase,
    .scroll_base = birch::kIoScroll1Base,
    .scroll_position = birch::kIoScroll1X,
    .row_scroll_start = birch::kIoRowScrollStart,
    .video_control = birch::kIoVideoControl,
    .layer_control = birch::kIoLayerControl,
    .palette_base = birch::kIoPaletteBase,
    // BIRCH's start buttons reach the game through the system port, which
    // nothing writes; the shared start bits land on a byte nothing reads.
    .start_port = birch::kIoBytes - 1,
    .player3_start = birch::kIoBytes - 2,
};
