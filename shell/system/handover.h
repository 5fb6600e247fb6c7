// The hand-over to the menu program: the block in video memory that carries
// the system data across a program change, its checksum, the start-up
// restore, the relaunch and reboot paths, and the exit path.
#pragma once

#include <cstdint>

#include "console/loader.h"
#include "shell/system/singleton.h"

// The block ends at the video memory base + kHandoverTop; its 8-byte header
// lies just before it. After the system data's form (L bytes):
inline constexpr uint32_t kHandoverTop = 0x1E0000;
inline constexpr uint32_t kHandoverStatsHeader = 0;     // 28 bytes
inline constexpr uint32_t kHandoverTitleArea = 28;      // 14216 bytes
inline constexpr uint32_t kHandoverCheckpoint = 14244;  // 4096 bytes
inline constexpr uint32_t kHandoverTitleWords = 18340;  // 24 bytes
inline constexpr uint32_t kHandoverExtraBytes = 18364;  // N = L + this

struct HandoverHeader {
  int32_t title_number;  // of the module that wrote the block
  uint8_t corrupted;
  uint8_t reserved[3];
};
static_assert(sizeof(HandoverHeader) == 8);

class CHandoverBlock : public CSingleton<CHandoverBlock> {
 public:
  CHandoverBlock();
  ~CHandoverBlock() override = default;

  // Holds the display and writes the header and block to the top of video
  // memory; the checksum is kept for the "Return" argument.
  int Write(const uint8_t* block, uint32_t length);
  // 1 when the `length` bytes that end at the top are a block of ours (not
  // all zero, matching the checksum) and were copied; else the block is
  // marked corrupted and 0 returned.
  int Read(uint8_t* destination, uint32_t length);
  // The rejection: corrupted set, reported.
  void MarkCorrupted();

  uint8_t corrupted = 0;
  HandoverHeader header;
  uint16_t checksum = 0;
};

// The relaunch argument ("Return", NUL, checksum, NUL) after writing the
// block; placed at the start of the save buffer.
uint8_t* BuildHandover(uint32_t* out_length);
// The start-up step: restores the system data from the hand-over block, or
// resets it.
void StartupRestore(int argc, char** argv);

void RelaunchMenuProgram();
void RelaunchProgram(const char* path);
// A path that is not on the disc is reported and nothing is done; else it
// does not return when the program starts.
void RelaunchWithHandover(const char* path);
void RebootMenuProgram();
void RebootDisc();
void ExitGame();
void ExitIfRequested();
void RegisterExitGameCB();
int ExitGameCallback(int count, int arg, void* common);
void InitLoadExecParam(SceKernelLoadExecParam* param, void* argument, uint32_t length);
int LoadExecProgram(const char* path, SceKernelLoadExecParam* param);
void ClearScreenForRelaunch();
// One cleared frame's picture: black with the loading caption, on sprite
// layer 10, all layers drawn (the frame is the caller's to end).
void DrawRelaunchClearLayers();

inline constexpr const char* kMenuProgramPath = "disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX";
inline constexpr const char* kBootProgramPath = "disc0:/PSP_GAME/SYSDIR/BOOT.BIN";
