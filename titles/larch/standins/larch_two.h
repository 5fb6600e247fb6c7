// Stand-in until LARCH II: the game program's boot task (an attract of
// ours and a stand-in play), the settings adapter in its defaults and its
// copy of the record into the settings image, the switch bytes from the
// settings, an empty checkpoint state and a score record of player 1's
// score.
#pragma once

#include <cstdint>

class CCheckpointState;
class CScoreRecord;
class CTitleSettings;

// The first task of every cycle (slot 0).
void larch_boot_task();
// input bytes 255, switches_a and switches_b from the settings image.
void larch_switches_from_settings();

CTitleSettings* GetLarchSettings();
void DeleteLarchSettings();
CCheckpointState* CreateLarchCheckpointState();
CScoreRecord* CreateLarchScoreRecord();

// The stand-in play's length in frames, and the stage tour's frames a
// picture.
inline constexpr int32_t kLarchStandInPlayFrames = 900;
inline constexpr int32_t kLarchTourFrames = 90;
// The music of each stage picture of the tour (codes of the music table).
extern const uint8_t kLarchTourMusic[10];
