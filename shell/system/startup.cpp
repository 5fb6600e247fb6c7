/*
 * Brings up the disc drive, the platform modules and the callback thread, and takes the services
 * down again. LoadSystemModules makes the drive semaphore, activates the drive and walks the
 * title's module table, storing each id in its record; UnloadSystemModules walks the table
 * backwards with those ids. CallbackWatchThread registers the callbacks and then sleeps in short
 * slices in which they run. HoldCallbacks and ReleaseCallbacks steer it through a shared flag and
 * a semaphore, which the thread itself creates after registering.
 */
#include "shell/system/startup.h"

#include "console/display.h"
#include "console/gu.h"
#include "console/kernel.h"
#include "console/sysparam.h"
#include "console/umd.h"
#include "shell/system/debug_print.h"
#include "shell/files/file_loader.h"
#include "shell/files/pack_file.h"
#include "shell/system/power.h"
#include "shell/system/handover.h"
#include "shell/save/memory_stick.h"
#include "shell/files/stream_file.h"
#include "shell/system/system_data.h"
#include "shell/text/system_font.h"
#include "shell/title/title_settings.h"
#include "shell/netplay/wireless.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CPowerControl> g_power_user;
StaticSingletonUser<CSystemFont> g_font_user;

constexpr int kDriveReady = PSP_UMD_READY;
constexpr const char* kDrive = "disc0:";
// A module that will not load while the drive re-activates fine is missing
// or broken: give up after this many tries rather than retry for ever.
constexpr int kModuleLoadTries = 100;

SceUID g_umd_sema = -1;
SceUID g_activate_thread = -1;
SceUID g_callback_sema = -1;
// Volatile because the watch thread polls it without holding the semaphore.
volatile uint8_t g_callbacks_held = 0;
SceUID g_watch_thread = -1;

}  // namespace

SceUID UmdIoSemaId() { return g_umd_sema; }
SceUID CallbackSemaId() { return g_callback_sema; }
bool CallbacksHeld() { return g_callbacks_held != 0; }

// ---- Disc drive -----------------------------------------------------------

int CreateUmdIoSema() {
  if (g_umd_sema >= 0) return 0;
  // Starts at 1 with a maximum of 1, so one user at a time gets through UmdIoLock.
  SceUID id = sceKernelCreateSema("DVD_UMD_IO_SEMA", 0, 1, 1, nullptr);
  if (id < 0) return id;
  g_umd_sema = id;
  return 0;
}

void UmdIoLock() { sceKernelWaitSema(g_umd_sema, 1, nullptr); }
void UmdIoUnlock() { sceKernelSignalSema(g_umd_sema, 1); }

int UmdActivateThread(SceSize, void*) {
  // An exact match, unlike the bit test in WaitUmdReady: a state with further bits set still goes
  // through activation.
  if (sceUmdGetDriveStat() == kDriveReady) return 0;
  if (sceUmdCheckMedium() == 0) sceUmdWaitDriveStat(PSP_UMD_PRESENT);
  if (sceUmdCheckMedium() == 0) sceUmdWaitDriveStat(PSP_UMD_INITED);
  int result = sceUmdActivate(PSP_UMD_MODE_POWERON, kDrive);
  // Activation only starts the drive, so the thread waits here until it reports ready.
  if (result >= 0) sceUmdWaitDriveStat(kDriveReady);
  return result;  // the thread's exit status
}

int ActivateUmd() {
  for (;;) {
    SceUID t = sceKernelCreateThread("DVDUMD_ACTIVATE", UmdActivateThread, 50, 2048, 0, nullptr);
    if (t < 0) return t;
    g_activate_thread = t;
    sceKernelStartThread(t, 0, nullptr);
    sceKernelWaitThreadEnd(t, nullptr);
    // The status has to be fetched before the thread is deleted, as it goes with the thread.
    int status = sceKernelGetThreadExitStatus(t);
    sceKernelDeleteThread(t);
    // Success and these two errors end the loop. Any other failure waits one vertical blank and
    // tries again, with no limit on the tries.
    if (status >= 0 || status == sce_err::E(0x80020326) || status == sce_err::kErrnoDeviceBusy) return status;
    sceDisplayWaitVblank();
  }
}

