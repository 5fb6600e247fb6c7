// The indexes LARCH's data links by, shared by the module and
// tools/larch_data, which makes the data and checks every link against
// these tables' sizes: the routines the motion programs' call steps run,
// the routines the stage scripts start or call, the motion programs (one
// array: program P + 1 follows P), the object templates, and the scripts.
#pragma once

#include <cstdint>

// The motion programs' routines (a program's link when a step's duration is 0).
enum LarchRoutineId : uint32_t {
  kRoutineCarrierCheck,
  kRoutineDockEnd,
  kRoutineUndockEnd,
  kRoutineOpenContainer,
  kRoutineRiderDecide20,
  kRoutineRiderDecide21,
  kRoutineRiderEnterEnd30,
  kRoutineRiderEnterEnd31,
  kRoutineRiderBulletLoop,
  kRoutineRiderWreck20,
  kRoutineRiderWreck21,
  kRoutineTroopCheck,
  kRoutineTroopWalkCheck,
  kRoutineTroopHalt,
  kRoutineTroopBulletLoop,
  kRoutineTroopWreck,
  kRoutineThrowerDecide,
  kRoutineThrowerThrow,
  kRoutineThrowerFall,
  kRoutineDynamiteLand,
  kRoutineDynamiteTick,
  kRoutineKind44Decide,
  kRoutineKind44Destroyed,
  kRoutineKind44Ground,
  kRoutineKind26Check,
  kRoutineKind26Throw,
  kRoutineKind26Wreck,
  kRoutineTurretWatch,
  kRoutineTurretWatch2,
  kRoutineTurretOpened,
  kRoutineTurretAim,
  kRoutineTurretAim2,
  kRoutineTurretDeath,
  kRoutineBulletLoop,
  kRoutineGuardDecide,
  kRoutineGuardHit,
  kRoutineTargetTurn,
  kRoutineTargetEnd,
  kRoutineSniperApproach,
  kRoutineSniperShow1,
  kRoutineSniperHold,
  kRoutineSniperShow2,
  kRoutineSniperHide,
  kRoutineSniperAgain,
  kRoutineSniperHit,
  kRoutineSniperFall,
  kRoutineBoss6aFireA,
  kRoutineBoss6aFireB,
  kRoutineBoss6aHit,
  kRoutineBoss65Decide,
  kRoutineBoss65Exit,
  kRoutineBoss65Hit,
  kRoutineBoss63Turn,
  kRoutineBoss63Fire,
  kRoutineBoss63Throw,
  kRoutineBoss63Hit,
  kRoutineBoss64Decide,
  kRoutineBoss64Close,
  kRoutineBoss64Throw,
  kRoutineBoss64Hit,
  kRoutineKnifeFly,
  kRoutineKnifeAim,
  kRoutineBossEDecide,
  kRoutineBossEHit,
  kRoutineBossCDecide,
  kRoutineBossCHit,
  kRoutineBossDDecide,
  kRoutineBossDHit,
  kRoutineBossFDecide,
  kRoutineBossFAction,
  kRoutineBossFHit,
  kRoutineBossADecide,
  kRoutineBossAVolley,
  kRoutineBossARecover,
  kRoutineBossAHit,
  kRoutineBossBDecide,
  kRoutineBossBVulnerable,
  kRoutineBossBFire1,
  kRoutineBossBFire2,
  kRoutineBossBTeleport,
  kRoutineBossBHit,
  kLarchRoutineCount,
};

