// Utility dialogs: save data, message dialog, network configuration and game
// sharing. The system-parameter calls live in console/sysparam.h.
//
// Our declarations, with the call names, record layouts, status values and
// result codes the modules use. Every dialog has the same life cycle:
//
//   ...InitStart(params)   status NONE -> INIT; refused while any dialog runs
//   ...GetStatus()         INIT is reported once, then VISIBLE;
//                          FINISHED is reported once, then NONE
//   ...Update(n)           in VISIBLE: the dialog does its work (answers come
//                          from the dialog script in headless runs), -> QUIT
//   ...ShutdownStart()     in QUIT: -> FINISHED
//
// so a caller that polls once a frame sees INIT, VISIBLE, QUIT, FINISHED and
// NONE on five frames in a row. The steps count calls, never time. The
// result fields of the record are written when the dialog reaches QUIT.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/errors.h"
#include "console/types.h"
#include "platform/ptr32.h"

// ---- Common ---------------------------------------------------------------

// Dialog status values (...GetStatus).
enum : int {
  PSP_UTILITY_DIALOG_NONE = 0,
  PSP_UTILITY_DIALOG_INIT = 1,
  PSP_UTILITY_DIALOG_VISIBLE = 2,
  PSP_UTILITY_DIALOG_QUIT = 3,
  PSP_UTILITY_DIALOG_FINISHED = 4,
};

// Header result values besides the error codes.
enum : int {
  PSP_UTILITY_DIALOG_RESULT_OK = 0,
  PSP_UTILITY_DIALOG_RESULT_CANCEL = 1,  // the player backed out
  PSP_UTILITY_DIALOG_RESULT_ABORT = 2,
};

// The header every dialog record starts with (48 bytes).
struct SceUtilityDialogCommon {
  SceSize size;          // size of the whole record
  int32_t language;
  int32_t buttonSwap;    // 0: circle confirms, 1: cross confirms
  int32_t graphicsThread;
  int32_t accessThread;
  int32_t fontThread;
  int32_t soundThread;
  int32_t result;        // written by the dialog
  int32_t reserved[4];
};
static_assert(sizeof(SceUtilityDialogCommon) == 48);
static_assert(offsetof(SceUtilityDialogCommon, result) == 0x1C);

namespace sce_err {
inline constexpr int32_t kUtilityInvalidStatus = E(0x80110001);  // another dialog runs / wrong step
inline constexpr int32_t kUtilityInvalidParamAddr = E(0x80110002);
inline constexpr int32_t kUtilityInvalidParamSize = E(0x80110004);
inline constexpr int32_t kUtilityWrongType = E(0x80110005);  // status asked of a dialog that is not the running one

// Save data. The groups follow the kind of operation: load (0x8011030x),
// delete (0x8011034x), save (0x8011038x), size query (0x801103Cx).
inline constexpr int32_t kSavedataType = E(0x80110300);  // mode not supported
inline constexpr int32_t kSavedataLoadNoMs = E(0x80110301);
inline constexpr int32_t kSavedataLoadEjectMs = E(0x80110302);
inline constexpr int32_t kSavedataLoadAccessError = E(0x80110305);
inline constexpr int32_t kSavedataLoadDataBroken = E(0x80110306);  // also: wrong key
inline constexpr int32_t kSavedataLoadNoData = E(0x80110307);
inline constexpr int32_t kSavedataLoadParam = E(0x80110308);
inline constexpr int32_t kSavedataLoadNoFile = E(0x80110309);  // the save is there, the file asked for is not
inline constexpr int32_t kSavedataLoadInternal = E(0x8011030B);
inline constexpr int32_t kSavedataDeleteNoMs = E(0x80110341);
inline constexpr int32_t kSavedataDeleteEjectMs = E(0x80110342);
inline constexpr int32_t kSavedataDeleteMsProtected = E(0x80110344);
inline constexpr int32_t kSavedataDeleteAccessError = E(0x80110345);
inline constexpr int32_t kSavedataDeleteNoData = E(0x80110347);
inline constexpr int32_t kSavedataDeleteParam = E(0x80110348);
inline constexpr int32_t kSavedataDeleteInternal = E(0x8011034B);
inline constexpr int32_t kSavedataSaveNoMs = E(0x80110381);
inline constexpr int32_t kSavedataSaveEjectMs = E(0x80110382);
inline constexpr int32_t kSavedataSaveNoSpace = E(0x80110383);
inline constexpr int32_t kSavedataSaveMsProtected = E(0x80110384);
inline constexpr int32_t kSavedataSaveAccessError = E(0x80110385);
inline constexpr int32_t kSavedataSaveDataBroken = E(0x80110386);
inline constexpr int32_t kSavedataSaveParam = E(0x80110388);
inline constexpr int32_t kSavedataSaveInternal = E(0x8011038B);
inline constexpr int32_t kSavedataSizesNoMs = E(0x801103C1);
inline constexpr int32_t kSavedataSizesEjectMs = E(0x801103C2);
inline constexpr int32_t kSavedataSizesAccessError = E(0x801103C5);
inline constexpr int32_t kSavedataSizesDataBroken = E(0x801103C6);
inline constexpr int32_t kSavedataSizesNoData = E(0x801103C7);
inline constexpr int32_t kSavedataSizesParam = E(0x801103C8);
inline constexpr int32_t kSavedataSizesInternal = E(0x801103CB);
}  // namespace sce_err

