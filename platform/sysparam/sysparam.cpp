// System parameters, the overlay's language mode and the utility's network
// modules.
#include "console/sysparam.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "io/service.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "platform/sysparam_host.h"

namespace pf::sysparam {
namespace {

// The initialisers are the defaults, and Reset brings them back by assigning a fresh Params, so a
// new field needs no reset code of its own. The single instance g holds the process-wide values;
// g_nodes can override the nickname and the ad hoc channel.
struct Params {
  int adhoc_channel = 0;
  int wlan_powersave = 1;
  int date_format = PSP_SYSTEMPARAM_DATE_FORMAT_MMDDYYYY;
  int time_format = PSP_SYSTEMPARAM_TIME_FORMAT_12HR;
  int timezone = 0;
  int daylight = 0;
  int language = PSP_SYSTEMPARAM_LANGUAGE_ENGLISH;
  int button = PSP_SYSTEMPARAM_BUTTON_CROSS;
  char nickname[kSystemParamNicknameSize] = "PSP";
  // The overlay's language mode, set by the module.
  int impose_language = PSP_SYSTEMPARAM_LANGUAGE_ENGLISH;
  int impose_button = PSP_SYSTEMPARAM_BUTTON_CROSS;
  unsigned net_modules = 0;  // bit n: module n loaded
};

Params g;
struct NodeParams {
  std::string nickname;  // empty: the process's
  int adhoc_channel = -1;  // -1: the process's
};
// An entry appears when one of the node setters first succeeds. The field that was not set keeps
// its "use the process's" mark, so a node given only a channel still shows g.nickname.
std::map<int, NodeParams> g_nodes;
// Called before state is changed, so that whatever a run sets is undone by Reset. Unloading a
// module does without it, because a bit it can clear was set by a load that had already called it.
void Hook() { io::ResetAtRunEnd(Reset); }

// Getters and setters share this id table. An id added here also needs a case in Allowed, or
// SetInt refuses it. The nickname is not an int and has no slot.
int* Slot(int id) {
  switch (id) {
    case PSP_SYSTEMPARAM_ID_INT_ADHOC_CHANNEL: return &g.adhoc_channel;
    case PSP_SYSTEMPARAM_ID_INT_WLAN_POWERSAVE: return &g.wlan_powersave;
    case PSP_SYSTEMPARAM_ID_INT_DATE_FORMAT: return &g.date_format;
    case PSP_SYSTEMPARAM_ID_INT_TIME_FORMAT: return &g.time_format;
    case PSP_SYSTEMPARAM_ID_INT_TIMEZONE: return &g.timezone;
    case PSP_SYSTEMPARAM_ID_INT_DAYLIGHTSAVINGS: return &g.daylight;
    case PSP_SYSTEMPARAM_ID_INT_LANGUAGE: return &g.language;
    case PSP_SYSTEMPARAM_ID_INT_BUTTON_PREFERENCE: return &g.button;
    default: return nullptr;
  }
}

// Also vets the overlay's pair and the nodes' channels, so a changed range reaches those callers
// too.
bool Allowed(int id, int v) {
  switch (id) {
    case PSP_SYSTEMPARAM_ID_INT_ADHOC_CHANNEL: return v == 0 || v == 1 || v == 6 || v == 11;
    case PSP_SYSTEMPARAM_ID_INT_WLAN_POWERSAVE:
    case PSP_SYSTEMPARAM_ID_INT_DAYLIGHTSAVINGS:
    case PSP_SYSTEMPARAM_ID_INT_TIME_FORMAT:
    case PSP_SYSTEMPARAM_ID_INT_BUTTON_PREFERENCE: return v == 0 || v == 1;
    case PSP_SYSTEMPARAM_ID_INT_DATE_FORMAT: return v >= 0 && v <= 2;
    // Minutes, from -720 to 840; -300 is five hours behind.
    case PSP_SYSTEMPARAM_ID_INT_TIMEZONE: return v >= -12 * 60 && v <= 14 * 60;
    case PSP_SYSTEMPARAM_ID_INT_LANGUAGE:
      return v >= PSP_SYSTEMPARAM_LANGUAGE_JAPANESE && v <= PSP_SYSTEMPARAM_LANGUAGE_CHINESE_SIMPLIFIED;
    default: return false;
  }
}

bool ValidNickname(const char* s) {
  // The bound stops the scan at the buffer size. A result equal to that size means no terminator
  // was found, so the name would not fit with its ending zero.
  size_t n = strnlen(s, kSystemParamNicknameSize);
  return n > 0 && n < size_t(kSystemParamNicknameSize);
}

// Takes a whole decimal number and leaves out untouched on failure. "12x" fails because parsing
// stops at the x.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtol reports overflow through errno but does not clear it on success, so an old error would
  // otherwise look like a new one.
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
  if (errno || *end || v < -100000 || v > 100000) return false;
  out = int(v);
  return true;
}

}  // namespace

