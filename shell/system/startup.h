// Start-up services: the disc drive and its I/O semaphore, the platform
// modules of the title's table, the callback-watch thread, the play-state
// reset, and the two shutdown sequences before the module hands over.
#pragma once

#include "console/types.h"
#include "shell/title/title_config.h"

// Disc drive.
int CreateUmdIoSema();
void UmdIoLock();
void UmdIoUnlock();
int ActivateUmd();
int UmdActivateThread(SceSize args, void* argp);
int WaitUmdReady();
int ReactivateUmd();
int DeleteUmdIoSema();
int DeactivateUmd();

// Modules. The shell's list of the platform modules a title loads at
// start-up (the sound-voice core, audio codec and ATRAC3 decoder, deflate
// and font); a title's configuration names it unless it loads others.
inline constexpr int32_t kShellSystemModuleCount = 5;
extern SystemModuleRecord ShellSystemModules[kShellSystemModuleCount];
// The single-player form's list: the shell's without the font module (that
// form draws no text with the system font).
inline constexpr int32_t kSinglePlayerSystemModuleCount = 4;
extern SystemModuleRecord SinglePlayerSystemModules[kSinglePlayerSystemModuleCount];
int LoadStartModule(SystemModuleRecord& record);
void StopUnloadModule(SceUID id);
int LoadSystemModules();
int UnloadSystemModules();

// Callbacks.
void CreateCBWatchThread();
int CallbackWatchThread(SceSize args, void* argp);
void HoldCallbacks();
void ReleaseCallbacks();

// Play state and shutdown.
void ResetPlayStateAndOpenPack();
void ShutdownServices();
void ShutdownForExit();
void ShutdownFileLoaderAndStreams();
void ShutdownLibraries();

// For tests: the semaphore ids and the hold flag.
SceUID UmdIoSemaId();
SceUID CallbackSemaId();
bool CallbacksHeld();
