// SEQUOIA's compiled-in program data: its templates, scripts, points
// table and the routine, script, event and item tables with their extents.
#pragma once

#include <cstddef>

#include "titles/sequoia/objects/objects.h"

extern const SequoiaProgramTables sequoia_program_tables;
// SEQUOIA's record's tables: the ones above.
const SequoiaProgramTables& sequoia_module_tables();

// Script ids of page 0.
enum : uint16_t {
  kScriptItemDrift = 1,  // 1-10: each item's drift (drops 1-8, the morph's weapons 16 and 2)
  kScriptItemExplode = 11,
  kScriptItemMorph = 12,
  kScriptExplode = 13,
  kScriptTargetA = 14,
  kScriptTargetB = 15,
  kScriptShotOnly = 16,
  kScriptSpecial = 17,
  kScriptSmallEnemy = 18,
  kScriptCreditsBonus = 19,
  kScriptPointsItem = 20,
  kScriptEscort = 21,
  kScriptGroupExplode = 22,
  kScriptGroupClimb = 23,
  kScriptGroupBankLeft = 24,
  kScriptGroupBankRight = 25,
  kScriptBigClimb = 26,
  kScriptBigExplode = 27,
  kScriptFormation = 28,
  kScriptFinalPiece = 29,
  kScriptWander = 30,
  kScriptWanderLeave = 31,
  kScriptLoop = 32,
  kScriptLoopEnd = 33,
  kScriptLoopEnd2 = 34,
  kScriptTakeOff = 35,
  kScriptTakeOffPair = 36,
  kScriptEndingA = 37,
  kScriptEndingB = 38,
  kScriptEndingGroup = 39,
  kScriptFlee = 40,
  kScriptGroupFlee = 41,
};
inline constexpr int32_t kPage0Scripts = 42;
// Script ids of page 2: the large ships' rest and their explosions (kinds
// 0-7).
enum : uint16_t { kScriptShipRest = 512, kScriptShipExplosion = 513 };
// The page-0 script of an id (none for 0 or past the page).
const uint8_t* sequoia_page0_script(int32_t id);
// Every compiled-in script not reached by an id (the shots', the routines'
// variants), for the data check.
extern const uint8_t* const* const sequoia_other_scripts;
extern const int32_t sequoia_other_script_count;
// Every compiled-in template, for the data check.
extern const SequoiaTemplate* const sequoia_object_templates[];
extern const int32_t sequoia_object_template_count;

// The fields of a template's image that the enemies' data sets (box: both
// half sizes), and the template of it with its two scripts.
struct SequoiaImage {
  uint8_t code = 0, attr = 0, x = 0, y = 0, class_index = 0, kind = 0, hit_flags = 0, hp = 0, box = 0, points = 0;
  uint8_t drop = 0;
  uint8_t work[5] = {};
};
SequoiaTemplate sequoia_template_of(const SequoiaImage& i, const uint8_t* death, const uint8_t* start);

// The place of an id in a table of ids, or -1.
template <typename T, size_t N>
int32_t sequoia_index_of(const T (&ids)[N], int32_t id) {
  for (size_t k = 0; k < N; ++k)
    if (ids[k] == id) return int32_t(k);
  return -1;
}

// Points positions: 100, 500, 1000, 2000, 5000, 10000, then the bonus
// objects' 300 (55), 800 (79), 1500 (95), 3000 (103) and 4000 (111).
enum : uint8_t { kPoints100 = 7, kPoints500 = 15, kPoints1000 = 23, kPoints2000 = 31, kPoints5000 = 39, kPoints10000 = 47 };
