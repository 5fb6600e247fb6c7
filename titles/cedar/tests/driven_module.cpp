// cedar_driven: CEDAR's module with a driver beside it, for whole-module
// runs that need what the pad cannot give: a quit request outside a game,
// a program mode, the lives of a game, settings a save could hold, a look at what the
// adapters wrote, and the save side's requests. The game runs as in
// build/bin/cedar; the driver is a console thread of lower priority that
// acts between frames, once per vertical blank.
//
// The driver's steps come from ms0:/DRIVE.TXT, one a line, RUN FRAME
// COMMAND [ARGUMENT...] (tests/support/module_driver.h; RUN 0: every start):
//   quit        the shell's game-reset request, as the pause menu's reset
//               and quit pages leave it
//   state       prints "state FRAME mode=M exit=E pause=P game=G" (the
//               game-state word, the exit word, the pause state, and
//               whether a game is played)
//   pages       prints "pages FRAME x=X pause=P" and a hash of each of the
//               16 video-memory pages the streamed stage graphics replace
//               (64 x 256 words from x 384, y 0 and 256)
//   volume M E  the live music and effect volume steps
//   settings    prints "settings ..." (the live volumes, the block's level
//               byte, the live option bytes and progress, both program
//               button tables, whether the live ranking's twelve pointers
//               name this run's work RAM, and ranks 1-5 of level 0 as the
//               shell's ranking table has them)
//   results     prints "results rank=R title=T" (the last game's place and
//               the result's title value)
//   check       the checkpoint offer of a stage's end (request 11)
//   sysload     the system data is loaded from its entry (request 15)
//   block       prints "block ..." (the checkpoint state's record, hex)
//   capture     captures the checkpoint state, then prints its record
//   player      prints "player ..." (the player object's fields a
//               checkpoint carries, hex, in the record's order)
//   walk        prints "walk FRAME x=X camera=C sky=S time=T lives=L
//               score=N area=R used=A,B,C,D,E triggers=H stage=S hurts=U
//               mode=M" (the hero's x, the camera's and layer C's x, the
//               stage timer, the lives, the score, the area, the pools'
//               used counts, pool H's records in use, the stage, the
//               families' strikes this life and the hero's mode)
//   families    prints "families FRAME stage=S hoppers=H special=P
//               walkers=W riders=R throwing=T shots=O flyers=F flyers7=E
//               attach=A gunners=G volley=V drifters=D strips=Z fans=N
//               throwers=K items=I" (the live objects of the enemy
//               families and of the stand-in game by kind, of pools A-E:
//               hoppers, special ones, walkers, riders, soldiers in a
//               throw or aim pose, soldiers' shots, flyers, those in the
//               stage-7 look, the flyer generators' attach flag, gunners,
//               gunners' shots, drifters, strip objects, fan projectiles,
//               fan throwers and items)
//   cheat5      cheat 5 unlocked and switched on
//   foreign     the live settings as a save of another build could leave
//               them (values out of range, the level byte 7, a changed
//               ranking whose pointers name another build's memory), then
//               the return to the menu program with the hand-over
//   snap N      writes the frame the display shows next to ms0:/SNAPN.RAW
//   screens     prints "screens ..." (the ids of the screens opened so far)
//   mode N      the program mode word := N (33 attract viewing, 34 restart
//               at the title, 35 start at the demo)
//   stage N [A] the current stage ends as a lost life does, the life
//               given back, and stage N starts after its opening, in its
//               section A (0 unless given; 3: the step stage, 1 1: the
//               catchers' stretches, 9: the boss's arena)
//   place X [Y] the hero at x X (the camera follows), and at y Y when
//               given
//   skip S A B [Y]  from now on, whenever the hero stands in stage S at
//               x A or more and short of B, he is put 120 pixels on (at y
//               Y when given), B at the most, a frame at a time so that
//               the view follows: past what his course cannot walk through
//   catchers    prints "catchers FRAME X,Y,R,S,H... drift=D lost=L" (each
//               suction catcher's place, routine word, sub-state and reach
//               state, the game record's drift word, the life-lost flag)
//   steps       prints "steps FRAME tN=C... ride=R,R,R,R,R cycle=F...
//               moving=M y=Y" (the step stage's live objects of types 55,
//               56, 57, 58, 59, 60, 54, 46, 47, 43 and 45, the ride states
//               of kinds 56, 58, 60, 54, 47, the cycle flags of emitters
//               54, 55, 46, 57, their stop flags, the end flag, the
//               bridge's moving flag and the hero's y)
//   boss        prints "boss FRAME parts=P turn=T volleys=V core=H
//               phase=F destroyed=D debris=N finished=E level=L" (the
//               type-73 boss's live objects, the hands' turn, the volley
//               objects, the core's hit points and phase, the destroyed
//               and finished flags, the debris, the cannons' shot level)
//   placed      prints "placed FRAME stage=S cue=N planks=P deco=N
//               treads=N zones=N column=N sinkers=N bridge=N
//               links=L sinking=K x=X y=Y area=A" (the live objects of
//               the stage machinery's
//               families by their routine: the cue, the planks 0-9 each
//               as - none, r resting, c counting down, f falling, l
//               leaving, the scenery, the tread
//               platforms, the push zones, the column's head and blocks,
//               the sinking platforms, the collapsing bridge's head and
//               links; the bridge's 15 links each as - none, r resting,
//               d its delay, s shaking, c crumbling, w waiting to settle,
//               x settled, o contact only; the sinking platforms 1-4 as -
//               none, r resting, s sinking, v vanishing; the hero's place
//               and the player's area; the rising floor's state (-1
//               none), its y, the live floor objects and the on-floor
//               byte; the camera's height; the moving platforms out and
//               those the hero stands on; the four stations' touched
//               flags; the scroll props out; the solid blocks, stack
//               blocks and ledges out; the lungers out and those in view;
//               the ledge, a stack block and the solid block each as -
//               none, r resting, h holding the hero, b breaking, e
//               ended)
//   lives N     the current player's lives := N
//   collapse G D  the bridge's collapse group := G with its delay D, as
//               the boss's aimed shots report their slots
//   score N     the current player's score := N (as its eight BCD digits)
//   sequence    prints "sequence FRAME screen=N state=S sub=U done=D
//               hidden=H gamma=G" (the title sequence's screen number,
//               state and sub-state words, the scene completion byte, the
//               hidden-text flag, entry 16 of the display's gamma table,
//               the sequence music's slot state: 0 while it sounds)
//   front       prints "front FRAME state=S sub=U timer=T rank=K sub2=V"
//               (the front end's state, sub-state and timer words, the new
//               ranking entry's rank index, the second sub-state word)
//   sounds      prints "sounds FRAME C..." (the sound codes written to the
//               ring since the last such step, oldest first; nothing when
//               none were)
//   at OFF M    the player's mode := M and his action asked for, OFF
//               frames after the walk's start (the first frame the hero
//               walked past his starting place); the "actions" step acts it
//   snapat OFF N  the snap step N, OFF frames after the walk's start
//   guardat A B   nothing strikes the hero from A to B frames after the
//               walk's start
//   dieafter N  once the families have struck the player N times this
//               life and the last hit is over, his life ends as a
//               striking object ends it (cedar_player_die in the player
//               hook)
//   loader      from now on prints "loader LINE" for each step the stage
//               loaders and the screens' loads tell (their reads, unpacks,
//               uploads and bank calls)
//   actions     acts the due "at" and "snapat" steps, then prints
//               "actions FRAME t=T hold=H active=A bank=B f=F g=G six=S
//               mode=M double=D,X x=X struck=K score=N pose=P shots=S"
//               (the frames since the walk's
//               start, or -1; the hold and action-active bytes, bank slot
//               2's request, the used counts of pool F, pool G and the
//               six-object pool, the hero's mode, the double's presence
//               byte and its x (0 without one), the hero's x, and the
//               objects of pools A-E hit this frame, the score, the
//               double's pose and the type-13 shots out)
//   multipart   prints "multipart FRAME heads=H leads=L turning=T arms=A
//               out=O cores=C fighting=F attacking=K chains=N" (the
//               multi-part enemies: crawler heads and their leads, leads
//               in a turn, arm controllers, hands swung out, ring cores,
//               those fighting and attacking, chain parents)
//   snapon K N  the snap step N once, at the first such step that sees a
//               visible crawler lead in a turn (K = 0), a hand swung
//               out (1), an attacking core (2), a chain strung out,
//               its tail 16 or more from its head, both 32 or more
//               inside the view's sides (3), twelve debris
//               pieces falling (4), three ring guards' shots (5), a
//               descender diving well inside the view (6), a pod in
//               view that has just launched its fans (7), the player on a
//               lift in view below the status rows (8), three troop
//               walkers in view (9), two rising hazards (10), two
//               prowlers (11), three column pieces (12), a ring's centre
//               and its six satellites (19) or two drops of the drip
//               attack (20) in view, a type-81 crawler in view with a chain
//               of 8 limbs or more fully out (21), the type-71 boss's part
//               0 in view hurt (22), a chain creature and a riser out in
//               stage 5's arena (23), or one of driven_flock.h's kinds 13-18
//   flock       prints "flock ..." (driven_flock.h: the flyers, thrower
//               pairs, creatures, gunners, type-100 blocks, riders and
//               their shots, and cedar_area_passed)
//   foes        prints "foes FRAME stage=S pods=N leapers=N fragments=N
//               containers=N drops=N swings=N guards=N nests=N
//               flyers=N loopers=N descenders=N circlers=N hazards=N
//               boxes=N zones=N blocks=N creatures=N scenery=N
//               bombers=N bombs=N debris=N guardshots=N quake=Q
//               diving=V stop=P
//               onblock=B" (the live
//               single enemies, containers and their drops of pools A-E
//               by their routine, hazard boxes and trigger zones apart;
//               the nests, type-22 flyers and debris pieces by their type;
//               the guards' shots by their script; the quake's switch;
//               the descenders diving, or in lane 3's long loop, well
//               inside the view; the play-stop byte a zone's catch sets;
//               whether the player stands on a standable block)
//   items       prints "items ..." (pool D's items, triggers and flying
//               item; driven_items.h)
//   shotmode M F  the player's mode := M and his form := F, the stage
//               timer 99
//   shots       prints "shots ..." (the player's shots out and the hit
//               effects; driven_items.h)
//   troop       prints "troop FRAME walkers=N posts=N gens=A,B live=L
//               prowlers=N drips=N risers=N lifts=N riding=R pieces=N
//               parts=N rings=N crates=N form=F ledgehops=H cpart=P
//               cpose=S" (the walker troop's walkers and
//               spawner posts, its generators' flags and live count; the
//               prowlers, the drip attack's emitters and drops, the rising
//               hazards, the lifts and whether one carries the player, the
//               column pieces, the attached parts, the rings' centres and
//               satellites and the item containers of the placement lists,
//               each by its code; the player's form byte +17; the
//               walkers in a hop at the ledge hop's speed; a type-20 'C'
//               part's pattern and its anchor's pose step, -1 without one)
//   bomber DX Y F  launches the swooping bomber as its creator would
//               (`cedar_spawn_b96`, which nothing in play calls yet): from a
//               creator record of the driver's at DX pixels into the view
//               and height Y, facing F (its +68; 0 right)
//   hero, hook, special, aura, strike  the player's steps
//               (tests/driven_player.h)
//   crawler81   prints "crawler81 FRAME crawlers=N fighting=N seen=N
//               hp=H arms=N limbs=N fragments=N" (the type-81 crawlers,
//               those in their fight and on screen, the first one's hit
//               points, its arms, limbs and burst fragments by their
//               counts)
//   crawler81at DX V  makes a type-81 crawler of variant V as the
//               placement would, DX pixels into the view on the ground
//               there
//   crawler81kill  each type-81 crawler in its fight loses its last hit
//               points
//   guardian    prints "guardian FRAME members=M core=R/S hp=H turret=R/S
//               pattern=P base=R/S x=X mount=R/S fx=E bursts=B pieces=N
//               flyer=F" (the first-stage guardian's count, its members'
//               routines and sub-states, the core's hit points, the turret's
//               pattern, the base's x; the turret's effects, the burst
//               effects and launched pieces alive; the flying items)
//   gdhit N     the first-stage guardian's fighting core loses N hit points
//               (as N of the hero's shots would take them), when it has them
//   toitem [S]  once a flying item waits on the ground in stage S (0
//               unless given), the hero put on it (once a stage)
//   ending      prints "ending FRAME stands=S air=A taken=T signal=E done=D
//               end=N platform=P" (the player's standing bit +8 bit 4,
//               his air state, whether the input hook is the hands-off
//               one, the end signal, the closing task's done byte, the
//               stage end byte, whether he rides a boss platform)
//   onplatform  the hero put 24 above the boss's left platform, to fall
//               onto it
//   arena       prints "arena FRAME phase=P targets=N launchers=N
//               chains=N risers=N sparks=N items=N" (stage 5's arena: its
//               phase, targets left, launchers, chain creatures and risers
//               out, sparks, flying items in pool D)
//   arenaat     makes stage 5's arena's five controllers at (3072, 256) as
//               its placement would
//   arenahit N  each open target of stage 5's arena with N hit points or
//               more loses N (as N of the hero's shots would take them)
//   boss71      prints "boss71 FRAME parts=N sub=S life=L items=N" (the
//               type-71 boss's parts out, part 0's sub-state or -1, the
//               boss's life, the flying items in pool D)
//   boss71hit N  the type-71 boss loses N of its life points (as N of the
//               hero's damaging shots would take them, down to 0), once
//               its part 0 has come in
//   grabber94   prints "grabber94 FRAME grabbers=N alert=N seen=N dying=N
//               held=H holding=N shots=N lives=L" (the type-94 grabbers,
//               those alert or active, on screen and dying, the hold byte,
//               the grabbers holding the player, the type-95 shots, the
//               lives)
//   grabber94kill D  D frames into a hold, the holding grabber's hit
//               points := 0 (its shot test is off while it holds)
//   end         ends the module (the chain of starts ends with it)
// Besides, each score added prints "score kind=K code=C points=P due=D"
// (the single enemy's kind as the foes line names it, or -; the score
// code; the points added; the code's points by the score table).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/kernel.h"
#include "platform/byte_order.h"
#include "platform/module.h"
#include "portlayer/ot_draw.h"
#include "portlayer/vram.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/system/handover.h"
#include "shell/system/system_data.h"
#include "tests/support/module_driver.h"
#include "titles/cedar/tests/driven_items.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/data/boss_data.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/boss71.h"
#include "titles/cedar/enemies/crawler81.h"
#include "titles/cedar/stage/layers.h"
#include "titles/cedar/enemies/grabber94.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/enemies/lungers.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/enemies/parts.h"
#include "titles/cedar/enemies/boss73.h"
#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/enemies/guardian.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/enemies/prowler.h"
#include "titles/cedar/stage/lift.h"
#include "titles/cedar/items/items.h"
#include "titles/cedar/adapters/settings.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/standins/shared.h"
#include "titles/cedar/tests/driven_player.h"
#include "titles/cedar/tests/driven_flock.h"
#include "titles/cedar/tests/driven_guardian.h"

