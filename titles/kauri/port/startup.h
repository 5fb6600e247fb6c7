// KAURI's start-up and shut-down: the shell and the port layer brought up in
// their order (the callback thread, the platform modules, the settings and
// play-state pointers, the hand-over, the loading screen, the sound, the
// sound bank and the graphics file through the file table, the devices, the
// text planes, the line table, the graphics set-up, the display offset, the
// in-game menu), and taken down in reverse; and kauri_main, which enters the
// game between them. The game leaves only through kauri_quit.
#pragma once

#include <cstdint>
#include <string>

int kauri_main(int argc, char* argv[]);
void kauri_port_start_up(int argc, char* argv[]);
void kauri_port_devices_init();
void kauri_port_shut_down();
// Writes 0xFF to the five input bytes and enters the game.
[[noreturn]] void kauri_enter_game();
int32_t kauri_vblank_callback(int32_t sub, void* arg);

// The start-up's and shut-down's steps as they run, "; " apart (for the
// tests' modules; off unless asked for).
void kauri_log_steps(bool on);
const std::string& kauri_step_log();