// The stage scripts' routines: the sequences' task entries, the command
// routines (forms of one routine with a fixed argument), and the spawners
// and bosses of the enemy families.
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
  kScrBoss1, kScrBoss2, kScrBoss3, kScrBoss4, kScrBoss5,
  kScrBoss6, kScrBoss7, kScrBoss8, kScrBoss9, kScrBoss10,
  // The spawn schedules' task entries (slot 2).
  kScrSchedule0, kScrSchedule1, kScrSchedule2, kScrSchedule3, kScrSchedule4, kScrSchedule5,
  kScrSchedule6, kScrSchedule7, kScrSchedule8, kScrSchedule9, kScrSchedule10, kScrSchedule11,
  // Riders at fixed positions.
  kScrKind20T4, kScrKind20L3, kScrKind20R5, kScrKind21T2, kScrKind21L5, kScrKind21R4,
  kScrKind30L6, kScrKind30R6, kScrKind31L5, kScrKind31R7,
  // Ground troops at their script forms.
  kScrKind44X32, kScrKind44X192, kScrKind44X24, kScrKind26T1, kScrKind26X3, kScrKind26T3, kScrKind26T4,
  kScrKind26T5, kScrKind26T6,
  kScrSpawnGuards, kScrSpawnObstacle,
  kScrKind4fT3, kScrKind4fT5, kScrKind46, kScrKind46Right,
  kLarchScriptRoutineIds,
};

// A rider kind's programs, from its first: the entry from the top, the four
// side entries (left below y 112, right below, left from 112, right from),
// the variant's entries from the left and the right, the 32 courses (rows
// A, B, m, n of eight octants), the 16 bullets, the burst, the death and
// the wreck.
inline constexpr uint32_t kRiderTop = 0, kRiderSide = 1, kRiderVariantLeft = 5, kRiderVariantRight = 6,
                          kRiderCourse = 7, kRiderBullet = 39, kRiderBurst = 55, kRiderDeath = 56, kRiderWreck = 57,
                          kRiderPrograms = 58;

// A ground troop kind's programs (0x40-0x43), from its first: the entry
// from the top (16 frames down), the walk's legs rightward and leftward,
// the leaving down and up, the walking away left and right for ever, the
// three poses, the stands after a shot and without one, the bullets' first
// flights and their continuations by aim (11-12, 13-14, 15-17, 18-19,
// 20-21), the shell's rest, the burst, the death and the wreck.
inline constexpr uint32_t kTroopEntry = 0, kTroopWalkRight = 1, kTroopWalkLeft = 2, kTroopLeaveDown = 3,
                          kTroopLeaveUp = 4, kTroopAwayLeft = 5, kTroopAwayRight = 6, kTroopPose = 7,
                          kTroopStandShot = 10, kTroopStand = 11, kTroopBullet = 12, kTroopBulletOn = 17,
                          kTroopShellRest = 22, kTroopBurst = 23, kTroopDeath = 24, kTroopWreck = 25,
                          kTroopPrograms = 26;

// The thrower's programs (kind 0x23): its eight moves (by octant), the
// throwing pose, four follow-ups, four exits and the plain one, the death
// and the fallen body.
inline constexpr uint32_t kThrowerMove = 0, kThrowerThrowing = 8, kThrowerFollow = 9, kThrowerExit = 13,
                          kThrowerExitPlain = 17, kThrowerDeath = 18, kThrowerFallen = 19, kThrowerPrograms = 20;
// The dynamite's: three rows (short, middle, long throws) of seven flights
// (aims 10, 11-12, 13-14, 15-17, 18-19, 20-21, 22), the first ticking, the
// ticking, the fast flashing, the blast, the end.
inline constexpr uint32_t kDynamiteFlight = 0, kDynamiteFirstTick = 21, kDynamiteTick = 22, kDynamiteFlash = 23,
                          kDynamiteBlast = 24, kDynamitePrograms = 25;

// Kind 0x44's: its entry, the courses down and up by octant (the pose), the
// death, the wrecks tumbling right and left, the blinking on the ground.
inline constexpr uint32_t kTroop44Entry = 0, kTroop44Down = 1, kTroop44Up = 9, kTroop44Death = 17,
                          kTroop44TumbleRight = 18, kTroop44TumbleLeft = 19, kTroop44Blink = 20,
                          kTroop44Programs = 21;
// Kind 0x26's: the entry (56 frames down), 16 frames more, the leaving
// down and up, the pauses of 24 and 48 frames, the grenades' arcs by aim
// (12-13 ... 20) unmirrored and mirrored and each arc's going on, the
// death and the wreck.
inline constexpr uint32_t kTroop26Entry = 0, kTroop26More = 1, kTroop26LeaveDown = 2, kTroop26LeaveUp = 3,
                          kTroop26Pause = 4, kTroop26LongPause = 5, kTroop26Arc = 6, kTroop26ArcOn = 16,
                          kTroop26Death = 26, kTroop26Wreck = 27, kTroop26Programs = 28;