namespace {

using moduledriver::Step;
std::vector<int32_t> g_opened;
std::string g_snap_due;


// The boss's left or right platform (pool C), or 0.
uint32_t BossPlatform(bool right) {
  const uint32_t r = cedar_routine_addr(right ? cedar_boss73_platform_r : cedar_boss73_platform_l);
  for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolC, i);
    if (rd8(o + kObjState) != 0 && rd32(o + kObjRoutine) == r) return o;
  }
  return 0;
}

void PrintEnding(int frame) {
  const uint32_t p = cedar_player_object();
  int riding = 0;
  for (bool right : {false, true})
    if (const uint32_t pl = BossPlatform(right); pl != 0 && rd8(pl + 65) == 2) riding = 1;
  std::printf("ending %d stands=%d air=%d taken=%d signal=%d done=%d end=%d platform=%d\n", frame,
              p == 0 ? 0 : int((rd8(p + kObjState) >> 4) & 1), int(rd8(cedar_wram(kWrPlayerMotion))),
              int(rd32(cedar_wram(cedar_players::kWrInputHook)) == cedar_routine_addr(cedar_players::cedar_input_hands_off)),
              int(rd8(cedar_wram(kWrEndingStart))), int(rd8(cedar_wram(kWrSceneDone))),
              int(rd8(cedar_wram(cedar_players::kWrStageEnd))), riding);
}

void PrintPages(int frame) {
  static uint16_t page[64 * 256];
  std::printf("pages %d x=%d pause=%d", frame, int(rd16(cedar_wram(kWrPlayerX))), int(cedar_pause_state));
  for (int i = 0; i < 16; ++i) {
    const VramRect r = {int16_t(384 + 64 * (i / 2)), int16_t(256 * (i & 1)), 64, 256};
    vram_store_image(&r, page);
    uint32_t h = 2166136261u;
    for (uint16_t w : page) h = (h ^ w) * 16777619u;
    std::printf(" %08x", unsigned(h));
  }
  std::printf("\n");
}

void PrintHex(const char* what, const uint8_t* p, size_t n) {
  std::printf("%s ", what);
  for (size_t i = 0; i < n; ++i) std::printf("%02x", p[i]);
  std::printf("\n");
}

// Whether every pointer of the live ranking names an entry of this run's
// work RAM.
bool PointersValid() {
  const uint8_t* r = cedar_options.ranking;
  for (size_t k = 0; k < 6; ++k) {
    const uint32_t name = pf::Le32(r + kCedarRecordNamePointers + 4 * k) - cedar_wram(kCedarRecordNameLow);
    const uint32_t score = pf::Le32(r + kCedarRecordScorePointers + 4 * k) - cedar_wram(kCedarRecordScoreLow);
    if (name % 8 != 0 || name / 8 >= 6 || score % 4 != 0 || score / 4 >= 6) return false;
  }
  return true;
}

void PrintSettings() {
  const uint8_t* o = reinterpret_cast<const uint8_t*>(&cedar_options);
  std::printf("settings music=%d effect=%d level=%d options=%d,%d,%d,%d,%d,%d,%d,%d progress=%d buttons=",
              int(cedar_options.music_volume), int(cedar_options.effect_volume), int(GetTitleGameLevel()), o[0], o[1],
              o[2], o[3], o[4], o[5], o[6], o[7], int(cedar_options.furthest_progress));
  for (int p = 0; p < 2; ++p) {
    const uint8_t* b = cedar_program_buttons(p);
    for (int i = 0; i < 8; ++i) std::printf("%d", b[i]);
    std::printf(p == 0 ? "/" : "");
  }
  std::printf(" pointers=%s ranks=", PointersValid() ? "ok" : "bad");
  uint8_t table[kRankingTableBytes];
  GetRankingTable(table);
  for (int row = 0; row < 5; ++row) {
    const uint8_t* r = table + 28 * row;
    uint32_t score = 0;
    for (int d = 0; d < 8; ++d) score = score * 10 + r[d];
    std::printf("%s%c%c%c:%u", row ? "," : "", char(pf::Le16(r + 8)), char(pf::Le16(r + 10)), char(pf::Le16(r + 12)),
                unsigned(score));
  }
  std::printf("\n");
}

