// What the ALDER module gives the shell: its configuration and the title's
// classes behind it. (The module's name and main are in module_info.cpp, so
// the tests' modules can carry the same title.)
#include "shell/system/startup.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "titles/alder/adapters/title_info_alder.h"
#include "titles/alder/alder.h"
#include "titles/alder/adapters/options_alder.h"
#include "titles/alder/adapters/score_parser.h"
#include "titles/alder/adapters/settings_adapter.h"

const TitleConfig kTitleConfig = {kTitleAlder,
                                  ShellSystemModules,
                                  kShellSystemModuleCount,
                                  GetModuleTitleSettings,
                                  DeleteModuleTitleSettings,
                                  CreateAlderCheckpointState,
                                  CreateAlderTitleInfo,
                                  CreateAlderScoreRecord,
                                  CreateAlderOptionCategory};