// The ground turrets': for each of set 1 plain, set 1 mirrored, set 2
// plain, set 2 mirrored: the wait, the opening, poses A-E, the death and
// the explosion; then the bullets (nine plain, nine mirrored) and their
// burst.
inline constexpr uint32_t kTurretWait = 0, kTurretOpening = 1, kTurretPose = 2, kTurretDeath = 7,
                          kTurretExplosion = 8, kTurretForm = 9, kTurretBullet = 4 * kTurretForm,
                          kTurretBurst = kTurretBullet + 18, kTurretPrograms = kTurretBurst + 1;
// The paired guards': the entry, the courses sinking (row 0) and rising
// (row 1) by pose, the hit's rise, the final program, the bullets (ten) and
// their burst; then the lowering obstacle's two parts.
inline constexpr uint32_t kGuardEntry = 0, kGuardCourse = 1, kGuardRise = 19, kGuardFinal = 20, kGuardDeath = 21,
                          kGuardBullet = 22, kGuardBurst = 32, kObstacleFirst = 33, kObstacleSecond = 34,
                          kGuardPrograms = 35;

// The big target's: four entries, four untouched turns, the rows of four
// for 29 hits, 28 and fewer, its death and wreck. The window sniper's: the
// common wait, then for the mirrored facing and the other: the approach,
// show, hold, hide, hit, final, fallen and death programs.
inline constexpr uint32_t kTargetEntry = 0, kTargetUntouched = 4, kTargetRows = 8, kTargetDeath = 20,
                          kTargetWreck = 21, kTargetPrograms = 22;
inline constexpr uint32_t kSniperWait = 0, kSniperSet = 1, kSniperApproach = 0, kSniperShow = 1, kSniperHold = 2,
                          kSniperHide = 3, kSniperHit = 4, kSniperFinal = 5, kSniperFallen = 6, kSniperDeath = 7,
                          kSniperSetPrograms = 8, kSniperPrograms = 1 + 2 * kSniperSetPrograms;

// The stage 10 boss's (kind 0x6A): its entry, the firing phases F1, F2
// (vulnerable) and G1, G2 (shielded), the final program, the death (its hit
// reaction), and the fan bullets' three rows of five.
inline constexpr uint32_t kBoss6aEntry = 0, kBoss6aF1 = 1, kBoss6aF2 = 2, kBoss6aG1 = 3, kBoss6aG2 = 4,
                          kBoss6aFinal = 5, kBoss6aDeath = 6, kBoss6aFan = 7, kBoss6aPrograms = 22;

// The stage 7 boss's (kind 0x65): its moves (entries 0-13), the nine
// firing programs, the entries from the left and the right, the final
// program, the death (its hit reaction), its bullets' nine programs and
// their burst.
inline constexpr uint32_t kBoss65Move = 0, kBoss65Firing = 14, kBoss65EntryLeft = 23, kBoss65EntryRight = 24,
                          kBoss65Final = 25, kBoss65Death = 26, kBoss65Bullet = 27, kBoss65Burst = 36,
                          kBoss65Programs = 37;

// The stage 5 boss's (kind 0x63): its moves (entries 0-7), the attack, the
// shooting pose, four follow-ups, the final program, the death, the
// tracking bullets' nine programs and their burst.
inline constexpr uint32_t kBoss63Move = 0, kBoss63Attack = 8, kBoss63Pose = 9, kBoss63Follow = 10,
                          kBoss63Final = 14, kBoss63Death = 15, kBoss63Bullet = 16, kBoss63Burst = 25,
                          kBoss63Programs = 26;

