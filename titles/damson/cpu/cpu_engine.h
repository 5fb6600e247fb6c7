// The computer opponent: a computer side is steered by scripts of byte code
// (cpu_bytecode.h) in its character module's data. Four scripts run side by
// side, one a script mode (0 main, 1 sub-script, 2 reaction, 3 pattern);
// the interpreter reads commands until an action starts, and the action
// then runs a frame at a time, leaving requests (walk, crouch, jump, guard,
// attack) that the side's fighting states carry out through the module.
// Everything works on the current work (cur_work).
//
// Bounds of ours keep a bad script or table from freezing the game: the
// commands of one pass, the mode routine's reruns and the fighting state's
// redecisions in one frame are counted, and at a bound the side stops
// acting for that frame; a read or skip outside a script's length, a skip
// that meets one of 0x80-0x87, a byte that is no command or a mode outside
// 0-3 stops the side's interpretation for the round. Each is reported once.
#pragma once

#include <cstdint>

struct PlayerWork;

// The engine-wide values: the continue flag, the current script and its
// program counter (set by cpu_script_pc), the frame's rerun and redecide
// flags, and whether the frame's acting stopped at a bound.
struct CpuEngine {
  uint8_t cont;
  const uint8_t* base;
  int16_t* pc;
  uint16_t length;
  uint8_t rerun, redecide;
  bool fault;       // this pass stopped (the side's interpretation halted)
  bool frame_stop;  // a bound was reached: no more acting this frame
};
extern CpuEngine cpu_engine;
inline constexpr int kCpuPassCommands = 256, kCpuFrameReruns = 32, kCpuFrameRedecisions = 16;

// ---- Scripts and the interpreter ----
void cpu_script_restart();
void cpu_script_load();
void cpu_script_reload();
void cpu_react_script_load();
void cpu_pattern_script_load();
void cpu_script_step();
void cpu_script_run();
int16_t cpu_script_pc();
uint8_t cpu_script_read();
// The byte at `position` in the low 8 bits, position + 1 in the upper 16.
uint32_t cpu_script_byte_at(int32_t position);
void cpu_script_skip_to(uint8_t target);
void cpu_action_cmd(uint8_t byte);
void cpu_control_cmd(uint8_t byte);
void cpu_cmd_test();
void cpu_enter_sub();
void cpu_pattern_flags_save();
void cpu_pattern_flags_restore();
// The probability test with a table of 32 masks by level (the draw made
// before the level is read); a level outside 0-31 fails, reported once.
bool cpu_chance(const void* masks);
// The side's computer data of slot s (21-32).
const void* cpu_slot(const PlayerWork& p, int slot);
// Stops the side's interpretation for the round, with one diagnostic.
void cpu_halt(const char* why);

// ---- Actions ----
void cpu_action_run();
void cpu_action_end();
void cpu_operand_run();
void cpu_react_or_guard(int32_t cont);
int32_t cpu_target_update();
int32_t cpu_at_target();

// ---- The frame, modes and decisions ----
void cpu_state_run();
void cpu_round_setup();
void cpu_frame_step();
void cpu_frame();
void cpu_mode_run();
void cpu_sub_trigger();
void cpu_pattern_triggers();
void cpu_react_trigger();
int32_t cpu_sub_triggered();
void cpu_sub_start();
int32_t cpu_pattern_decide();
int32_t cpu_react_decide();
void cpu_pattern_enter_slot(int32_t r);
void cpu_pattern_enter(int32_t r);
void cpu_react_enter(int32_t r);
int32_t cpu_pattern_check();
void cpu_mode_reset(int32_t how);
void cpu_neutral_return();
int32_t cpu_followup_test();
int32_t cpu_react_choose();
void cpu_react_run();
int32_t cpu_throw_check(int32_t box);
// The reaction kind the opponent offers (-1 none).
int32_t cpu_react_candidate();

// ---- Fighting states ----
void cpu_attack_start(int32_t kind);
void cpu_guard_start();
void cpu_turn();
void cpu_crouch();
void cpu_round_over();
void cpu_stand_up();
void plr_neutral_reset();
void plr_to_neutral();
void cpu_attack_end();
void cpu_to_crouch_neutral();
void cpu_to_landing();
void cpu_enter_state1();
void cpu_enter_state2_prep();
void cpu_enter_state2();
void cpu_enter_state4();
void cpu_crouch_run();
void cpu_jump_run();
void cpu_turn_run();
void cpu_guard_run();
// The neutral state's decision (sub-state 1).
void cpu_neutral_decide();
// Runs the side's fighting state routine of routine1.
void cpu_fight_state_run();
// The entries with a pattern check a move's end hands a computer side to.
enum class CpuContinuation { kStand, kCrouch, kMove, kGuard };
void cpu_continue(CpuContinuation next);