// ---- Save data ------------------------------------------------------------
//
// A save lives in ms0:/PSP/SAVEDATA/<gameName><saveName>/ as the data file
// (fileName), the icon (ICON0.PNG) and a small record of its texts, size and
// check value (PARAM.BIN). A save with a non-zero key keeps a keyed check
// value, never the key; a load with another key fails as broken data.

enum : int {
  PSP_UTILITY_SAVEDATA_AUTOLOAD = 0,    // load gameName+saveName, no dialog
  PSP_UTILITY_SAVEDATA_AUTOSAVE = 1,    // save, no dialog
  PSP_UTILITY_SAVEDATA_LOAD = 2,        // load, the player confirms
  PSP_UTILITY_SAVEDATA_SAVE = 3,        // save, the player confirms
  PSP_UTILITY_SAVEDATA_LISTLOAD = 4,    // the player picks from saveNameList
  PSP_UTILITY_SAVEDATA_LISTSAVE = 5,
  PSP_UTILITY_SAVEDATA_LISTDELETE = 6,
  PSP_UTILITY_SAVEDATA_DELETE = 7,      // the player picks among the game's saves
  PSP_UTILITY_SAVEDATA_SIZES = 8,       // free space, a save's size, a new save's size
  PSP_UTILITY_SAVEDATA_AUTODELETE = 9,
};

inline constexpr SceSize kSavedataParamSize = 1536;
inline constexpr SceSize kSavedataNameSize = 20;  // one saveName / saveNameList entry

// A file of the save: the icon and the other pictures and sounds.
struct SceUtilitySavedataFileData {
  pf::Ptr32<void> buf;
  SceSize bufSize;
  SceSize size;
  int32_t unused;
};
static_assert(sizeof(SceUtilitySavedataFileData) == 16);

// The texts the save shows in the console's lists.
struct SceUtilitySavedataSfoParam {
  char title[128];
  char savedataTitle[128];
  char detail[1024];
  uint8_t parentalLevel;
  uint8_t pad[3];
};
static_assert(sizeof(SceUtilitySavedataSfoParam) == 0x504);

// Icon and title shown for the "new save" entry of the save dialogs.
struct SceUtilitySavedataNewData {
  SceUtilitySavedataFileData icon0;
  pf::Ptr32<const char> title;
};
static_assert(sizeof(SceUtilitySavedataNewData) == 20);

// Size-query records.
struct SceUtilitySavedataMsFreeInfo {
  int32_t clusterSize;   // bytes
  int32_t freeClusters;
  int32_t freeSpaceKB;
  char freeSpaceStr[8];  // "123 MB"
};
static_assert(sizeof(SceUtilitySavedataMsFreeInfo) == 20);

