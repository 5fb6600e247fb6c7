/*
 * Defines the storage the tests run on and the constant layout that describes it: one array for
 * work RAM, one for registers, and offsets into them.
 */
#include "translate68k/tests/test_board.h"

#include "translate68k/board/board_layout.h"

namespace testboard {
// Static storage starts zeroed, and written bytes stay until something overwrites them.
alignas(16) uint8_t ram[kRamBytes];
alignas(16) uint8_t io[kIoBytes];
}  // namespace testboard

const BoardLayout kBoardLayout = {
    .work_ram = testboard::ram,
    .work_ram_size = testboard::kRamBytes,
    .row_scroll_table = testboard::kRowScroll,
    .io = testboard::io,
    .object_base = testboard::kObjectBase,
    .scroll_base = testboard::kScrollBase,
    .scroll_position = testboard::kScrollPosition,
    .row_scroll_start = testboard::kRowScrollStart,
    .video_control = testboard::kVideoControl,
    .layer_control = testboard::kLayerControl,
    .palette_base = testboard::kPaletteBase,
    .start_port = testboard::kStartPort,
    .player3_start = testboard::kStartPort + 1,
};