void PrintBlock() {
  SingletonUse<CSaveController> sc;
  if (sc && sc->state_object && sc->state_object->state_buffer) {
    PrintHex("block", sc->state_object->state_buffer, size_t(sc->state_object->state_size));
  }
}

void PrintPlayer() {
  const uint32_t p = cedar_player_object();
  if (p == 0) {
    std::printf("player none\n");
    return;
  }
  uint8_t fields[16];
  const uint32_t at[16] = {46, 59, 56, 44, 17, 18, 19, 88, 89, 90, 91, 60, 61, 62, 63, 0};
  for (int i = 0; i < 15; ++i) fields[i] = rd8(p + at[i]);
  PrintHex("player", fields, 15);
}

// The families' strikes this life: the frames his hit bit rises, counted
// again from 0 once a life is lost.
int g_hurts = 0;
bool g_was_hit = false;

void CountHurts() {
  const uint32_t p = cedar_player_object();
  if (p == 0) return;
  const bool hit = (rd8(p + cedar_players::kPlrState) & 4) != 0;
  if (hit && !g_was_hit) ++g_hurts;
  g_was_hit = hit;
  if (rd8(cedar_wram(cedar_players::kWrLifeLost)) != 0) g_hurts = 0;
}

void PrintWalk(int frame) {
  const uint32_t p = cedar_player_object();
  if (p == 0) return;
  uint32_t score = 0;
  for (uint32_t i = 0; i < 4; ++i) score = score * 100 + (rd8(p + 88 + i) >> 4) * 10 + (rd8(p + 88 + i) & 15);
  std::printf("walk %d x=%d camera=%d sky=%d time=%d lives=%d score=%u area=%d used=", frame, int16_t(rd16(p + 2)),
              int16_t(rd16(cedar_wram(kWrCameraX + 2))), int16_t(rd16(cedar_wram(kWrLayerCX + 2))),
              int(rd16(cedar_wram(kWrStageTimer))), int(rd8(p + kPlLives)), unsigned(score), int(rd8(p + kPlArea)));
  for (int k = 0; k < 5; ++k) std::printf("%s%d", k ? "," : "", int(rd8(cedar_wram(kCedarPools[k].used_count))));
  std::printf(" triggers=%d stage=%d hurts=%d mode=%d\n", 16 - int(rd8(cedar_wram(0xb3b0))), int(rd8(p + kPlStage)),
              g_hurts, int(rd8(p + kPlMode)));
}

struct Due {
  int offset, command, arg;  // command 0 an action, 1 a snap, 2 the hero guarded until offset arg
};
std::vector<Due> g_due;
int g_walk_start = -1;

// The frames since the walk's start (the first frame the hero walked past
// his starting place, once he stood there), or -1.
bool g_at_start = false;
int WalkTime(int frame, uint32_t p) {
  const int x = int16_t(rd16(p + kObjX + 2));
  g_at_start = g_at_start || x == cedar_walk::kHeroStartX;
  if (g_walk_start < 0 && g_at_start && x > cedar_walk::kHeroStartX) g_walk_start = frame;
  return g_walk_start < 0 ? -1 : frame - g_walk_start;
}

// The strikes after which the player dies (0: none).
int g_die_after = 0;
// The stretches the hero is put past: from, to, y (0: his own).
struct Skip {
  int stage, from, to, y;
};
std::vector<Skip> g_skips;

// Where the ground climbs, a hero put at height y has the view come with
// him at once, its cells taken in (its top bounds his rise, and his
// contact reads them before the frame's own refresh).
void ViewAt(int y) {
  wr16(cedar_wram(kWrCameraY + 2), uint32_t(y - cedar_walk::kGroundWorldY));
  cedar_layer_refresh(0);
}

// Each frame: guarded, nothing of the families strikes the player. His
// death after the strikes due.
void Guard(int frame) {
  const uint32_t p = cedar_player_object();
  if (p == 0 || rd8(cedar_wram(kWrInGame)) == 0) return;
  const uint32_t hook = cedar_wram(cedar_players::kWrPlayerHook);
  if (g_die_after > 0 && g_hurts >= g_die_after && rd32(hook) == cedar_routine_addr(cedar_players::cedar_player_control)) {
    wr32(hook, cedar_routine_addr(cedar_players::cedar_player_die));
    g_die_after = 0;
  }
  for (const Skip& k : g_skips) {
    const int x = int16_t(rd16(p + kObjX + 2));
    if (rd8(p + kPlStage) != k.stage || x < k.from || x >= k.to) continue;
    wr16(p + kObjX + 2, uint32_t(std::min(x + 120, k.to)));
    if (k.y != 0) wr16(p + kObjY + 2, uint32_t(k.y));
    if (k.y != 0 && k.stage == cedar_walk::kHighStage) ViewAt(k.y);
  }
  const int t = WalkTime(frame, p);
  bool guarded = false;
  for (const Due& d : g_due) guarded = guarded || (d.command == 2 && t >= d.offset && t < d.arg);
  cedar_standin::strike_guard = guarded;
}

void Actions(int frame) {
  const uint32_t p = cedar_player_object();
  if (p == 0 || rd8(cedar_wram(kWrInGame)) == 0) return;
  const int x = int16_t(rd16(p + kObjX + 2));
  const int t = WalkTime(frame, p);
  for (const Due& d : g_due) {
    if (d.offset != t || d.command == 2) continue;
    if (d.command == 0) {
      wr8(p + kPlMode, uint32_t(d.arg));
      wr8(cedar_wram(0x961), 1);
    } else {
      g_snap_due = "ms0:/SNAP" + std::to_string(d.arg) + ".RAW";
    }
  }
  int struck = 0;
  for (int k = 0; k < 5; ++k) {
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      if ((rd8(o + kObjState) & kObjActive) && ((rd8(o + kObjCollide) & 0x10) || (rd8(o + kObjFlags) & 8))) ++struck;
    }
  }
  int double_x = 0;
  for (int i = 0; i < kCedarPools[kPoolG].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolG, i);
    if ((rd8(o + kObjState) & kObjActive) && rd8(o + kObjType) == 12) double_x = int16_t(rd16(o + kObjX + 2));
  }
  uint32_t score = 0;
  for (uint32_t i = 0; i < 4; ++i) score = score * 100 + (rd8(p + 88 + i) >> 4) * 10 + (rd8(p + 88 + i) & 15);
  std::printf("actions %d t=%d hold=%d active=%d bank=%d f=%d g=%d six=%d mode=%d double=%d,%d x=%d struck=%d score=%u "
              "pose=%d shots=%d\n",
              frame, t,
              int(rd8(cedar_wram(0x931))), int(rd8(cedar_wram(0x962))), int(cedar_gfx_bank2_request),
              int(rd8(cedar_wram(kCedarPools[kPoolF].used_count))), int(rd8(cedar_wram(kCedarPools[kPoolG].used_count))),
              int(rd8(cedar_wram(kCedarPools[kPool96].used_count))), int(rd8(p + kPlMode)),
              int(rd8(cedar_wram(0xd262))), double_x, x, struck, unsigned(score), int(rd8(cedar_wram(0x958))),
              int(rd8(cedar_wram(0x99e))));
}

