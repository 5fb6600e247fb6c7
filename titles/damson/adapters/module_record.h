// What a module that carries DAMSON's program differs in: the program-data
// entries of its own version, the title numbers its versions count as, the
// version a fresh start chooses and the version modules it starts, and the
// forms of the program's routines a module chooses among (DAMSON's, which
// carries three versions and leaves through the chosen version's module,
// or ASPEN's, which runs its own version only). Each module defines its
// record once (DAMSON's in module_record.cpp, ASPEN's in titles/aspen/),
// beside its TitleConfig, which holds the shell's side of the same
// differences. Every entry's default is DAMSON's.
#pragma once

#include <cstddef>
#include <cstdint>

// The main loop between the start-up and the games.
enum class DamsonMainLoop : uint8_t {
  // DAMSON's: the wireless entry opens at the start (the wallpaper off, the
  // exchange held); a wireless game that ends or loses its link ends the
  // cycle, and every cycle ends by starting the chosen version's module.
  kVersionCycles,
  // ASPEN's: nothing opens at the start; the link results are not looked
  // at; fewer hold requests; after a game the next one starts in the same
  // module; the relaunch request starts the record's relaunch module; the
  // other-platform exit; the reset path restarts the game's initialisation.
  kGames,
};

// What StartupRestore's hook does with the received header's title number.
enum class DamsonStartup : uint8_t {
  kVersionByTitle,  // the title number chooses the version; a fresh start takes the record's
  kMode3Flag,       // the record's mode-3 number sets the mode-3 flag; no version is chosen
};

// How the flow entry starts and what the linked start does.
enum class DamsonFlowStart : uint8_t {
  // DAMSON's: every entry runs the linked start (with the menu's link item
  // shifted in), which ends by switching the version module.
  kLinkedStart,
  // ASPEN's: the entry sets the start hook's flag and sets its own version's
  // demo up; the linked start (the menu's link item) shifts no strips and
  // switches no module.
  kOwnVersion,
};

// Where the fighters' files and colours come from.
enum class DamsonFighterFiles : uint8_t {
  kByVersion,  // DAMSON's: each side's version names the file and its offsets; two palette layouts
  kOwnTable,   // ASPEN's: the record's names and offsets; one palette layout
};

// The attract title's set-up.
enum class DamsonTitleScreen : uint8_t {
  kVersusWorks,  // DAMSON's: the versus screen's works spawned, the title data's 32 layer colours
  kPaletteFill,  // ASPEN's: no versus works; colours 32-47 from the 16 colours 96 further on
};

// How the versus mode keeps its per-character counts.
enum class DamsonVersusCounts : uint8_t {
  kBySideVersion,  // DAMSON's: one set a side and fighter version
  kOneSet,         // one set that both sides count into
};

// The title menu's texts and choices (flow/title_flow.h).
struct TitleMenuForm;
extern const TitleMenuForm kTitleMenuForm;

// The offsets of a fighter file's sub-blocks B, C and D by character.
struct FighterOffsets {
  uint32_t b[12], c[12], d[12];
};

// DAMSON's start of the title's label (effect routine 41's state 0,
// effects/title_works.h).
void eff_routine41_start();

// ASPEN's start of the label: the same work, the label drawn (and the
// run's step 1 taken) only for a work of a kind other than 0, its run step
// and drawing in the same call.
void eff_routine41_start_aspen();
// The sound stops of the versus select's opening (sound command 128 both).
void snd_stop_all();
void snd_stop_all2();

// The staff roll's logo tables: DAMSON's (ours) the game's name in the logo
// page's glyphs over two rows, framed (the frame's pieces at 49-55, the
// letters from 16); ASPEN's one row of its tiles 0-14 with an empty cell
// after tiles 5 and 12.
inline constexpr uint8_t kDamsonStaffLogo[37] = {
    49,  50,  50,  50,  50,  50,  50,  50,  50,  50,  50,  51,  254, 52, 255, 16, 17, 18,
    19,  20,  21,  255, 255, 52,  254, 53,  54,  54,  54,  54,  54,  54, 54,  54, 54, 54, 55};