struct SceUtilitySavedataUsedDataInfo {
  int32_t usedClusters;
  int32_t usedSpaceKB;
  char usedSpaceStr[8];
  int32_t usedSpace32KB;  // in 32 KB clusters
  char usedSpace32Str[8];
};
static_assert(sizeof(SceUtilitySavedataUsedDataInfo) == 28);

// Filled for the save named by its own gameName and saveName.
struct SceUtilitySavedataMsDataInfo {
  char gameName[13];
  char pad[3];
  char saveName[20];
  SceUtilitySavedataUsedDataInfo info;
};
static_assert(sizeof(SceUtilitySavedataMsDataInfo) == 64);

struct SceUtilitySavedataParam {
  SceUtilityDialogCommon base;
  int32_t mode;         // PSP_UTILITY_SAVEDATA_*
  int32_t bind;
  int32_t overwrite;
  char gameName[13];    // product code, e.g. 9 characters
  char pad0[3];
  char saveName[20];
  pf::Ptr32<char> saveNameList;  // char[n][20], ended by an empty name
  char fileName[13];
  char pad1[3];
  pf::Ptr32<void> dataBuf;
  SceSize dataBufSize;
  SceSize dataSize;     // bytes to save; bytes loaded
  SceUtilitySavedataSfoParam sfoParam;
  SceUtilitySavedataFileData icon0FileData;
  SceUtilitySavedataFileData icon1FileData;
  SceUtilitySavedataFileData pic1FileData;
  SceUtilitySavedataFileData snd0FileData;
  pf::Ptr32<SceUtilitySavedataNewData> newData;
  int32_t focus;
  int32_t abortStatus;
  pf::Ptr32<SceUtilitySavedataMsFreeInfo> msFree;
  pf::Ptr32<SceUtilitySavedataMsDataInfo> msData;
  pf::Ptr32<SceUtilitySavedataUsedDataInfo> utilityData;
  uint8_t key[16];      // all zero: a save without protection
  uint32_t secureVersion;
  int32_t multiStatus;
  uint32_t idList;
  uint32_t fileList;
  uint32_t sizeInfo;
};
static_assert(offsetof(SceUtilitySavedataParam, mode) == 0x030);
static_assert(offsetof(SceUtilitySavedataParam, overwrite) == 0x038);
static_assert(offsetof(SceUtilitySavedataParam, gameName) == 0x03C);
static_assert(offsetof(SceUtilitySavedataParam, saveName) == 0x04C);
static_assert(offsetof(SceUtilitySavedataParam, saveNameList) == 0x060);
static_assert(offsetof(SceUtilitySavedataParam, fileName) == 0x064);
static_assert(offsetof(SceUtilitySavedataParam, dataBuf) == 0x074);
static_assert(offsetof(SceUtilitySavedataParam, dataSize) == 0x07C);
static_assert(offsetof(SceUtilitySavedataParam, sfoParam) == 0x080);
static_assert(offsetof(SceUtilitySavedataParam, icon0FileData) == 0x584);
static_assert(offsetof(SceUtilitySavedataParam, snd0FileData) == 0x5B4);
static_assert(offsetof(SceUtilitySavedataParam, newData) == 0x5C4);
static_assert(offsetof(SceUtilitySavedataParam, abortStatus) == 0x5CC);
static_assert(offsetof(SceUtilitySavedataParam, msFree) == 0x5D0);
static_assert(offsetof(SceUtilitySavedataParam, utilityData) == 0x5D8);
static_assert(offsetof(SceUtilitySavedataParam, key) == 0x5DC);
static_assert(offsetof(SceUtilitySavedataParam, secureVersion) == 0x5EC);
static_assert(sizeof(SceUtilitySavedataParam) == kSavedataParamSize);

int sceUtilitySavedataInitStart(SceUtilitySavedataParam* params);
int sceUtilitySavedataGetStatus();
int sceUtilitySavedataUpdate(int animSpeed);
int sceUtilitySavedataShutdownStart();

// ---- Message dialog -------------------------------------------------------

enum : int {
  PSP_UTILITY_MSGDIALOG_MODE_ERROR = 0,  // shows errorValue
  PSP_UTILITY_MSGDIALOG_MODE_TEXT = 1,   // shows message
};

