// The DAMSON module's record: it carries the three versions, starts with
// DAMSON's own programs and leaves by starting the chosen version's module.
// Apart from the module's configuration so that the tests' modules and unit
// tests run the same program.
#include "titles/damson/adapters/module_record.h"

#include "shell/title/title_numbers.h"

const DamsonModuleRecord kModuleRecord = {
    .game_programs = {3, 13},
    .test_program = 9,
    .title_numbers = {kTitleDamsonNormal, kTitleDamsonAspen, kTitleDamson},
    .other_title_number = kTitleDamson,
    .fresh_start_version = 2,
    .version_modules = {"disc0:/PSP_GAME/USRDIR/KVX/KVXNORMAL.PRX", "disc0:/PSP_GAME/USRDIR/KVX/KVXASPEN.PRX",
                        "disc0:/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX"},
};