void PrintPlaced(int frame) {
  const uint32_t p = cedar_player_object();
  if (p == 0) return;
  int cue = 0, deco = 0, treads = 0, zones = 0, column = 0, sinkers = 0, bridge = 0, floor_state = -1, floor_y = 0,
      platforms = 0, riding = 0, props = 0, solids = 0, stacks = 0, ledges = 0, lungers = 0, lungers_seen = 0;
  char planks[11] = "----------", links[16] = "---------------", sinking[5] = "----", met[4] = "---";
  const auto is = [](uint32_t o, CedarRoutine r) { return rd32(o + kObjRoutine) == cedar_routine_addr(r); };
  for (int k = 0; k < 5; ++k) {
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      // The tread platforms run by their type byte from their placement on.
      treads += k == kPoolD && rd8(o + kObjState) != 0 && rd8(o + kObjOwnRoutine) != 0 && rd8(o + kObjType) == 4;
      if (!(rd8(o + kObjState) & kObjActive)) continue;
      cue += is(o, cedar_obj_cue_run);
      if (is(o, cedar_plank_run) && rd8(o + kObjVariant) < 10) {
        planks[rd8(o + kObjVariant)] = rd8(o + 64) >= 4 ? 'l' : rd8(o + 65) >= 4 ? 'f' : rd8(o + 65) >= 2 ? 'c' : 'r';
      }
      deco += is(o, cedar_obj_deco_run) || is(o, cedar_obj_anim_deco_run);
      zones += is(o, cedar_push_zone);
      column += is(o, cedar_column_run);
      if (is(o, cedar_floor_run)) floor_state = rd8(o + 64), floor_y = int16_t(rd16(o + kObjY + 2));
      props += is(o, cedar_scroll_prop);
      solids += is(o, cedar_obj_solid_run);
      stacks += is(o, cedar_obj_stack_run);
      ledges += is(o, cedar_obj_ledge_run);
      // How the ledge, a stack block and the solid block meet the hero.
      if (is(o, cedar_obj_ledge_run)) met[0] = rd8(o + 64) >= 4 ? 'e' : rd8(o + 65) == 2 ? 'h' : 'r';
      if (is(o, cedar_obj_stack_run)) met[1] = rd8(o + 64) == 4 ? 'b' : rd8(o + 64) >= 6 ? 'e' : rd8(o + 66) == 2 ? 'h' : 'r';
      if (is(o, cedar_obj_solid_run)) met[2] = rd8(o + 64) >= 4 ? 'e' : 'r';
      if (is(o, cedar_obj_lunger_run)) {
        ++lungers;
        lungers_seen += rd8(o + kObjVisible) != 0;
      }
      if (is(o, cedar_platform)) {
        ++platforms;
        // Its player step's sub-state 2: he stands on it.
        riding += rd8(o + 65) == 2;
      }
      if (is(o, cedar_obj_sinker_run)) {
        ++sinkers;
        const uint8_t n = rd8(o + kObjVariant);
        if (n >= 1 && n <= 4) sinking[n - 1] = rd8(o + kObjStep) >= 4 ? 'v' : rd8(o + kObjStep + 1) >= 4 ? 's' : 'r';
      }
      if (is(o, cedar_obj_bridge_run)) {
        ++bridge;
        // The head's slots from +68 hold its links' addresses.
        for (int l = 0; l < 15; ++l) {
          const uint32_t link = rd32(o + 68 + 4 * uint32_t(l));
          if (link != 0 && rd8(link + kObjStep) >= 2) links[l] = "rdscwxo"[std::min(rd8(link + kObjStep + 1) / 2, 6)];
        }
      }
    }
  }
  std::printf("placed %d stage=%d cue=%d planks=%s deco=%d treads=%d zones=%d column=%d sinkers=%d bridge=%d "
              "links=%s sinking=%s x=%d y=%d area=%d floor=%d,%d,%d,%d camera=%d platforms=%d,%d touched=%d%d%d%d props=%d blocks=%d,%d,%d "
              "lungers=%d,%d met=%s\n",
              frame, int(rd8(p + kPlStage)), cue, planks, deco, treads, zones, column, sinkers, bridge, links, sinking,
              int(int16_t(rd16(p + kObjX + 2))), int(int16_t(rd16(p + kObjY + 2))), int(rd8(p + kPlArea)), floor_state,
              floor_y, int(rd8(cedar_wram(cedar_placed::kWrFloorCount))), int(rd8(cedar_wram(cedar_placed::kWrPlayerOnFloor))),
              int(int16_t(rd16(cedar_wram(kWrCameraY + 2)))), platforms, riding,
              int(rd8(cedar_wram(cedar_placed::kWrTouched))), int(rd8(cedar_wram(cedar_placed::kWrTouched + 1))),
              int(rd8(cedar_wram(cedar_placed::kWrTouched + 2))), int(rd8(cedar_wram(cedar_placed::kWrTouched + 3))), props,
              solids, stacks, ledges, lungers, lungers_seen, met);
}

void PrintFamilies(int frame) {
  const uint32_t p = cedar_player_object();
  if (p == 0) return;
  int hoppers = 0, special = 0, walkers = 0, riders = 0, throwing = 0, shots = 0, flyers = 0, flyers7 = 0, gunners = 0,
      volley = 0, drifters = 0, strips = 0, fans = 0, throwers = 0, items = 0;
  for (int k = 0; k < 5; ++k) {
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      if (!(rd8(o + kObjState) & kObjActive)) continue;
      const uint8_t type = rd8(o + kObjType), pattern = rd8(o + kObjFrame);
      const bool soldier = rd32(o + kObjRoutine) == cedar_routine_addr(cedar_hopper_gen_start);
      if (soldier && type == kCedarHopperType) {
        ++hoppers;
        special += rd8(o + kSolSpecial) != 0;
      }
      if (soldier && type == kCedarWalkerType) {
        ++walkers;
        riders += rd8(o + kSolRider) != 0;
      }
      if (soldier && type != kCedarSoldierShotType) throwing += pattern >= 15 && pattern <= 29;
      shots += soldier && type == kCedarSoldierShotType;
      if (type == kCedarFlyerType && rd32(o + kObjRoutine) == cedar_routine_addr(cedar_flyer38_run)) {
        ++flyers;
        flyers7 += pattern == 2 || pattern == 3;
      }
      gunners += type == kCedarGunnerType && rd32(o + kObjRoutine) == cedar_routine_addr(cedar_gunner61_run);
      volley += type == kCedarGunnerShotType;
      drifters += type == kCedarDrifterType;
      strips += type == kCedarStripType;
      fans += type == kCedarFanType && rd32(o + kObjRoutine) == cedar_routine_addr(cedar_fan15);
      throwers += rd32(o + kObjFrames) == Addr(cedar_frames_thrower);
      items += rd32(o + kObjFrames) == Addr(cedar_frames_item);
    }
  }
  std::printf("families %d stage=%d hoppers=%d special=%d walkers=%d riders=%d throwing=%d shots=%d flyers=%d flyers7=%d "
              "attach=%d gunners=%d volley=%d drifters=%d strips=%d fans=%d throwers=%d items=%d\n",
              frame, int(rd8(p + kPlStage)), hoppers, special, walkers, riders, throwing, shots, flyers, flyers7,
              int(rd8(cedar_wram(kWrFlyerAttach))), gunners, volley, drifters, strips, fans, throwers, items);
}

// The codes written to the sound ring since the last look (the first
// look only takes the place): the ring keeps each entry until the writer
// comes round again, and a driver looking once a frame misses none.
void PrintSounds(int frame) {
  static int32_t seen = -1;
  const int32_t write = int32_t(rd16(cedar_wram(kWrRingWrite)));
  if (seen < 0) seen = write;
  if (seen == write) return;
  std::printf("sounds %d", frame);
  for (; seen != write; seen = seen + 2 >= 32 ? 0 : seen + 2) std::printf(" %d", int(rd16(cedar_wram(kWrRing) + uint32_t(seen))));
  std::printf("\n");
}

// What a save of another build could hold: the program's settings out of
// range, the level byte past the three records, and a ranking the player
// changed, its pointers in another memory.
void Foreign() {
  const uint8_t options[8] = {2, 200, 0, 5, 0xff, 64, 1, 7};
  std::memcpy(&cedar_options, options, sizeof options);
  cedar_options.furthest_progress = 42;
  cedar_options.music_volume = 12;
  cedar_options.effect_volume = -3;
  uint8_t* r = cedar_options.ranking;
  std::memcpy(r, kCedarDefaultRecord.data(), kCedarRecordBytes);
  std::memcpy(r + 8 * 2, "NEW     ", 8);
  const uint8_t score[4] = {0x00, 0x04, 0x00, 0x00};
  std::memcpy(r + kCedarRecordScores + 4 * 2, score, 4);
  const int order[6] = {2, 0, 1, 3, 4, 5};
  for (size_t k = 0; k < 6; ++k) {
    pf::PutLe32(r + kCedarRecordNamePointers + 4 * k, 0x09120000u + kCedarRecordNameLow + 8 * uint32_t(order[k]));
    pf::PutLe32(r + kCedarRecordScorePointers + 4 * k, 0x09120000u + kCedarRecordScoreLow + 4 * uint32_t(order[k]));
  }
  SetTitleGameLevel(7);
  uint8_t* block = reinterpret_cast<uint8_t*>(GetTitleSettingsBlock());
  block[kCedarProgramButtons] = 7;
  block[kCedarProgramButtons + 9] = 4;
  std::fflush(stdout);
  RelaunchMenuProgram();
}

