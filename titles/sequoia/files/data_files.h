// SEQUOIA's data files: full disc paths by file number (the program's
// record names the table), read whole or from a sector on. Only the rows of
// the images are ever read; the others keep the numbers of the later rows.
#pragma once

#include <cstdint>

// SEQUOIA's table, which the tools that write its data read too.
#define SEQUOIA_DATA "disc0:/PSP_GAME/USRDIR/SEQUOIA/PSX_DATA/"
inline constexpr int32_t kSequoiaDataFileCount = 26;
inline constexpr const char* sequoia_data_files[kSequoiaDataFileCount] = {
    SEQUOIA_DATA "CHAR.DEE",
    SEQUOIA_DATA "OBJ01.DEE",
    SEQUOIA_DATA "OBJ23.DEE",
    SEQUOIA_DATA "OBJ45.DEE",
    SEQUOIA_DATA "OBJ67.DEE",
    SEQUOIA_DATA "SCRLL4.DEE",
    SEQUOIA_DATA "SCRLL0.DEE",
    SEQUOIA_DATA "SCRLL1.DEE",
    SEQUOIA_DATA "SCRLL2.DEE",
    SEQUOIA_DATA "SCRLL3.DEE",
    SEQUOIA_DATA "PSEQUOIA.VAB",
    SEQUOIA_DATA "SEQ.PAC",
    SEQUOIA_DATA "FONT16.DEE",
    // The earlier release's build tree, never opened.
    "SZQM01.XAP",
    "SZQM02.XAP",
    "SZQM03.XAP",
    SEQUOIA_DATA "MENU/TIM/VELDRA.DEE",
    SEQUOIA_DATA "MENU/TIM/PSWAR.DEE",
    SEQUOIA_DATA "SZQLDG.DEE",
    SEQUOIA_DATA "MENU/TIM/TALW.DEE",
    SEQUOIA_DATA "MENU/TIM/OP_BACK2.DEE",
    SEQUOIA_DATA "MENU/TIM/WINDO2.DEE",
    "SZQNEW1.XAP",
    SEQUOIA_DATA "SZQCARD.DEE",
    SEQUOIA_DATA "MENU/TIM/VELDRA2.DEE",
    SEQUOIA_DATA "SZQCHAR7.DEE",
};
#undef SEQUOIA_DATA

// SEQUOIA's start images' files, in load order.
inline constexpr int32_t sequoia_start_image_files[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 23, 25};

// Reads file n of the program's table into `destination`, which holds
// `capacity` bytes: `length` bytes (0 or less: the whole file) from start
// sector x 2048 on, in pieces of at most 65,535 bytes. The bytes read; -1
// for a file longer than the destination holds or a read that fails (each
// reported with the file's path). A file that cannot be opened is reported
// and ends the module (the game has nothing to show without it), unless the
// module's record skips it: then kDataFileSkipped, nothing read.
inline constexpr int32_t kDataFileSkipped = -2;
int32_t sequoia_read_data_file(int32_t n, void* destination, int32_t start_sector, int32_t length, int32_t capacity);
