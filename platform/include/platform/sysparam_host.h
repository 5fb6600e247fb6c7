// System parameters for the host: the runner sets them from its options
// before a run; every run starts from the console's defaults otherwise:
// English, cross confirms, nickname "PSP", ad hoc channel automatic, WLAN
// power saving on, dates month/day/year, 12-hour clock, UTC, no daylight
// saving.
#pragma once

#include <string>

namespace pf::sysparam {

// Sets an integer parameter (PSP_SYSTEMPARAM_ID_INT_*); false for an unknown
// id or a value the console does not allow.
bool SetInt(int id, int value);
int GetInt(int id);  // 0 for an unknown id
// The nickname: UTF-8, 1 to 127 bytes.
bool SetNickname(const std::string& name);

// Sets a parameter from the runner's "--sysparam key=value": keys language
// (0-11 or a name: japanese, english, ...), confirm (circle, cross),
// nickname, date (ymd, mdy, dmy), time (24, 12), timezone (minutes from
// UTC), daylight (0, 1), adhoc-channel (0, 1, 6, 11), powersave (0, 1).
// On failure returns false with a message.
bool SetFromOption(const std::string& key_value, std::string& error);

void Reset();  // the defaults; also done at the end of each run

// Consoles (nodes) that share one process, in platform tests, may each have
// their own nickname and ad hoc channel; a node without one has the
// process's. The calls of a thread read its node's values.
bool SetNodeNickname(int node, const std::string& name);
bool SetNodeAdhocChannel(int node, int channel);
std::string Nickname(int node);
int AdhocChannel(int node);

// Whether the utility loaded a network module (1-7).
bool NetModuleLoaded(int module);

}  // namespace pf::sysparam