// The single enemies, containers and drops of pools A-E by the routine at
// +52: each kind by the routines its objects hold while they live.
struct FoeKind {
  const char* name;
  std::vector<CedarRoutine> routines;
  int type = -1;  // without routines: by this type byte
};
const std::vector<FoeKind>& FoeKinds() {
  static const std::vector<FoeKind> kinds = {
      {"pods", {cedar_pod_start, cedar_pod_step}},
      {"leapers", {cedar_leaper_start, cedar_leaper_run, cedar_leaper_landed}},
      {"fragments", {cedar_fragment_run}},
      {"containers", {cedar_container_setup_a, cedar_container_setup_b, cedar_container_group, cedar_container_run}},
      {"drops", {cedar_item_run_group, cedar_item_land}},
      {"swings", {cedar_swing_setup, cedar_swing_group, cedar_swing_pose, cedar_swing_cycle, cedar_swing_hit}},
      {"guards", {cedar_ring_guard_setup, cedar_ring_guard_run, cedar_ring_guard_hit}},
      // The nests' and the flyers' routine at +52 is the event runner: by
      // their types.
      {"nests", {}, cedar_foes::kNestType},
      {"flyers", {}, cedar_foes::kFlyerType},
      {"loopers", {cedar_looper_run}},
      {"descenders", {cedar_descender_init, cedar_descender_run}},
      {"circlers", {cedar_circler_start, cedar_circler_run}},
      {"hazards", {cedar_hazard52_start, cedar_hazard52_step}},
      {"boxes", {cedar_hazard_setup, cedar_hazard_run}},
      {"zones", {cedar_zone_setup, cedar_zone_run}},
      {"blocks", {cedar_stand_block_start, cedar_stand_block_setup, cedar_stand_block_run}},
      {"creatures", {cedar_drop_creature, cedar_drop_creature_setup, cedar_drop_creature_run, cedar_drop_creature_hit}},
      {"scenery", {cedar_scenery_setup, cedar_scenery}},
      {"bombers", {cedar_obj_b96_run}},
      {"bombs", {cedar_obj_a97_run}},
  };
  return kinds;
}
// Whether an object holding `routine` at +52 is of `kind`.
bool IsKind(const FoeKind& kind, uint32_t object, uint32_t routine) {
  if (kind.routines.empty()) return rd8(object + kObjType) == kind.type;
  for (CedarRoutine r : kind.routines)
    if (routine == cedar_routine_addr(r)) return true;
  return false;
}
// The debris fall's pieces (type 14 by their code, the lanterns being of
// type 14 too) and the ring guards' shots (by their script), live.
struct Falling {
  int debris = 0, guard_shots = 0;
};
Falling CountFalling() {
  Falling f;
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      if (rd8(o + kObjState) == 0) continue;
      f.debris += rd8(o + kObjType) == 14 && rd32(o + kObjRoutine) == cedar_routine_addr(cedar_t14_run);
      f.guard_shots += rd32(o + kObjScript) == Addr(cedar_foes::cedar_guard_shot_script);
    }
  return f;
}
// The descenders in their flight at the player (the dive, or lane 3's
// long loop) well inside the view: 32 or more from its sides, at most 160
// above its bottom (below the status rows).
int DescendersDiving() {
  const int cx = int16_t(rd16(cedar_wram(kWrCameraX + 2))), cy = int16_t(rd16(cedar_wram(kWrCameraY + 2)));
  int n = 0;
  for (int i = 0; i < kCedarPools[kPoolA].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    if (!(rd8(o + kObjState) & kObjActive) || rd32(o + kObjRoutine) != cedar_routine_addr(cedar_descender_run) ||
        rd8(o + 64) != 2 || (rd8(o + 65) != 6 && rd8(o + 65) != 8))
      continue;
    const int vx = int16_t(rd16(o + kObjX + 2)) - cx, vy = int16_t(rd16(o + kObjY + 2)) - cy;
    n += vx >= 32 && vx < 448 && vy >= 0 && vy <= 160;
  }
  return n;
}
// Whether a pod in view has just launched its fans (its launch's step 6,
// the fans it took counted at +80).
bool PodLaunched() {
  for (int i = 0; i < kCedarPools[kPoolA].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    if ((rd8(o + kObjState) & kObjActive) && rd32(o + kObjRoutine) == cedar_routine_addr(cedar_pod_step) &&
        rd8(o + kObjVisible) != 0 && rd8(o + 64) == 2 && rd8(o + 65) == 2 && rd8(o + 66) == 6 && rd8(o + 80) != 0)
      return true;
  }
  return false;
}
// Whether the player stands on a standable block (its +68).
int OnBlock() {
  for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolC, i);
    if ((rd8(o + kObjState) & kObjActive) && rd32(o + kObjRoutine) == cedar_routine_addr(cedar_stand_block_run) &&
        rd8(o + 68) != 0)
      return 1;
  }
  return 0;
}
void PrintFoes(int frame) {
  const std::vector<FoeKind>& kinds = FoeKinds();
  std::vector<int> n(kinds.size());
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      if (rd8(o + kObjState) == 0) continue;
      // A record still waiting for its set-up holds its last user's routine.
      const uint32_t r = rd8(o + kObjState) == kObjSetupPending ? 0 : rd32(o + kObjRoutine);
      for (size_t j = 0; j < kinds.size(); ++j) n[j] += IsKind(kinds[j], o, r);
    }
  std::printf("foes %d stage=%d", frame, int(rd8(cedar_wram(kWrStage))));
  for (size_t j = 0; j < kinds.size(); ++j) std::printf(" %s=%d", kinds[j].name, n[j]);
  const Falling f = CountFalling();
  std::printf(" debris=%d guardshots=%d quake=%d diving=%d stop=%d onblock=%d\n", f.debris, f.guard_shots,
              int(rd8(cedar_wram(cedar_foes::kWrQuakeOn))), DescendersDiving(),
              int(rd8(cedar_wram(cedar_stage::kWrPlayStop))), OnBlock());
}

// The families of the troop's line by their code.
struct Troop {
  int walkers = 0, posts = 0, prowlers = 0, drips = 0, risers = 0, lifts = 0, riding = 0, pieces = 0, parts = 0,
      rings = 0, crates = 0, seen = 0, risers_seen = 0, prowlers_seen = 0, pieces_seen = 0, rings_seen = 0,
      drips_seen = 0, ledge_hops = 0, c_part = -1, c_anchor = -1;
};
Troop CountTroop() {
  Troop t;
  const auto is = [](uint32_t r, CedarRoutine f) { return r == cedar_routine_addr(f); };
  EachObjectInPlay([&](uint32_t o, int, uint32_t r) {
    if (is(r, cedar_walker_run)) {
      const bool post = rd32(o + kWalkerSteps) == Addr(&cedar_walker_step_table[kWalkerPostSteps]);
      const bool walker = !post && rd8(o + kObjType) == kWalkerType && rd8(o + kObjHits) != 0;
      t.posts += post;
      t.walkers += walker;
      t.seen += walker && rd8(o + kObjVisible) != 0;
      // In a hop at the ledge hop's x speed (the wall hop's is 486).
      const int16_t vx = int16_t(rd16(o + kObjSpeedX));
      t.ledge_hops += walker && rd8(o + kWalkerHop) != 0 && (vx == 512 || vx == -512);
    }
    const bool visible = rd8(o + kObjVisible) != 0;
    t.prowlers += is(r, cedar_t18_init);
    t.prowlers_seen += is(r, cedar_t18_init) && visible;
    t.risers_seen += is(r, cedar_hopper_rest) && visible;
    t.pieces_seen += is(r, cedar_spawn_pair_b_keep) && visible;
    t.drips += is(r, cedar_t50_emitter_run) || is(r, cedar_t50_drop_run);
    t.drips_seen += is(r, cedar_t50_drop_run) && visible;
    t.risers += is(r, cedar_hopper_rest);
    if (is(r, cedar_t21_run)) {
      ++t.lifts;
      const uint32_t p = cedar_player_object();
      // On top, not yet at its lower edge.
      t.riding |= rd8(o + cedar_lift::kRiding) != 0 && rd8(o + kObjVisible) != 0 && p != 0 &&
                  int16_t(rd16(p + 6)) > int16_t(rd16(o + 6));
    }
    t.pieces += is(r, cedar_spawn_pair_b_keep);
    t.parts += is(r, cedar_part20_c_start);
    // A type-20 'C' part that has its anchor: its pattern, the anchor's
    // pose step.
    if (is(r, cedar_part20_c_start) && rd8(o + kObjKind) == 'C' && rd8(o + kObjType) == 20 && t.c_part < 0) {
      t.c_part = rd8(o + kObjFrame);
      t.c_anchor = rd8(rd32(o + 68) + 69);
    }
    t.rings += is(r, cedar_spawn_e_setup) || is(r, cedar_ring31_spawn_satellites);
    t.rings_seen += (is(r, cedar_spawn_e_setup) || is(r, cedar_ring31_spawn_satellites)) && visible;
    t.crates += is(r, cedar_container28_start);
  });
  return t;
}
// The player's feet below the status rows (less than 190 above the view's
// bottom).
bool RiderLow() {
  const uint32_t p = cedar_player_object();
  return p != 0 && int16_t(rd16(p + 6)) - int16_t(rd16(cedar_wram(kWrCameraY + 2))) < 190;
}
void PrintTroop(int frame) {
  const Troop t = CountTroop();
  const uint32_t p = cedar_player_object();
  std::printf("troop %d walkers=%d posts=%d gens=%d,%d live=%d prowlers=%d drips=%d risers=%d lifts=%d riding=%d "
              "pieces=%d parts=%d rings=%d crates=%d form=%d ledgehops=%d cpart=%d cpose=%d\n",
              frame, t.walkers, t.posts, int(rd8(cedar_wram(kWrWalkerGenAOn))), int(rd8(cedar_wram(kWrWalkerGenBOn))),
              int(int8_t(rd8(cedar_wram(kWrWalkerLive)))), t.prowlers, t.drips, t.risers, t.lifts, t.riding, t.pieces,
              t.parts, t.rings, t.crates, p != 0 ? int(rd8(p + cedar_players::kPlrForm)) : -1, t.ledge_hops, t.c_part, t.c_anchor);
}

