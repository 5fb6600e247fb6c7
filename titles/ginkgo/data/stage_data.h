// GINKGO's stage data (placeholder lists of ours, made with SEQUOIA's
// program's stage builder and its event routines): sixteen stages in
// counter order, each beginning on the carrier and jumping to its own part
// at stage x 0x800; the presets, escorts and the demo are SEQUOIA's. And
// the program's tables with these stages.
#pragma once

#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/objects/objects.h"

extern const SequoiaStageData ginkgo_stages;
// The shape of GINKGO's tables by id: its step routines, its stage events
// (ids 0-332) and the routines of the last page (768-790).
inline constexpr int32_t kGinkgoStepRoutines = 24, kGinkgoStageEvents = 333, kGinkgoLastPageRoutines = 23;
// SEQUOIA's program tables with GINKGO's stages (the record's tables).
const SequoiaProgramTables& ginkgo_program_tables();
