// GINKGO's player shots (placeholder data of ours): the shot templates, 13
// bytes each and laid end to end, T0-T22 for the weapons' own groups and
// the ones after them for the weapons 0, 1 and 8 that fire as SEQUOIA's;
// the shot patterns over them, the fire table and the copier that fills a
// shot from a template's first 12 bytes.
#pragma once

#include <cstdint>

#include "titles/sequoia/data/craft_data.h"

struct SequoiaObject;
struct SequoiaPlayer;

inline constexpr int32_t kGinkgoShotTemplateBytes = 13;
inline constexpr int32_t kGinkgoShotTemplates = 30;
// Template n's bytes.
const uint8_t* ginkgo_shot_template(int32_t n);

// The fire table's rows: weapons 0, 1, 2 (any other code with bit 1), 3,
// 4, 8 and 16.
inline constexpr int32_t kGinkgoFireRows = 7;
extern const SequoiaFireRow ginkgo_fire_rows[kGinkgoFireRows];

// The copier (the record's shot_from_pattern): code from byte 0, the
// attribute 9, the player's place plus bytes 1 and 2, the speeds and box
// from bytes 3-6, flying, the owner, bytes 7-11 into the shot's 10-14; one
// more shot of the player's.
void ginkgo_shot_from_pattern(const uint8_t* record, SequoiaPlayer& p, SequoiaObject* shot);

// SEQUOIA's craft data with these patterns and this fire table.
const SequoiaCraftData& ginkgo_craft_data();
