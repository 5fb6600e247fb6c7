// hazel_scene: the hazel module with a scene of its machine in place of its
// game (tests/scene.h), for the golden pictures of each display mode.
#include "platform/module.h"
#include "titles/hazel/tests/scene.h"

const pf::ModuleInfo pf::kModuleInfo = {"hazel_scene", hazelscene::SceneMain};
