// damson_title_menu: DAMSON's module with game task 0 at the title flow, its
// course from the environment (title_course.h).
#include "platform/module.h"
#include "titles/damson/tests/title_course.h"

const pf::ModuleInfo pf::kModuleInfo = {"damson_title_menu", damson_title_menu_main};