// The stage 4 boss's (kind 0x64): its moves (entries 0-15, 12 holding 8's
// move), the fifth shielded move, the shielded closing, the throwing and
// release programs, the final program, the death; its knives' K0-K4, their
// four turns and the two 16-entry aimed tables.
inline constexpr uint32_t kBoss64Move = 0, kBoss64Fifth = 16, kBoss64Closing = 17, kBoss64Throwing = 18,
                          kBoss64Release = 19, kBoss64Final = 20, kBoss64Death = 21, kBoss64Knife = 22,
                          kBoss64KnifeTurn = 27, kBoss64KnifeAimed = 31, kBoss64Programs = 63;

// Bosses E (kind 0x66, stage 8) and C (kind 0x62, stage 9): each its entry,
// its courses, its recovery, its final program, its death, and its
// bullets. E's courses: two sets of eight directions; C's: three poses of
// eight. E's bullets: six loop programs and their fade; C's: six flights.
inline constexpr uint32_t kBossEEntry = 0, kBossECourse = 1, kBossERecovery = 17, kBossEFinal = 18, kBossEDeath = 19,
                          kBossEBullet = 20, kBossEFade = 26, kBossEPrograms = 27;
inline constexpr uint32_t kBossCEntry = 0, kBossCCourse = 1, kBossCRecovery = 25, kBossCFinal = 26, kBossCDeath = 27,
                          kBossCBullet = 28, kBossCPrograms = 34;

// Boss D (kind 0x69, stage 1): its entry, the rise into its second phase,
// the stand after a shot, the hops and walks by direction, the recovery,
// the final program, the death, the bullets of phase 1 (aims 14-18) and
// phase 2 (12-20), their fade. Boss F (kind 0x6B, stage 6): its two
// entries, its stands of 44 and 32 frames, its sixteen actions, the
// recovery, the final program, the death, the eleven spread bullets and
// their fade.
inline constexpr uint32_t kBossDEntry = 0, kBossDRise = 1, kBossDStand = 2, kBossDHop = 3, kBossDWalk = 11,
                          kBossDRecovery = 19, kBossDFinal = 20, kBossDDeath = 21, kBossDBullet1 = 22,
                          kBossDBullet2 = 27, kBossDFade = 36, kBossDPrograms = 37;
inline constexpr uint32_t kBossFEntryLeft = 0, kBossFEntryRight = 1, kBossFStandLong = 2, kBossFStandShort = 3,
                          kBossFAction = 4, kBossFRecovery = 20, kBossFFinal = 21, kBossFDeath = 22,
                          kBossFSpread = 23, kBossFFade = 34, kBossFPrograms = 35;

// Boss A (kind 0x60, stage 2): its entry, moves 0-7, the leaps (four pairs
// for each side: the boss's, the shadow's), the high leap and its shadow,
// the volley's stand, the stand after it, the recovery, the final program,
// the death, its shots by index 0-8. Boss B (kind 0x68, stage 3): its
// entry, moves 0-7 and down, the 12 vulnerable frames, the pounce's two
// parts and three dives for each side, the hop, the recovery, the
// teleport's stand, the final program, the death, its shots by index.
inline constexpr uint32_t kBossAEntry = 0, kBossAMove = 1, kBossALeap = 9, kBossAShadow = 17, kBossAHigh = 25,
                          kBossAHighShadow = 26, kBossAVolley = 27, kBossAAfter = 28, kBossARecovery = 29,
                          kBossAFinal = 30, kBossADeath = 31, kBossAShot = 32, kBossAPrograms = 41;
inline constexpr uint32_t kBossBEntry = 0, kBossBMove = 1, kBossBDown = 9, kBossBOpen = 10, kBossBPounce = 11,
                          kBossBPounce2 = 13, kBossBDive = 15, kBossBHop = 21, kBossBRecovery = 22, kBossBArrive = 23,
                          kBossBFinal = 24, kBossBDeath = 25, kBossBShot = 26, kBossBPrograms = 35;