int WaitUmdReady() {
  do {
    // The sleep comes before the test, so a call takes at least 10 ms even when the drive is
    // ready.
    sceKernelDelayThread(10000);
  } while ((sceUmdGetDriveStat() & kDriveReady) == 0);
  return 0;
}

int ReactivateUmd() {
  int r = sceUmdDeactivate(PSP_UMD_MODE_POWERCUR, kDrive);
  if (r < 0) return r;
  return sceUmdActivate(PSP_UMD_MODE_POWERON, kDrive);
}

int DeleteUmdIoSema() {
  if (g_umd_sema < 0) return 0;
  sceUmdCancelWaitDriveStat();
  // Waits until whoever holds the semaphore has signalled it, so it is not deleted in the middle
  // of their I/O.
  sceKernelWaitSema(g_umd_sema, 1, nullptr);
  SceUID id = g_umd_sema;
  // Clearing the id makes a second call return at once and lets CreateUmdIoSema make a new
  // semaphore.
  g_umd_sema = -1;
  sceKernelDeleteSema(id);
  return 0;
}

int DeactivateUmd() {
  while (sceUmdDeactivate(PSP_UMD_MODE_POWERCUR, kDrive) != 0) sceDisplayWaitVblank();
  return 0;
}

// ---- Modules ----------------------------------------------------------------

int LoadStartModule(SystemModuleRecord& record) {
  SceKernelLMOption opt = {};
  opt.size = sizeof opt;
  opt.mpidtext = record.partition;
  opt.mpiddata = 0;
  opt.flags = 0;
  opt.position = 0;
  opt.access = 1;
  // Only a failed load is retried, after the drive has been cycled; a failed start is final.
  for (int tries = 1;; ++tries) {
    WaitUmdReady();
    SceUID id = sceKernelLoadModule(record.path, 0, &opt);
    if (id >= 0) {
      int status = 0;
      int r = sceKernelStartModule(id, 0, nullptr, &status, nullptr);
      if (r >= 0) return id;
      // A module that loaded but did not start is unloaded, so that it does not keep its memory.
      // The caller gets the negative start error in place of an id.
      sceKernelUnloadModule(id);
      return r;
    }
    // The drive is reactivated before the count is tested, so this also happens on the 100th and
    // last try.
    if (ReactivateUmd() != 0 || tries >= kModuleLoadTries) {
      FaultPrint("LoadStartModule : %s failed 0x%x\n", record.path, unsigned(id));
      return id;
    }
  }
}

void StopUnloadModule(SceUID id) {
  if (id == -1) return;
  sceKernelStopModule(id, 0, nullptr, nullptr, nullptr);
  sceKernelUnloadModule(id);
}

// Table order is load order, and unloading runs in reverse. The -1 is the id until the module is
// loaded; the last number is the memory partition, 1 for the kernel and 2 for user modules.
SystemModuleRecord ShellSystemModules[kShellSystemModuleCount] = {
    {"disc0:/PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBATRAC3PLUS.PRX", -1, 2},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBDEFLT.PRX", -1, 2},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBFONT.PRX", -1, 2},
};

SystemModuleRecord SinglePlayerSystemModules[kSinglePlayerSystemModuleCount] = {
    {"disc0:/PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBATRAC3PLUS.PRX", -1, 2},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBDEFLT.PRX", -1, 2},
};

int LoadSystemModules() {
  CreateUmdIoSema();
  ActivateUmd();
  for (int32_t i = 0; i < kTitleConfig.system_module_count; ++i) {
    SystemModuleRecord& r = kTitleConfig.system_modules[i];
    r.id = LoadStartModule(r);
    if (r.id < 0) return -1;
  }
  // The common network module goes first because the ad hoc module depends on it; unloading takes
  // them in the opposite order.
  if (sceUtilityLoadNetModule(PSP_NET_MODULE_COMMON) < 0) return -1;
  if (sceUtilityLoadNetModule(PSP_NET_MODULE_ADHOC) < 0) return -1;
  return 0;
}