// The multi-part enemies of pool A by the routine at +52.
struct MultiPart {
  int heads = 0, leads = 0, turning = 0, arms = 0, out = 0, cores = 0, fighting = 0, attacking = 0, chains = 0;
  bool chain_running = false;
};
MultiPart CountMultiPart() {
  MultiPart m;
  for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolA, k);
    const uint32_t r = rd32(o + kObjRoutine);
    const bool seen = rd8(o + kObjVisible) != 0;
    if (rd8(o + kObjState) != 0 && r == cedar_routine_addr(cedar_crawler_step)) ++m.heads;
    if (rd8(o + kObjState) != 0 && r == cedar_routine_addr(cedar_arm_ctrl_step)) ++m.arms;
    if (rd8(o + kObjState) != 0 && r == cedar_routine_addr(cedar_chain8_run)) {
      ++m.chains;
      // Strung out: its tail 16 or more from its head, both well inside the
    // view (32 or more from its sides).
      const uint32_t head = rd32(o + 80), tail = rd32(o + 108);
      const auto inside = [](uint32_t part) {
        const int vx = int16_t(rd16(part + 2)) - int16_t(rd16(cedar_wram(kWrCameraX + 2)));
        return vx >= 32 && vx < 448;
      };
      m.chain_running |= rd8(o + 64) == 2 && std::abs(int16_t(rd16(head + 2)) - int16_t(rd16(tail + 2))) >= 16 &&
                         inside(head) && inside(tail);
    }
    if (rd8(o + kObjState) != 0 && r == cedar_routine_addr(cedar_ring_core_run)) {
      ++m.cores;
      m.fighting += rd8(o + 64) == 2 && rd8(o + 65) >= 2;
      m.attacking += rd8(o + 64) == 2 && rd8(o + 119) != 0 && seen;
    }
    if (rd8(o + kObjState) != 0 || rd8(o + kObjType) == 0) continue;
    if (r == cedar_routine_addr(cedar_seg_lead_step) && rd8(o + 64) == 2) {
      ++m.leads;
      const uint8_t phase = rd8(o + 65);
      m.turning += seen && (phase == 2 || phase == 6 || phase == 10) && rd8(o + 67) >= 2;
    }
    if (r == cedar_routine_addr(cedar_arm_hand_step)) m.out += seen && rd8(o + 64) == 2 && rd8(o + 65) == 6;
  }
  return m;
}
std::vector<int> g_snapped;

// The bomber launched from a creator record of ours at view x dx, height
// y, facing `facing`; the registers the frame left kept.
void Bomber(int dx, int y, int facing) {
  alignas(4) static uint8_t creator[kCedarObjectBytes];
  const uint32_t c = Addr(creator);
  wr16(c + kObjX, 0);
  wr16(c + kObjX + 2, uint32_t(int16_t(rd16(cedar_wram(kWrCameraX + 2))) + dx));
  wr16(c + kObjY, 0);
  wr16(c + kObjY + 2, uint32_t(y));
  wr8(c + 68, uint32_t(facing));
  const CedarCpuState saved = cedar_cpu;
  cedar_cpu.a1 = c;
  cedar_spawn_b96();
  std::printf("bomber launched=%d\n", int((cedar_cpu.d0 & 0xffff) != 0));
  cedar_cpu = saved;
}

// The type-71 boss's parts, part 0's sub-state, the life, the flying items.
void PrintBoss71(int frame) {
  int parts = 0, sub = -1, items = 0;
  for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolA, k);
    if (rd8(o + kObjState) == 0) continue;
    const uint32_t r = rd32(o + kObjRoutine);
    if (r == cedar_routine_addr(cedar_t71_part0)) sub = rd8(o + kObjStep) == cedar_t71::kLive ? rd8(o + kObjStep + 1) : -1;
    parts += r == cedar_routine_addr(cedar_t71_part0) || r == cedar_routine_addr(cedar_t71_part);
  }
  for (int k = 0; k < kCedarPools[kPoolD].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolD, k);
    items += rd8(o + kObjState) != 0 && rd8(o + kObjType) == 3;
  }
  std::printf("boss71 %d parts=%d sub=%d life=%d items=%d\n", frame, parts, sub, int(rd8(cedar_wram(cedar_t71::kWrLife))),
              items);
}
// The type-71 boss's life down by n once its part 0 has come in (its
// appearance over).
void HitBoss71(uint32_t n) {
  for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolA, k);
    if (rd8(o + kObjState) == 0 || rd32(o + kObjRoutine) != cedar_routine_addr(cedar_t71_part0)) continue;
    if (rd8(o + kObjStep) != cedar_t71::kLive || rd8(o + kObjStep + 1) == cedar_t71::kAppear) return;
    const uint32_t life = rd8(cedar_wram(cedar_t71::kWrLife));
    wr8(cedar_wram(cedar_t71::kWrLife), life > n ? life - n : 0);
    return;
  }
}
// Stage 5's arena: its phase, targets, launchers, chains, risers, sparks
// and the flying items.
void PrintArena(int frame) {
  int items = 0;
  for (int k = 0; k < kCedarPools[kPoolD].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolD, k);
    items += rd8(o + kObjState) != 0 && rd8(o + kObjType) == 3;
  }
  const auto count = [](uint8_t type) { return int(rd8(cedar_type_count(type))); };
  std::printf("arena %d phase=%d targets=%d launchers=%d chains=%d risers=%d sparks=%d items=%d\n", frame,
              int(rd8(cedar_wram(kWrArenaPhase))), int(rd8(cedar_wram(kWrArenaTargets))), count(88), count(93) / 11,
              count(87), count(91), items);
}
// The arena's five controllers at (3072, 256), each in its pool, its start
// routine run; the registers the frame left kept.
void MakeArena() {
  const CedarCpuState saved = cedar_cpu;
  const struct {
    CedarRoutine alloc, start;
  } kControllers[] = {{cedar_obj_alloc_a, cedar_arena_master_setup}, {cedar_obj_alloc_a, cedar_riser_master_setup},
                      {cedar_obj_alloc_a, cedar_chain_master_setup}, {cedar_obj_alloc_e, cedar_arch_setup},
                      {cedar_obj_alloc_a, cedar_bridge_setup}};
  int made = 0;
  for (const auto& k : kControllers) {
    k.alloc();
    if ((cedar_cpu.d0 & 0xffff) == 0) continue;
    const uint32_t o = cedar_cpu.a0;
    wr16(o + kObjX + 2, 3072);
    wr16(o + kObjY + 2, 256);
    wr8(o + kObjSize, 4);
    wr8(o + kObjState, kObjSetupPending);
    cedar_cpu.a1 = o;
    k.start();
    ++made;
  }
  std::printf("arenaat made=%d\n", made);
  cedar_cpu = saved;
}
// Part 0 in view playing its hurt script, all seven parts out.
bool Boss71Hurt() {
  int parts = 0;
  bool hurt = false;
  for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolA, k);
    if (rd8(o + kObjState) == 0) continue;
    const uint32_t r = rd32(o + kObjRoutine);
    parts += r == cedar_routine_addr(cedar_t71_part0) || r == cedar_routine_addr(cedar_t71_part);
    hurt |= r == cedar_routine_addr(cedar_t71_part0) && rd8(o + kObjVisible) != 0 && rd8(o + kObjFrame) == 3;
  }
  return hurt && parts == cedar_t71::kParts;
}
// The type-81 crawlers, their arms, limbs and fragments.
void PrintCrawlers(int frame) {
  int crawlers = 0, fighting = 0, seen = 0, hp = -1;
  for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolA, k);
    if (rd8(o + kObjState) == 0 || rd32(o + kObjRoutine) != cedar_routine_addr(cedar_t81_run)) continue;
    ++crawlers;
    fighting += rd8(o + kObjStep) == 2;
    seen += rd8(o + kObjVisible) != 0;
    if (hp < 0) hp = rd8(o + kObjHits);
  }
  std::printf("crawler81 %d crawlers=%d fighting=%d seen=%d hp=%d arms=%d limbs=%d fragments=%d\n", frame, crawlers,
              fighting, seen, hp, int(rd8(cedar_type_count(86))), int(rd8(cedar_type_count(85))),
              int(rd8(cedar_type_count(84))));
}
// The type-94 grabbers and their shots; a holding grabber's hit points
// gone once it has held g_grab_kill frames (-1: never).
int g_grab_kill = -1, g_held_for = 0;
void PrintGrabbers(int frame) {
  int grabbers = 0, alert = 0, seen = 0, dying = 0, holding = 0;
  for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolA, k);
    if (rd8(o + kObjState) == 0 || rd32(o + kObjRoutine) != cedar_routine_addr(cedar_t94_run)) continue;
    ++grabbers;
    alert += rd8(o + kT94Mode) != 0;
    seen += rd8(o + kObjVisible) != 0;
    dying += rd8(o + kObjStep) == 4;
    const bool holds = rd8(o + kT94Holding) != 0 && rd8(o + kObjStep) == 2;
    holding += holds;
    if (!holds || g_grab_kill < 0) continue;
    if (++g_held_for >= g_grab_kill) {
      wr8(o + kObjHits, 0);
      g_grab_kill = -1;
    }
  }
  const uint32_t p = cedar_player_object();
  std::printf("grabber94 %d grabbers=%d alert=%d seen=%d dying=%d held=%d holding=%d shots=%d lives=%d\n", frame,
              grabbers, alert, seen, dying, int(rd8(cedar_wram(kWrPlayerHeld))), holding, int(rd8(cedar_type_count(95))),
              p == 0 ? -1 : int(rd8(p + kPlLives)));
}
// A type-81 crawler in view with 8 limbs or more out, each at its pose.
bool CrawlerLashing() {
  bool seen = false;
  int out = 0;
  for (int p = kPoolA; p <= kPoolB; ++p)
    for (int k = 0; k < kCedarPools[p].count; ++k) {
      const uint32_t o = cedar_pool_object(p, k);
      if (rd8(o + kObjState) == 0) continue;
      const uint32_t r = rd32(o + kObjRoutine);
      seen |= r == cedar_routine_addr(cedar_t81_run) && rd8(o + kObjVisible) != 0;
      out += (r == cedar_routine_addr(cedar_t85_limb1_run) || r == cedar_routine_addr(cedar_t85_limb2_run)) &&
             rd8(o + kObjStep) == 2 && rd8(o + kObjStep + 1) == 4;
    }
  return seen && out >= 8;
}
// Each type-81 crawler in its fight loses its last hit points (it dies
// that frame), as the hero's shots would end it.
void KillCrawlers() {
  for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolA, k);
    if (rd8(o + kObjState) != 0 && rd32(o + kObjRoutine) == cedar_routine_addr(cedar_t81_run) && rd8(o + kObjStep) == 2)
      wr8(o + kObjHits, 0);
  }
}
// A type-81 crawler of `variant` placed dx into the view on the ground there
// ground, its start routine run; the registers the frame left kept.
void MakeCrawler(int dx, int variant) {
  const CedarCpuState saved = cedar_cpu;
  cedar_obj_alloc_a();
  const bool made = (cedar_cpu.d0 & 0xffff) != 0;
  if (made) {
    const uint32_t o = cedar_cpu.a0;
    wr16(o + kObjX + 2, uint32_t(int16_t(rd16(cedar_wram(kWrCameraX + 2))) + dx));
    const int x = int16_t(rd16(o + kObjX + 2));
    const int ground = rd8(cedar_player() + kPlStage) == cedar_walk::kHighStage ? cedar_walk::HighGround(x)
                                                                                : cedar_walk::kGroundWorldY;
    wr16(o + kObjY + 2, uint32_t(ground + 16));
    wr8(o + kObjVariant, uint32_t(variant));
    wr8(o + kObjSize, 15);
    wr8(o + kObjState, kObjSetupPending);
    cedar_cpu.a1 = o;
    cedar_t81_init();
  }
  std::printf("crawler81at made=%d\n", int(made));
  cedar_cpu = saved;
}