// An unknown id or a refused value changes nothing.
bool SetInt(int id, int value) {
  Hook();
  int* slot = Slot(id);
  if (!slot || !Allowed(id, value)) return false;
  *slot = value;
  // The overlay follows the system setting. It does not work the other way:
  // sceImposeSetLanguageMode leaves g.language and g.button alone.
  if (id == PSP_SYSTEMPARAM_ID_INT_LANGUAGE) g.impose_language = value;
  if (id == PSP_SYSTEMPARAM_ID_INT_BUTTON_PREFERENCE) g.impose_button = value;
  return true;
}

// Returns 0 for an unknown id, which looks the same as a stored 0. Node overrides are not
// consulted.
int GetInt(int id) {
  int* slot = Slot(id);
  return slot ? *slot : 0;
}

bool SetNickname(const std::string& name) {
  Hook();
  if (name.empty() || name.size() >= size_t(kSystemParamNicknameSize)) return false;
  // Without the clearing, "Al" written over "Hanako" would read "Alnako".
  std::memset(g.nickname, 0, sizeof g.nickname);
  std::memcpy(g.nickname, name.data(), name.size());
  return true;
}

// Splits at the first '=', so a value may itself contain one. Apart from nickname, each key picks
// an id and a number, and SetInt at the end applies the range check.
bool SetFromOption(const std::string& key_value, std::string& error) {
  size_t eq = key_value.find('=');
  if (eq == std::string::npos) {
    error = "--sysparam needs key=value, not '" + key_value + "'";
    return false;
  }
  std::string key = key_value.substr(0, eq);
  std::string value = key_value.substr(eq + 1);
  // The index is the value stored, so the order must match the language constants.
  static const char* const kLanguages[] = {"japanese", "english", "french", "spanish",
                                           "german",   "italian", "dutch",  "portuguese",
                                           "russian",  "korean",  "chinese-traditional",
                                           "chinese-simplified"};
  int id = 0;
  int v = 0;
  bool parsed = false;
  if (key == "nickname") {
    if (SetNickname(value)) return true;
    error = "--sysparam nickname takes 1 to 127 bytes";
    return false;
  } else if (key == "language") {
    id = PSP_SYSTEMPARAM_ID_INT_LANGUAGE;
    for (int i = 0; i < 12; ++i) {
      if (value == kLanguages[i]) v = i, parsed = true;
    }
    // Not a known name, so try a number: "4" gives 4. "12" parses too, but SetInt refuses it.
    if (!parsed) parsed = ParseInt(value, v);
  } else if (key == "confirm") {
    id = PSP_SYSTEMPARAM_ID_INT_BUTTON_PREFERENCE;
    parsed = value == "circle" || value == "cross";
    // A wrong word also gets a value here; parsed is what keeps it from being stored.
    v = value == "cross" ? PSP_SYSTEMPARAM_BUTTON_CROSS : PSP_SYSTEMPARAM_BUTTON_CIRCLE;
  } else if (key == "date") {
    id = PSP_SYSTEMPARAM_ID_INT_DATE_FORMAT;
    const char* names[] = {"ymd", "mdy", "dmy"};
    for (int i = 0; i < 3; ++i) {
      if (value == names[i]) v = i, parsed = true;
    }
  } else if (key == "time") {
    id = PSP_SYSTEMPARAM_ID_INT_TIME_FORMAT;
    parsed = value == "24" || value == "12";
    v = value == "12" ? PSP_SYSTEMPARAM_TIME_FORMAT_12HR : PSP_SYSTEMPARAM_TIME_FORMAT_24HR;
  } else if (key == "timezone") {
    id = PSP_SYSTEMPARAM_ID_INT_TIMEZONE;
    parsed = ParseInt(value, v);
  } else if (key == "daylight") {
    id = PSP_SYSTEMPARAM_ID_INT_DAYLIGHTSAVINGS;
    parsed = ParseInt(value, v);
  } else if (key == "adhoc-channel") {
    id = PSP_SYSTEMPARAM_ID_INT_ADHOC_CHANNEL;
    parsed = ParseInt(value, v);
  } else if (key == "powersave") {
    id = PSP_SYSTEMPARAM_ID_INT_WLAN_POWERSAVE;
    parsed = ParseInt(value, v);
  } else {
    error = "--sysparam: unknown key '" + key + "'";
    return false;
  }
  // parsed must be tested first: "date=" leaves v at 0, which Allowed would accept.
  if (!parsed || !SetInt(id, v)) {
    error = "--sysparam: bad value '" + value + "' for " + key;
    return false;
  }
  return true;
}

void Reset() {
  g = Params{};
  g_nodes.clear();
}