inline constexpr uint8_t kAspenStaffLogo[17] = {0, 1, 2, 3, 4, 5, 255, 6, 7, 8, 9, 10, 11, 12, 255, 13, 14};

struct DamsonModuleRecord {
  // The game program and the second game program of the module's version
  // (entries of the program-data table).
  int32_t game_programs[2];
  // The program data every start loads first.
  int32_t test_program;
  // The title number of module versions 0, 1, 2, and of any other value.
  int32_t title_numbers[3];
  int32_t other_title_number;
  // The module version of a fresh start (-1: none is chosen).
  int32_t fresh_start_version;
  // The module of versions 0, 1, 2; the last also for any other value.
  const char* version_modules[3];

  // The version the module itself is (0 NORMAL, 1 ASPEN, 2 DAMSON): its
  // block and store are the ones the settings adapter, the checkpoint and
  // the button configuration move, its cheat switches 20 + 2v and 21 + 2v
  // the ones they keep.
  int32_t own_version = 2;
  DamsonMainLoop main_loop = DamsonMainLoop::kVersionCycles;
  DamsonStartup startup = DamsonStartup::kVersionByTitle;
  // The received title number that sets the mode-3 flag.
  int32_t mode3_title = 0;
  // The module the relaunch request starts, and the program the
  // other-platform exit asks for (kGames only).
  const char* relaunch_module = nullptr;
  const char* other_platform_program = nullptr;
  // The frame end links the border rectangles whatever the screen size.
  bool borders_always = false;
  // The flip shows nothing new once the game has ended (the end request).
  bool flip_end_term = true;
  // settings_apply takes the store of the demo version index (else of the
  // module version, as DAMSON's does, with the player's action masks kept
  // and the linked-play tables refreshed).
  bool settings_by_demo_index = false;
  DamsonFlowStart flow_start = DamsonFlowStart::kLinkedStart;
  // The settings adapter's unlock index: the first switch of the versions'
  // pairs that is on (DAMSON's), or the own pair's whatever it holds.
  bool unlock_index_fixed = false;
  // The option entry kind (the title number of the option set) the client's
  // option page builds, and whether it copies the 12 value pairs of the DAMSON
  // block's option table into the three stores.
  int32_t option_entry_kind = 15;
  bool option_page_copies_pairs = true;
  // Entries of the text layer.
  int32_t text_sprites = 600;
  // Bytes of the title's first table the title set-up copies.
  int32_t title_table_bytes = 2410;
  DamsonFighterFiles fighter_files = DamsonFighterFiles::kByVersion;
  const char* const* chr_names = nullptr;         // 12 base names (kOwnTable)
  const char* chr_folder = nullptr;               // the names' folder, ending in a backslash
  const FighterOffsets* chr_offsets = nullptr;    // kOwnTable
  DamsonTitleScreen title_screen = DamsonTitleScreen::kVersusWorks;
  // The effect routines the title drawing and the screen frames run: the
  // rows of their served tables (system/resets.cpp) these lists name (0 ends
  // a list).
  uint8_t title_routines[9] = {18, 41, 47, 48, 85, 86, 112, 113};
  uint8_t screen_routines[4] = {113, 86, 41, 18};
  // The start (state 0) of the title's label, effect routine 41.
  void (*routine41_start)() = eff_routine41_start;
  // After a round's stage settles the exchange is held at once (else
  // through the main loop's two hold requests); the stage runs its update.
  bool settle_holds_directly = false;
  // The demonstrations the attract plays in turn, wrapping after 10 (null:
  // one chosen at random).
  const uint8_t* attract_demo_row = nullptr;
  // The title screen puts the menu's link item in only when word 21 of all
  // three versions' option tables is set (else always).
  bool gallery_link_by_flags = false;
  // screen_state_reset leaves the title scroll phase as it is.
  bool screen_reset_keeps_scroll_phase = false;
  DamsonVersusCounts versus_counts = DamsonVersusCounts::kBySideVersion;
  // The versus select's opening stops the sounds through this entry.
  void (*versus_stop_sounds)() = snd_stop_all2;
  // The versus select's pick, both sides decided, stores their versions as
  // the sides' version selections.
  bool versus_stores_versions = true;
  // Frames of each page of the ending's closing fight.
  uint16_t fight_page_frames = 1128;
  // The 16-colour palette the ending's second entering flyer (routine 37
  // kind 12) takes its colours into.
  uint8_t partner_flyer_palette = 14;
  // The ending's turning work (routine 37 kind 8) keeps the facing its
  // creator gave it (else it starts facing 0).
  bool turning_work_keeps_facing = false;
  // The ending's waiting flyer (routine 37 kind 11), its picture beside the
  // winner (13) and its descending work (15) put their colours into the
  // working palettes and commit them (else they leave the palettes alone).
  bool ending_works_set_palettes = true;
  // The palette the ending's entering flyers (routine 37 kinds 9, 10) draw
  // with over their own (-1: their own, the one their colours went into).
  int16_t entering_flyer_palette = -1;
  // The damage code of computer character 11's slam and air grab.
  int32_t c11_grip_damage = 12;
  // The title menu: its entries, the choice each returns, the guarded entry.
  const TitleMenuForm* title_menu = &kTitleMenuForm;
  // The cast roll's runner takes one step of its presentation a frame (else
  // a second one on every third frame by its repeat pattern).
  bool cast_roll_one_step = false;
  // The computer's timed waits (kinds 3 and 5) take their gap and height
  // from the operands and are checked at once, their count not drawn from
  // the wait-time table (it stays as the last wait left it).
  bool cpu_wait_operands_only = false;
  // Computer character 5's jump attack that missed steps its animation
  // while falling only before its last frame (else on every frame).
  bool c5_fall_holds_last_frame = false;
  // Computer character 6's light jump kick while moving is sequence 3
  // whatever the variant flag (else 6 with it).
  bool c6_light_kick_plain = false;
  // Computer character 7's throw conversion sets its own throw box and asks
  // the throw test with the character number (else with the strength's box,
  // 0 medium, 1 heavy).
  bool c7_throw_box_by_character = false;
  // The start of the ending's, the cast roll's and the ending stages' file
  // paths: the folder and the names' first letter.
  const char* ending_files = "host0:damson\\char\\t";
  // The module's name in what it says at the start.
  const char* module_name = "damson";
  // The game's name on the attract's logo and the title screen's caption.
  const char* logo_name = "DAMSON";
  const char* gallery_title = "DAMSON  THE THREE VERSIONS";
  // The staff roll's logo: glyph cells (255 empty, 254 the next row).
  const uint8_t* staff_logo = kDamsonStaffLogo;
  size_t staff_logo_bytes = sizeof kDamsonStaffLogo;
  // The fighter versions whose fighters the module carries (bit v for
  // version v; a version not carried binds nothing), and the version whose
  // routines the computer modules bind and install.
  uint32_t fighter_sets = 0b111;
  int32_t fighter_version = 2;
};

extern const DamsonModuleRecord kModuleRecord;

// The record the program runs with: the module's own, or the one a test
// chose (null: the module's again).
extern const DamsonModuleRecord* module_record_for_tests;
inline const DamsonModuleRecord& ModuleRecord() {
  return module_record_for_tests != nullptr ? *module_record_for_tests : kModuleRecord;
}

// The title number of the current module version (TitleConfig's
// title_number_fn).
int32_t TitleNumberByVersion();
// StartupRestore's hook: by the record, a received header's title number
// chooses the version (by the record's title numbers) and a fresh start
// takes the record's version; or the mode-3 number sets the mode-3 flag.
void StartupVersionChoice(int32_t handover_title);