void Run(const Step& s, int frame) {
  if (cedartest::PlayerDriverStep(s, frame)) {
    std::fflush(stdout);
    return;
  }
  if (s.command == "quit") {
    GameResetRequest = 1;
  } else if (s.command == "state") {
    std::printf("state %d mode=%d exit=%d pause=%d game=%d\n", frame, int(cedar_program_mode), int(cedar_scheduler_state),
                int(cedar_pause_state), int(rd8(cedar_wram(kWrInGame))));
  } else if (s.command == "pages") {
    PrintPages(frame);
  } else if (s.command == "volume") {
    cedar_options.music_volume = int8_t(s.args[0]);
    cedar_options.effect_volume = int8_t(s.args[1]);
  } else if (s.command == "settings") {
    PrintSettings();
  } else if (s.command == "results") {
    SingletonUse<CPlayStats> ps;
    std::printf("results rank=%d title=%d\n", int(ps->rank), int(ps->resultBonus[0]));
  } else if (s.command == "check") {
    PostScreenRequest11();
  } else if (s.command == "sysload") {
    PostScreenRequest(15);
  } else if (s.command == "block") {
    PrintBlock();
  } else if (s.command == "capture") {
    CaptureCheckpointState();
    PrintBlock();
  } else if (s.command == "player") {
    PrintPlayer();
  } else if (s.command == "walk") {
    PrintWalk(frame);
  } else if (s.command == "placed") {
    PrintPlaced(frame);
  } else if (s.command == "families") {
    PrintFamilies(frame);
  } else if (s.command == "foes") {
    PrintFoes(frame);
  } else if (s.command == "troop") {
    PrintTroop(frame);
  } else if (s.command == "flock") {
    PrintFlock(frame);
  } else if (s.command == "items") {
    cedar_driven_print_items(frame);
  } else if (s.command == "shotmode") {
    cedar_driven_shot_mode(int(s.args[0]), int(s.args[1]));
  } else if (s.command == "shots") {
    cedar_driven_print_shots(frame);
  } else if (s.command == "cheat5") {
    SingletonUse<CSystemData> sd;
    sd->collectibles.cheats[5] = 1;
    sd->collectibles.switches.data()[5] = 1;
  } else if (s.command == "foreign") {
    Foreign();
  } else if (s.command == "snap") {
    g_snap_due = "ms0:/SNAP" + std::to_string(s.args[0]) + ".RAW";
  } else if (s.command == "screens") {
    std::printf("screens");
    for (int32_t id : g_opened) std::printf(" %d", int(id));
    std::printf("\n");
  } else if (s.command == "mode") {
    cedar_program_mode = uint16_t(s.args[0]);
  } else if (s.command == "stage") {
    // The stage ends as a lost life does, the life given back, and stage N
    // starts in its place.
    if (const uint32_t p = cedar_player_object(); p != 0) {
      wr8(p + kPlStage, uint32_t(s.args[0]));
      wr8(p + kPlArea, uint32_t(s.args[1]));
      wr8(p + kPlLives, rd8(p + kPlLives) + 1u);
      wr8(cedar_game_record(kGrLifeLost), 1);
    }
  } else if (s.command == "place") {
    // The hero at x (and y, when given; on the stage whose ground climbs,
    // its ground's at x), the camera following.
    if (const uint32_t p = cedar_player_object(); p != 0) {
      wr16(p + 2, uint32_t(s.args[0]));
      if (s.args[1] != 0) wr16(p + 6, uint32_t(s.args[1]));
      else if (rd8(p + kPlStage) == cedar_walk::kHighStage) {
        const int ground = cedar_walk::HighGround(int(s.args[0]));
        wr16(p + 6, uint32_t(ground));
        ViewAt(ground);
      }
    }
  } else if (s.command == "catchers") {
    // Each suction catcher's place, routine word and states, then the
    // drift word and the life-lost flag.
    std::printf("catchers %d", frame);
    for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolA, k);
      if (rd8(o + kObjState) == 0 || rd8(o + kObjType) != 39) continue;
      std::printf(" %d,%d,%u,%u,%u", int(int16_t(rd16(o + 2))), int(int16_t(rd16(o + 6))), unsigned(rd8(o + 64)),
                  unsigned(rd8(o + 65)), unsigned(rd8(o + 84)));
    }
    std::printf(" drift=%d lost=%u\n", int(int16_t(rd16(cedar_game_record(kGrSpeedWords)))),
                unsigned(rd8(cedar_game_record(kGrLifeLost))));
  } else if (s.command == "steps") {
    // The step stage's live objects by type, the ride states, the cycle,
    // stop and end flags, the bridge's moving flag and the hero's height.
    namespace st = cedar_stage;
    std::printf("steps %d", frame);
    for (int type : {55, 56, 57, 58, 59, 60, 54, 46, 47, 43, 45}) std::printf(" t%d=%u", type, unsigned(rd8(cedar_type_count(type))));
    std::printf(" ride=%u,%u,%u,%u,%u", unsigned(rd8(cedar_wram(st::kWrRide56))), unsigned(rd8(cedar_wram(st::kWrRide58))),
                unsigned(rd8(cedar_wram(st::kWrRide60))), unsigned(rd8(cedar_wram(st::kWrRide54))),
                unsigned(rd8(cedar_wram(st::kWrRide47))));
    std::printf(" cycle=");
    for (uint32_t at = st::kWrCycle54; at <= st::kWrStepsEnd; ++at) std::printf("%u", unsigned(rd8(cedar_wram(at))));
    const uint32_t p = cedar_player_object();
    std::printf(" moving=%u y=%d", unsigned(rd8(cedar_wram(st::kWrBridgeMoving))), p != 0 ? int(int16_t(rd16(p + 6))) : 0);
    // Pool F's type-3 objects: out, stopped (+74 = 2), boarded (kind 'B'),
    // released (+72 = 6); the second rider boarded on a carrier.
    unsigned out = 0, stopped = 0, boarded = 0, released = 0;
    for (uint32_t k = 0; k < kCedarPoolFCount; ++k) {
      const uint32_t f = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * k);
      if (!(rd8(f + kObjState) & kObjActive) || rd8(f + kObjType) != 3) continue;
      ++out;
      stopped += rd8(f + 74) == 2;
      boarded += rd8(f + kObjKind) == 'B';
      released += rd8(f + kObjMotion) == 6;
    }
    std::printf(" pebbles=%u,%u,%u,%u rider=%u\n", out, stopped, boarded, released, unsigned(rd8(cedar_wram(st::kWrRider2Flag))));
  } else if (s.command == "boss") {
    namespace cb = cedar_boss;
    const auto count = [](uint8_t type) { return unsigned(rd8(cedar_type_count(type))); };
    const uint32_t core = rd32(cedar_wram(cb::kWrCore));
    std::printf("boss %d parts=%u turn=%u volleys=%u core=%u phase=%u destroyed=%u debris=%u finished=%u level=%u\n", frame,
                count(cb::kBossType), unsigned(rd8(cedar_wram(cb::kWrTurn))), count(cb::kVolleyType),
                core != 0 ? unsigned(rd8(core + kObjHits)) : 0u, core != 0 ? unsigned(rd8(core + 69)) : 0u,
                unsigned(rd8(cedar_wram(cb::kWrDestroyed))), count(cb::kDebrisType),
                unsigned(rd8(cedar_wram(cb::kWrFinished))), unsigned(rd8(cedar_wram(cb::kWrShotLevel))));
  } else if (s.command == "collapse") {
    wr8(cedar_wram(cedar_placed::kWrCollapseGroup), uint32_t(s.args[0]));
    wr8(cedar_wram(cedar_placed::kWrCollapseDelay), uint32_t(s.args[1]));
  } else if (s.command == "lives") {
    if (const uint32_t p = cedar_player_object(); p != 0) wr8(p + kPlLives, uint32_t(s.args[0]));
  } else if (s.command == "score") {
    if (const uint32_t p = cedar_player_object(); p != 0) {
      uint32_t n = uint32_t(s.args[0]);
      for (int i = 3; i >= 0; --i, n /= 100) wr8(p + 88 + uint32_t(i), (n % 10) | (n / 10 % 10) << 4);
    }
  } else if (s.command == "sequence") {
    std::printf("sequence %d screen=%d state=%d sub=%d done=%d hidden=%d gamma=%d music=%d\n", frame,
                int(rd8(cedar_wram(kWrTitleScreen))), int(rd16(cedar_wram(kWrTitleState))), int(rd16(cedar_wram(kWrTitleSub))),
                int(rd8(cedar_wram(kWrSceneDone))), int(cedar_hidden_text_flag), int(clut_gamma_table()[16]),
                cedar_snd_slot_state(cedar_seq_music_slot));
  } else if (s.command == "front") {
    std::printf("front %d state=%d sub=%d timer=%d rank=%d sub2=%d\n", frame, int(rd16(cedar_wram(kWrFrontState))),
                int(rd16(cedar_wram(kWrFrontSub))), int(rd16(cedar_wram(kWrFrontTimer))), int(rd8(cedar_wram(kWrRankIndex))),
                int(rd16(cedar_wram(kWrFrontSub2))));
  } else if (s.command == "sounds") {
    PrintSounds(frame);
  } else if (s.command == "at") {
    g_due.push_back({int(s.args[0]), 0, int(s.args[1])});
  } else if (s.command == "snapat") {
    g_due.push_back({int(s.args[0]), 1, int(s.args[1])});
  } else if (s.command == "skip") {
    g_skips.push_back({int(s.args[0]), int(s.args[1]), int(s.args[2]), int(s.args[3])});
  } else if (s.command == "dieafter") {
    g_die_after = int(s.args[0]);
  } else if (s.command == "guardat") {
    g_due.push_back({int(s.args[0]), 2, int(s.args[1])});
  } else if (s.command == "actions") {
    Actions(frame);
  } else if (s.command == "multipart") {
    const MultiPart m = CountMultiPart();
    std::printf("multipart %d heads=%d leads=%d turning=%d arms=%d out=%d cores=%d fighting=%d attacking=%d chains=%d\n",
                frame, m.heads, m.leads, m.turning, m.arms, m.out, m.cores, m.fighting, m.attacking, m.chains);
  } else if (s.command == "snapon") {
    const int n = int(s.args[1]);
    if (std::find(g_snapped.begin(), g_snapped.end(), n) == g_snapped.end()) {
      const MultiPart m = CountMultiPart();
      const int kind = int(s.args[0]);
      const Falling f = kind >= 4 ? CountFalling() : Falling{};
      const bool due = kind == 0   ? m.turning > 0
                       : kind == 1 ? m.out > 0
                       : kind == 2 ? m.attacking > 0
                       : kind == 3 ? m.chain_running
                       : kind == 4 ? f.debris >= 12
                       : kind == 5 ? f.guard_shots >= 3
                       : kind == 6 ? DescendersDiving() > 0
                       : kind == 8 ? CountTroop().riding != 0 && RiderLow()
                       : kind == 9 ? CountTroop().seen >= 3
                       : kind == 10 ? CountTroop().risers_seen >= 2
                       : kind == 11 ? CountTroop().prowlers_seen >= 2
                       : kind == 12 ? CountTroop().pieces_seen >= 3
                       : kind == 21 ? CrawlerLashing()
                       : kind == 22 ? Boss71Hurt()
                       : kind == 23 ? rd8(cedar_type_count(93)) >= 11 && rd8(cedar_type_count(87)) >= 1
                       : kind == 19 ? CountTroop().rings_seen >= 7
                       : kind == 20 ? CountTroop().drips_seen >= 2
                       : kind >= 13 ? FlockDue(kind)
                                    : PodLaunched();
      if (due) {
        g_snapped.push_back(n);
        g_snap_due = "ms0:/SNAP" + std::to_string(n) + ".RAW";
        std::printf("snapon %d kind=%d\n", frame, kind);
      }
    }
  } else if (s.command == "bomber") {
    Bomber(int(s.args[0]), int(s.args[1]), int(s.args[2]));
  } else if (s.command == "crawler81") {
    PrintCrawlers(frame);
  } else if (s.command == "arena") {
    PrintArena(frame);
  } else if (s.command == "arenaat") {
    MakeArena();
  } else if (s.command == "boss71") {
    PrintBoss71(frame);
  } else if (s.command == "boss71hit") {
    HitBoss71(uint32_t(s.args[0]));
  } else if (s.command == "grabber94") {
    PrintGrabbers(frame);
  } else if (s.command == "grabber94kill") {
    g_grab_kill = int(s.args[0]);
  } else if (s.command == "crawler81kill") {
    KillCrawlers();
  } else if (s.command == "crawler81at") {
    MakeCrawler(int(s.args[0]), int(s.args[1]));
  } else if (s.command == "loader") {
    cedar_screen_assets_observer = [](const char* line) { std::printf("loader %s\n", line); };
  } else if (s.command == "guardian") {
    cedar_driven_print_guardian(frame);
  } else if (s.command == "toitem") {
    static uint32_t done = 0;  // a bit a stage
    const uint32_t p = cedar_player_object();
    const uint32_t stage = p != 0 ? 1u << (rd8(p + kPlStage) & 15) : 0;
    const bool here = p != 0 && rd8(p + kPlStage) == uint32_t(s.args[0]);
    for (int i = 0; i < kCedarPools[kPoolD].count && here && !(done & stage) && p != 0; ++i) {
      const uint32_t o = cedar_pool_object(kPoolD, i);
      if (rd8(o + kObjState) == 0 || rd8(o + kObjType) != 3 || rd8(o + kObjStep) != 2 || rd8(o + kObjStep + 1) != 4)
        continue;
      wr16(p + 2, rd16(o + kObjX + 2));
      done |= stage;
    }
  } else if (s.command == "arenahit") {
    const uint32_t n = uint32_t(s.args[0]);
    for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
      const uint32_t o = cedar_pool_object(kPoolC, i);
      if (rd8(o + kObjState) == 0 || rd32(o + obj_code) != cedar_routine_addr(cedar_arena_target)) continue;
      if (rd8(o + obj_routine) == 2 && rd8(o + obj_substate) == 2 && rd8(o + obj_hp) >= n)
        wr8(o + obj_hp, rd8(o + obj_hp) - n);
    }
  } else if (s.command == "ending") {
    PrintEnding(frame);
  } else if (s.command == "onplatform") {
    const uint32_t p = cedar_player_object(), pl = BossPlatform(false);
    if (p != 0 && pl != 0) {
      wr16(p + kObjX + 2, rd16(pl + kObjX + 2));
      wr16(p + kObjY + 2, uint16_t(rd16(pl + kObjY + 2) + 24));
    }
  } else if (s.command == "gdhit") {
    const uint32_t core = rd32(cedar_wram(kWrGdCore)), n = uint32_t(s.args[0]);
    if (core != 0 && rd8(core + kObjStep) == 2 && rd8(core + kObjHits) >= n) wr8(core + kObjHits, rd8(core + kObjHits) - n);
  } else if (s.command == "end") {
    std::fflush(stdout);
    sceKernelExitGame();
  }
  std::fflush(stdout);
}


