// GINKGO's data files: full disc paths by file number in GINKGO's data
// folder (27 of them: two leftover audio paths where SEQUOIA's table has
// one, so the card image is 24 and the 7-pixel font 26), and its start
// images' files. Only the rows of the images are ever read.
#pragma once

#include <cstdint>

#define GINKGO_DATA "disc0:/PSP_GAME/USRDIR/GINKGO/PSX_DATA/"
inline constexpr const char* kGinkgoDataRoot = GINKGO_DATA;
inline constexpr int32_t kGinkgoDataFileCount = 27;
inline constexpr const char* ginkgo_data_files[kGinkgoDataFileCount] = {
    GINKGO_DATA "CHAR.DEE",
    GINKGO_DATA "OBJ01.DEE",
    GINKGO_DATA "OBJ23.DEE",
    GINKGO_DATA "OBJ45.DEE",
    GINKGO_DATA "OBJ67.DEE",
    GINKGO_DATA "SCRLL4.DEE",
    GINKGO_DATA "SCRLL0.DEE",
    GINKGO_DATA "SCRLL1.DEE",
    GINKGO_DATA "SCRLL2.DEE",
    GINKGO_DATA "SCRLL3.DEE",
    GINKGO_DATA "PGINKGO.VAB",
    GINKGO_DATA "SEQ.PAC",
    GINKGO_DATA "FONT16.DEE",
    // The earlier release's build tree, never opened.
    "YVM01.XAP",
    "YVM02.XAP",
    "YVM03.XAP",
    GINKGO_DATA "MENU/TIM/VELDRA.DEE",
    GINKGO_DATA "MENU/TIM/PSWAR.DEE",
    GINKGO_DATA "YVLDG.DEE",
    GINKGO_DATA "MENU/TIM/TALW.DEE",
    GINKGO_DATA "MENU/TIM/OP_BACK2.DEE",
    GINKGO_DATA "MENU/TIM/WINDO2.DEE",
    "YVNEW1.XAP",
    "YVNEW2.XAP",
    GINKGO_DATA "YVCARD.DEE",
    GINKGO_DATA "MENU/TIM/VELDRA2.DEE",
    GINKGO_DATA "YVCHAR7.DEE",
};
#undef GINKGO_DATA

// GINKGO's start images' files, in load order.
inline constexpr int32_t ginkgo_start_image_files[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 24, 26};
