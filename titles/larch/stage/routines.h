// The routines LARCH's stage scripts name, by index: the sequences' task
// entries, the command routines (forms of one routine with a fixed
// argument), and the spawners and bosses of the enemy families.
#pragma once

#include <cstdint>

enum LarchScriptRoutineId : uint32_t {
  kScrOpening,
  kScrIntro1, kScrIntro2, kScrIntro3, kScrIntro4, kScrIntro5,
  kScrIntro6, kScrIntro7, kScrIntro8, kScrIntro9, kScrIntro10,
  kScrInterlude,
  kScrPlayCountBonus,
  kScrEnding,
  kScrEmpty,
  kScrBulletCap1, kScrBulletCap2, kScrBulletCap3, kScrBulletCap4,
  kScrBulletCap5, kScrBulletCap6, kScrBulletCap8, kScrBulletCap10,
  kScrCheckpointSave,
  kScrCheckpointCommit,
  kScrRead,
  kScrHalt,
  kScrWait150, kScrWait300, kScrWait600,
  kScrFastForwardOff,
  kScrUnlock,
  kScrLock,
  kScrTuneN, kScrTunen, kScrTunei, kScrTunes,
  kScrStageMusic,
  kScrRestartMusic,
  kScrSound72, kScrSound73, kScrSound74, kScrSound75, kScrSound76,
  kScrSound77, kScrSound81, kScrSound86, kScrSound92, kScrSound95,
  kScrClearScroll1, kScrClearScroll2, kScrClearScroll3, kScrClearScroll4, kScrClearScroll5,
  kScrClearScroll6, kScrClearScroll7, kScrClearScroll8, kScrClearScroll9, kScrClearScroll10,
  kScrPlaceShip,
  kScrRumble,
  kScrSoundCrash,
  kScrSoundClear,
  kScrSilence,
  kScrSpawnGroup,
  kScrBoss1, kScrBoss2, kScrBoss3, kScrBoss4, kScrBoss5,
  kScrBoss6, kScrBoss7, kScrBoss8, kScrBoss9, kScrBoss10,
  kLarchScriptRoutineIds,
};

// The enemy families' spawners the scripts call.
void larch_spawn_group();
void larch_spawn_boss(int32_t stage);