// Option bits.
enum : int {
  PSP_UTILITY_MSGDIALOG_OPTION_YESNO = 0x10,
  PSP_UTILITY_MSGDIALOG_OPTION_DEFAULT_NO = 0x100,
};

// buttonPressed values.
enum : int {
  PSP_UTILITY_MSGDIALOG_BUTTON_NONE = 0,
  PSP_UTILITY_MSGDIALOG_BUTTON_YES = 1,  // also OK
  PSP_UTILITY_MSGDIALOG_BUTTON_NO = 2,
  PSP_UTILITY_MSGDIALOG_BUTTON_BACK = 3,
};

struct SceUtilityMsgDialogParams {
  SceUtilityDialogCommon base;
  int32_t startError;
  int32_t mode;
  uint32_t errorValue;
  char message[512];
  int32_t options;
  int32_t buttonPressed;
};
static_assert(sizeof(SceUtilityMsgDialogParams) == 580);
static_assert(offsetof(SceUtilityMsgDialogParams, message) == 0x3C);

int sceUtilityMsgDialogInitStart(SceUtilityMsgDialogParams* params);
int sceUtilityMsgDialogGetStatus();
int sceUtilityMsgDialogUpdate(int animSpeed);
int sceUtilityMsgDialogShutdownStart();

// ---- Network configuration -----------------------------------------------

enum : int {
  PSP_NETCONF_ACTION_CONNECTAP = 0,
  PSP_NETCONF_ACTION_DISPLAYSTATUS = 1,
  PSP_NETCONF_ACTION_CONNECT_ADHOC = 2,
  PSP_NETCONF_ACTION_CREATE_ADHOC = 4,
  PSP_NETCONF_ACTION_JOIN_ADHOC = 5,
};

struct SceUtilityNetconfAdhoc {
  char name[8];      // group name, not terminated when 8 long
  uint32_t timeout;  // seconds
};
static_assert(sizeof(SceUtilityNetconfAdhoc) == 12);

struct SceUtilityNetconfParams {
  SceUtilityDialogCommon base;
  int32_t action;
  pf::Ptr32<SceUtilityNetconfAdhoc> adhocParam;
  int32_t hotspot;
  int32_t hotspotConnected;
};
static_assert(sizeof(SceUtilityNetconfParams) == 64);

int sceUtilityNetconfInitStart(SceUtilityNetconfParams* params);
int sceUtilityNetconfGetStatus();
int sceUtilityNetconfUpdate(int animSpeed);
int sceUtilityNetconfShutdownStart();

// ---- Game sharing ---------------------------------------------------------

enum : int {
  PSP_UTILITY_GAMESHARING_MODE_SINGLE = 1,
  PSP_UTILITY_GAMESHARING_MODE_MULTIPLE = 2,
};

enum : int {
  PSP_UTILITY_GAMESHARING_DATA_TYPE_FILE = 1,
  PSP_UTILITY_GAMESHARING_DATA_TYPE_MEMORY = 2,
};

// shareResult values.
enum : int {
  PSP_UTILITY_GAMESHARING_RESULT_SENT = 1,
  PSP_UTILITY_GAMESHARING_RESULT_CANCELLED = 2,
  PSP_UTILITY_GAMESHARING_RESULT_FAILED = 3,
};

struct SceUtilityGameSharingParams {
  SceUtilityDialogCommon base;
  int32_t unused0;
  int32_t unused1;
  char name[8];
  int32_t unused2;
  int32_t unused3;
  int32_t unused4;
  int32_t shareResult;           // PSP_UTILITY_GAMESHARING_RESULT_*
  pf::Ptr32<const char> filePath;  // the program to send (data type FILE)
  int32_t mode;
  int32_t dataType;
  pf::Ptr32<void> data;          // the program to send (data type MEMORY)
  SceSize dataSize;
};
static_assert(sizeof(SceUtilityGameSharingParams) == 100);
static_assert(offsetof(SceUtilityGameSharingParams, shareResult) == 0x4C);

int sceUtilityGameSharingInitStart(SceUtilityGameSharingParams* params);
int sceUtilityGameSharingGetStatus();
int sceUtilityGameSharingUpdate(int animSpeed);
int sceUtilityGameSharingShutdownStart();
