/*
 * Defines `cpu`, the register record that starts out all zero.
 */
#include "translate68k/runtime/cpu_state.h"

CpuState cpu;
