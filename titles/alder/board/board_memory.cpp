#include "titles/alder/board/board_memory.h"

#include "translate68k/board/board_layout.h"

alignas(16) uint8_t WorkRam68k[kWorkRam68kSize];
alignas(16) uint8_t BoardIoArea[kBoardIoSize];

const BoardLayout kBoardLayout = {
    .work_ram = WorkRam68k,
    .work_ram_size = kWorkRam68kSize,
    .row_scroll_table = kWorkRamRowScroll,
    .io = BoardIoArea,
    .object_base = kIoObjectBase,
    .scroll_base = kIoScroll1Base,
    .scroll_position = kIoScroll1X,
    .row_scroll_start = kIoRowScrollStart,
    .video_control = kIoVideoControl,
    .layer_control = kIoLayerControl,
    .palette_base = kIoPaletteBase,
    .start_port = kIoStartPort,
    // Player 3's start bit names a mask that a byte cannot hold: it reaches
    // no port, as on the board.
    .player3_start = 0x2177,
};