bool SetNodeNickname(int node, const std::string& name) {
  Hook();
  // A zero byte inside the name would end it early for a caller reading it as a C string.
  if (name.empty() || name.size() >= size_t(kSystemParamNicknameSize) || name.find('\0') != std::string::npos) {
    return false;
  }
  g_nodes[node].nickname = name;
  return true;
}

bool SetNodeAdhocChannel(int node, int channel) {
  Hook();
  if (!Allowed(PSP_SYSTEMPARAM_ID_INT_ADHOC_CHANNEL, channel)) return false;
  g_nodes[node].adhoc_channel = channel;
  return true;
}

std::string Nickname(int node) {
  auto it = g_nodes.find(node);
  if (it != g_nodes.end() && !it->second.nickname.empty()) return it->second.nickname;
  return std::string(g.nickname, strnlen(g.nickname, sizeof g.nickname));
}

int AdhocChannel(int node) {
  auto it = g_nodes.find(node);
  // 0 is a valid override, so only a negative value means "not set".
  if (it != g_nodes.end() && it->second.adhoc_channel >= 0) return it->second.adhoc_channel;
  return g.adhoc_channel;
}

bool NetModuleLoaded(int module) {
  // The range test comes first because shifting by a negative or too large count is undefined.
  return module >= PSP_NET_MODULE_COMMON && module <= PSP_NET_MODULE_SSL && (g.net_modules >> module) & 1;
}

}  // namespace pf::sysparam

using namespace pf::sysparam;

// The id is checked before the pointer, so a bad id with a null pointer reports the id. The
// channel is the one int a node can override.
int sceUtilityGetSystemParamInt(int id, int* value) {
  int* slot = Slot(id);
  if (!slot) return sce_err::kSystemParamFail;
  if (!value) return sce_err::kInvalidPointer;
  *value = id == PSP_SYSTEMPARAM_ID_INT_ADHOC_CHANNEL ? AdhocChannel(pf::kern::CurrentNode()) : *slot;
  return 0;
}

int sceUtilitySetSystemParamInt(int id, int value) {
  return SetInt(id, value) ? 0 : sce_err::kSystemParamFail;
}

int sceUtilityGetSystemParamString(int id, char* str, int len) {
  if (id != PSP_SYSTEMPARAM_ID_STRING_NICKNAME) return sce_err::kSystemParamFail;
  // A len of 0 must stop here: len - 1 would turn into a huge size_t below.
  if (!str || len <= 0) return sce_err::kInvalidPointer;
  std::string name = Nickname(pf::kern::CurrentNode());
  // One byte is kept for the ending zero, so a len of 1 gives an empty string.
  size_t n = std::min(name.size(), size_t(len - 1));
  std::memcpy(str, name.data(), n);
  str[n] = 0;
  return 0;
}

int sceUtilitySetSystemParamString(int id, const char* str) {
  if (id != PSP_SYSTEMPARAM_ID_STRING_NICKNAME) return sce_err::kSystemParamFail;
  if (!str) return sce_err::kInvalidPointer;
  if (!ValidNickname(str)) return sce_err::kSystemParamFail;
  Hook();
  std::memset(g.nickname, 0, sizeof g.nickname);
  std::memcpy(g.nickname, str, strnlen(str, sizeof g.nickname));
  return 0;
}

int sceImposeSetLanguageMode(int language, int button) {
  // Both values are checked before either is stored, so a refused call leaves the pair as it was.
  if (!Allowed(PSP_SYSTEMPARAM_ID_INT_LANGUAGE, language) ||
      !Allowed(PSP_SYSTEMPARAM_ID_INT_BUTTON_PREFERENCE, button)) {
    return sce_err::kInvalidValue;
  }
  Hook();
  g.impose_language = language;
  g.impose_button = button;
  return 0;
}

int sceImposeGetLanguageMode(int* language, int* button) {
  if (!language || !button) return sce_err::kInvalidPointer;
  *language = g.impose_language;
  *button = g.impose_button;
  return 0;
}

// Loading only sets the module's bit.
int sceUtilityLoadNetModule(int module) {
  if (module < PSP_NET_MODULE_COMMON || module > PSP_NET_MODULE_SSL) return sce_err::kNetModuleBadId;
  if (NetModuleLoaded(module)) return sce_err::kNetModuleAlreadyLoaded;
  Hook();
  g.net_modules |= 1u << module;
  return 0;
}

int sceUtilityUnloadNetModule(int module) {
  if (module < PSP_NET_MODULE_COMMON || module > PSP_NET_MODULE_SSL) return sce_err::kNetModuleBadId;
  if (!NetModuleLoaded(module)) return sce_err::kNetModuleNotLoaded;
  g.net_modules &= ~(1u << module);
  return 0;
}
