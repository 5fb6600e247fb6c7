/*
 * Gives the global register record `cpu` its definition and storage.
 */
#include "translate68k/cpu_state.h"

CpuState cpu;