void BeforeSteps(int frame) {
  CountHurts();
  Guard(frame);
  if (g_snap_due.empty()) return;
  moduledriver::WriteFrame(g_snap_due);
  g_snap_due.clear();
}

// Each score added: the kind of single enemy the object is (by its
// routine, "-" for any other), the code, the points added and the code's
// points by the score table (two codes an entry).
void PrintScore(uint32_t object, uint32_t code, uint32_t before, uint32_t after) {
  const char* kind = "-";
  // Only a record of pools A-E names a kind (a1 may be anything else).
  for (int pool = 0; pool < 5; ++pool)
    for (int i = 0; i < kCedarPools[pool].count; ++i) {
      if (cedar_pool_object(pool, i) != object) continue;
      const uint32_t r = rd32(object + kObjRoutine);
      for (const FoeKind& k : FoeKinds())
        if (IsKind(k, object, r)) kind = k.name;
    }
  uint32_t due = 0;
  for (uint8_t b : cedar_score_points[code / 2]) due = due * 100 + (b >> 4) * 10 + (b & 15);
  std::printf("score kind=%s code=%u points=%u due=%u\n", kind, unsigned(code), unsigned(after - before), unsigned(due));
}

int DrivenMain(int argc, char* argv[]) {
  SetScreenOpenObserver([](int32_t id) { g_opened.push_back(id); });
  cedar_standin::score_observer = PrintScore;
  moduledriver::StartDriver("CEDAR_DRIVER", {Run, BeforeSteps, nullptr});
  return cedar_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"cedar_driven", DrivenMain};
