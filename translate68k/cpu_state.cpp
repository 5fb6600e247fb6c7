#include "translate68k/cpu_state.h"

CpuState cpu;
alignas(16) uint8_t WorkRam68k[kWorkRam68kSize];
alignas(16) uint8_t BoardIoArea[kBoardIoSize];