// The motion programs.
enum LarchProgramId : uint32_t {
  kProgContainer,
  kProgBonusTarget,
  kProgItemSpeed,
  kProgItemShotA,
  kProgItemShotB,
  kProgItemShip,
  kProgItemShield,
  kProgItemClear,
  kProgItemBonus1000,
  kProgItemBonus2000,
  kProgItemBonus254,
  kProgItemBonus216,
  kProgItemBonus182,
  kProgItemPowerLoss,
  kProgItemBonus199,
  kProgContainerOpening,
  kProgCrash,
  kProgCarrier,
  kProgDocking,
  kProgDockingMirrored,
  kProgUndocking,
  kProgShieldPieces,
  kProgEnd,
  kProgInterludeRider1,
  kProgInterludeRider2,
  kProgRider20,
  kProgRider21 = kProgRider20 + kRiderPrograms,
  kProgTroop40 = kProgRider21 + kRiderPrograms,  // kinds 0x40-0x43, kTroopPrograms each
  kProgThrower = kProgTroop40 + 4 * kTroopPrograms,
  kProgDynamite = kProgThrower + kThrowerPrograms,
  kProgTroop44 = kProgDynamite + kDynamitePrograms,
  kProgTroop26 = kProgTroop44 + kTroop44Programs,
  kProgTurret = kProgTroop26 + kTroop26Programs,
  kProgGuard = kProgTurret + kTurretPrograms,
  kProgTarget = kProgGuard + kGuardPrograms,
  kProgSniper = kProgTarget + kTargetPrograms,
  kProgBoss6a = kProgSniper + kSniperPrograms,
  kProgBoss65 = kProgBoss6a + kBoss6aPrograms,
  kProgBoss63 = kProgBoss65 + kBoss65Programs,
  kProgBoss64 = kProgBoss63 + kBoss63Programs,
  kProgBossE = kProgBoss64 + kBoss64Programs,
  kProgBossC = kProgBossE + kBossEPrograms,
  kProgBossD = kProgBossC + kBossCPrograms,
  kProgBossF = kProgBossD + kBossDPrograms,
  kProgBossA = kProgBossF + kBossFPrograms,
  kProgBossB = kProgBossA + kBossAPrograms,
  kLarchProgramCount = kProgBossB + kBossBPrograms,
};

// The object templates: the sixteen containers, the items they hold (14
// holds none), the bonus target, the shield's and the interlude's, the
// riders and their bullets, the ground troops and theirs, the thrower and
// its dynamite.
enum LarchTemplateId : uint32_t {
  kTplContainer1,
  kTplItem1 = kTplContainer1 + 16,
  kTplBonusTarget = kTplItem1 + 16,
  kTplCarrier,
  kTplDocking,
  kTplUndocking,
  kTplShieldPieces,
  kTplInterludeRider1,
  kTplInterludeRider2,
  kTplRider20,
  kTplRider21,
  kTplRiderBullet20,
  kTplRiderBullet21,
  kTplTroop40,                        // kinds 0x40-0x43
  kTplTroopBullet40 = kTplTroop40 + 4,  // their bullets
  kTplThrower = kTplTroopBullet40 + 4,
  kTplDynamite,
  kTplDynamiteBlast,
  kTplTroop44,
  kTplTroop26,
  kTplGrenade,
  kTplTurret1,  // set 1 plain, set 1 mirrored, set 2 plain, set 2 mirrored
  kTplTurretBullet = kTplTurret1 + 4,
  kTplGuard,
  kTplGuardBullet,
  kTplObstacle,
  kTplTarget,
  kTplSniper,
  kTplBoss6a,
  kTplBoss6aFan,
  kTplBoss65,
  kTplBoss65Bullet,
  kTplBoss63,
  kTplBoss63Bullet,
  kTplBoss64,
  kTplKnife,
  kTplBossE,
  kTplBossEBullet,
  kTplBossC,
  kTplBossCBullet,
  kTplBossD,
  kTplBossDBullet,
  kTplBossF,
  kTplBossFSpread,
  kTplBossA,
  kTplBossAShot,
  kTplBossAShadow,
  kTplBossB,
  kTplBossBShot,
  kLarchTemplateCount,
};

// The script table: 0 the opening, 1-10 the stages, 11 the ending; the
// demonstration's after them.
inline constexpr int32_t kLarchScripts = 12;
