// System parameters, the language mode of the system's overlay and the
// utility's network-module loader.
//
// Our declarations, with the call names, ids and results the modules use.
// The values come from the runner's options (platform/sysparam_host.h), with
// the console's defaults.
#pragma once

#include "console/errors.h"
#include "console/types.h"

enum : int {
  PSP_SYSTEMPARAM_ID_STRING_NICKNAME = 1,
  PSP_SYSTEMPARAM_ID_INT_ADHOC_CHANNEL = 2,
  PSP_SYSTEMPARAM_ID_INT_WLAN_POWERSAVE = 3,
  PSP_SYSTEMPARAM_ID_INT_DATE_FORMAT = 4,
  PSP_SYSTEMPARAM_ID_INT_TIME_FORMAT = 5,
  PSP_SYSTEMPARAM_ID_INT_TIMEZONE = 6,       // minutes from UTC
  PSP_SYSTEMPARAM_ID_INT_DAYLIGHTSAVINGS = 7,
  PSP_SYSTEMPARAM_ID_INT_LANGUAGE = 8,
  PSP_SYSTEMPARAM_ID_INT_BUTTON_PREFERENCE = 9,  // which button confirms
};

enum : int {
  PSP_SYSTEMPARAM_LANGUAGE_JAPANESE = 0,
  PSP_SYSTEMPARAM_LANGUAGE_ENGLISH = 1,
  PSP_SYSTEMPARAM_LANGUAGE_FRENCH = 2,
  PSP_SYSTEMPARAM_LANGUAGE_SPANISH = 3,
  PSP_SYSTEMPARAM_LANGUAGE_GERMAN = 4,
  PSP_SYSTEMPARAM_LANGUAGE_ITALIAN = 5,
  PSP_SYSTEMPARAM_LANGUAGE_DUTCH = 6,
  PSP_SYSTEMPARAM_LANGUAGE_PORTUGUESE = 7,
  PSP_SYSTEMPARAM_LANGUAGE_RUSSIAN = 8,
  PSP_SYSTEMPARAM_LANGUAGE_KOREAN = 9,
  PSP_SYSTEMPARAM_LANGUAGE_CHINESE_TRADITIONAL = 10,
  PSP_SYSTEMPARAM_LANGUAGE_CHINESE_SIMPLIFIED = 11,
};

enum : int {
  PSP_SYSTEMPARAM_BUTTON_CIRCLE = 0,  // circle confirms
  PSP_SYSTEMPARAM_BUTTON_CROSS = 1,   // cross confirms
};

enum : int {
  PSP_SYSTEMPARAM_DATE_FORMAT_YYYYMMDD = 0,
  PSP_SYSTEMPARAM_DATE_FORMAT_MMDDYYYY = 1,
  PSP_SYSTEMPARAM_DATE_FORMAT_DDMMYYYY = 2,
  PSP_SYSTEMPARAM_TIME_FORMAT_24HR = 0,
  PSP_SYSTEMPARAM_TIME_FORMAT_12HR = 1,
};

// The nickname is UTF-8, at most 128 bytes with its terminating NUL.
inline constexpr int kSystemParamNicknameSize = 128;

// Network modules of the utility loader.
enum : int {
  PSP_NET_MODULE_COMMON = 1,
  PSP_NET_MODULE_ADHOC = 2,
  PSP_NET_MODULE_INET = 3,
  PSP_NET_MODULE_PARSEURI = 4,
  PSP_NET_MODULE_PARSEHTTP = 5,
  PSP_NET_MODULE_HTTP = 6,
  PSP_NET_MODULE_SSL = 7,
};

namespace sce_err {
inline constexpr int32_t kSystemParamFail = E(0x80110103);      // unknown id or bad value
inline constexpr int32_t kNetModuleBadId = E(0x80110801);
inline constexpr int32_t kNetModuleAlreadyLoaded = E(0x80110802);
inline constexpr int32_t kNetModuleNotLoaded = E(0x80110803);
}  // namespace sce_err

int sceUtilityGetSystemParamInt(int id, int* value);
int sceUtilitySetSystemParamInt(int id, int value);
// Copies the string with its NUL; a longer string is cut to len - 1 bytes.
int sceUtilityGetSystemParamString(int id, char* str, int len);
int sceUtilitySetSystemParamString(int id, const char* str);

// The language and confirm button the system's overlay (volume bar, HOME
// menu) uses.
int sceImposeSetLanguageMode(int language, int button);
int sceImposeGetLanguageMode(int* language, int* button);

int sceUtilityLoadNetModule(int module);
int sceUtilityUnloadNetModule(int module);