int UnloadSystemModules() {
  for (int32_t i = kTitleConfig.system_module_count - 1; i >= 0; --i) {
    SystemModuleRecord& r = kTitleConfig.system_modules[i];
    sceKernelDelayThread(1000);
    StopUnloadModule(r.id);
    // StopUnloadModule skips -1, so a repeated unload passes over this record.
    r.id = -1;
  }
  sceUtilityUnloadNetModule(PSP_NET_MODULE_ADHOC);
  return sceUtilityUnloadNetModule(PSP_NET_MODULE_COMMON);
}

// ---- Callbacks --------------------------------------------------------------

void CreateCBWatchThread() {
  // Lower numbers run first on this kernel, so 111 yields to the drive activation thread at 50.
  SceUID id = sceKernelCreateThread("callback_watch_Thread", CallbackWatchThread, 111, 8192, 0, nullptr);
  int r = id;
  if (id > 0) {
    g_watch_thread = id;
    r = sceKernelStartThread(id, 0, nullptr);
    if (r != 0) sceKernelDeleteThread(id);
  }
  // r holds the error of the creation or of the start, whichever failed.
  if (r < 0) ErrorPrint(0, "! error : failed CreateCBWatchThread...\n");
}

int CallbackWatchThread(SceSize, void*) {
  // Counted by hand because the loop below never ends; only the failed semaphore path has to count
  // out again.
  CPowerControl::AddUse();  // kept while the thread runs
  RegisterExitGameCB();
  RegisterMemoryStickCallback();
  if (CPowerControl* power = CPowerControl::Create()) power->Register();
  SceUID sema = sceKernelCreateSema("CALLBACK_SEMA", 0, 1, 1, nullptr);
  if (sema < 0) {
    CPowerControl::Release();
    return 0;
  }
  g_callback_sema = sema;
  for (;;) {
    // While held, the thread polls every 10 ms with the plain delay, which does not let callbacks
    // run.
    if (g_callbacks_held) {
      sceKernelDelayThread(10000);
      continue;
    }
    // Held for the whole slice in which callbacks run, so HoldCallbacks waits out a slice in
    // progress before it sets the flag. A callback must not call HoldCallbacks itself: it would
    // wait for a semaphore that its own thread holds.
    sceKernelWaitSema(sema, 1, nullptr);
    sceKernelDelayThreadCB(10000);  // the callbacks run in here
    sceKernelSignalSema(sema, 1);
  }
}

void HoldCallbacks() {
  sceKernelWaitSema(g_callback_sema, 1, nullptr);
  g_callbacks_held = 1;
  sceKernelSignalSema(g_callback_sema, 1);
}

// The flag is not a count, so one release ends any number of holds. CPowerControl keeps its own
// pair balanced with its locked flag.
void ReleaseCallbacks() {
  sceKernelWaitSema(g_callback_sema, 1, nullptr);
  g_callbacks_held = 0;
  sceKernelSignalSema(g_callback_sema, 1);
}

// ---- Play state and shutdown ------------------------------------------------

void ResetPlayStateAndOpenPack() {
  SingletonUse<CSystemData> sd;
  if (sd) sd->ResetPlayState();
  ApplyTitleUnlocks();
  OpenPackFile("DATA.DPC");
}

void ShutdownFileLoaderAndStreams() {
  ShutDownFileLoader();
  StreamFileShutdown();
}

void ShutdownLibraries() {
  sceKernelReleaseSubIntrHandler(PSP_VBLANK_INT, 0);
  sceGuTerm();
}

void ShutdownServices() {
  StopMatching();
  StopNetProtocol();
  ShutdownFileLoaderAndStreams();
  ShutdownLibraries();
  ApplyTitleUnlocks();
}

// Unlike ShutdownServices, this also shuts the system font down and disconnects ad hoc control,
// but leaves the graphics library and the vertical blank handler alone and applies no unlocks.
void ShutdownForExit() {
  {
    // The inner scope counts this use of the font out before the network is stopped.
    SingletonUse<CSystemFont> font;
    if (font) font->Shutdown();
  }
  StopMatching();
  AdhocctlDisconnect();
  StopNetProtocol();
  ShutdownFileLoaderAndStreams();
}
