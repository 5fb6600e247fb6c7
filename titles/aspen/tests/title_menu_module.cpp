// aspen_title_menu: DAMSON's title-course module (titles/damson/tests/
// title_course.h says its courses and what it prints) with aspen's record
// and configuration: ASPEN's title menu.
#include "platform/module.h"
#include "titles/damson/tests/title_course.h"

const pf::ModuleInfo pf::kModuleInfo = {"aspen_title_menu", damson_title_menu_main};
