// CEDAR's sound requests: every routine of the program that wants music,
// an effect or a stop puts a 16-bit code (the argument word) into the ring
// of 16 entries at work RAM +1612 (read offset +1608, write offset +1610);
// the vertical-blank routine drains it (frame.h). The ring has no full
// test: the writer never looks at the read offset.
//
// Outside a game and the title sequence, requests pass only when the
// demo-sound switch (bit 5 of setting switch 2) is on, and then only codes
// of 32 and above. Straight pushes pass in every state.
#pragma once

#include <cstdint>

// The fixed-code wrappers: one list makes cedar_snd_req_N (through the
// gate) and cedar_snd_push_N (straight), N the code.
#define CEDAR_SND_PLAIN_CODES(X)                                                                                     \
  X(0) X(2) X(3) X(4) X(5) X(6) X(9) X(10) X(11) X(13) X(15) X(17) X(19) X(21) X(25) X(32) X(33) X(34) X(35)         \
  X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) X(49) X(50) X(51) X(52) X(53)        \
  X(54) X(55) X(56) X(57) X(58) X(59) X(60) X(61) X(62) X(65) X(68) X(70) X(71) X(72) X(73) X(74) X(75) X(76)        \
  X(77) X(78) X(79) X(80) X(81) X(82) X(83) X(84) X(85) X(86) X(87) X(88) X(89) X(90) X(91) X(92) X(93) X(94)        \
  X(95) X(96) X(97) X(98) X(99) X(100) X(101) X(102) X(103) X(104) X(105) X(106) X(107) X(108) X(109) X(110)         \
  X(111) X(112) X(113) X(114) X(115) X(116) X(117) X(118) X(119) X(120) X(121) X(122) X(123) X(124) X(125)           \
  X(126) X(127)
#define CEDAR_SND_PUSH_CODES(X) X(240) X(241) X(244) X(247) X(7) X(23)
// The wrappers that rumble the active player's pad after their request:
// code, motor, frames, level.
#define CEDAR_SND_RUMBLE_CODES(X) X(63, 0, 24, 90) X(64, 0, 24, 90) X(66, 0, 24, 90) X(67, 1, 18, 100)

#define CEDAR_SND_DECLARE_REQ(n) void cedar_snd_req_##n();
#define CEDAR_SND_DECLARE_PUSH(n) void cedar_snd_push_##n();
#define CEDAR_SND_DECLARE_RUMBLE(n, motor, frames, level) void cedar_snd_req_##n##_rumble();
CEDAR_SND_PLAIN_CODES(CEDAR_SND_DECLARE_REQ)
CEDAR_SND_PUSH_CODES(CEDAR_SND_DECLARE_PUSH)
CEDAR_SND_RUMBLE_CODES(CEDAR_SND_DECLARE_RUMBLE)

// The ring's one writer: d0.w at the write offset, which moves on by 2 and
// wraps from 32 to 0.
void cedar_snd_push();
// The gate: pushed while the title-sequence word or the play flag is set,
// else cedar_snd_request_attract.
void cedar_snd_request();
void cedar_snd_request_attract();
// 240 straight, then 1 through the gate.
void cedar_snd_req_1_after_stop();
// The current stage's music (cedar_stage_music_table by player record
// +46) through the gate.
void cedar_snd_req_stage_music();
// Player record +92 from 2 to 1, code 8, rumble pattern 1.
void cedar_snd_req_8_pattern();
// Code 69, rumble pattern 0.
void cedar_snd_req_69_pattern();
// The sound executor's end of streamed music: 1 while the stream winds
// down (a playing one is asked to stop), 0 once it is idle (the music kind
// then 0).
int cedar_snd_stream_end();
