// System parameters: the console's defaults, the runner's option, the
// calls' checks; the overlay's language mode; the network modules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/sysparam.h"
#include "platform/sysparam_host.h"
#include "service_test.h"

namespace {

using svctest::RunOnThread;

// The -99 start value exposes a getter that reports success without writing.
int Param(int id) {
  int v = -99;
  EXPECT_EQ(sceUtilityGetSystemParamInt(id, &v), 0);
  return v;
}

// The order matters: the first run must see untouched defaults, the options are then set outside
// any run, the second run reads them, and its end clears them.
TEST(SysParam, DefaultsAndTheRunnerOption) {
  RunOnThread([] {
    EXPECT_EQ(Param(PSP_SYSTEMPARAM_ID_INT_LANGUAGE), PSP_SYSTEMPARAM_LANGUAGE_ENGLISH);
    EXPECT_EQ(Param(PSP_SYSTEMPARAM_ID_INT_BUTTON_PREFERENCE), PSP_SYSTEMPARAM_BUTTON_CROSS);
    EXPECT_EQ(Param(PSP_SYSTEMPARAM_ID_INT_DATE_FORMAT), PSP_SYSTEMPARAM_DATE_FORMAT_MMDDYYYY);
    char name[128];
    EXPECT_EQ(sceUtilityGetSystemParamString(PSP_SYSTEMPARAM_ID_STRING_NICKNAME, name, sizeof name), 0);
    EXPECT_STREQ(name, "PSP");
  });
  std::string error;
  struct Case {
    const char* option;
    int id;
    int value;
  };
  // Language is set twice, by name and then by number, so 4 is what remains for the second run.
  for (Case c : {Case{"language=japanese", PSP_SYSTEMPARAM_ID_INT_LANGUAGE, 0},
                 Case{"language=4", PSP_SYSTEMPARAM_ID_INT_LANGUAGE, 4},
                 Case{"confirm=circle", PSP_SYSTEMPARAM_ID_INT_BUTTON_PREFERENCE, 0},
                 Case{"date=dmy", PSP_SYSTEMPARAM_ID_INT_DATE_FORMAT, 2},
                 Case{"time=24", PSP_SYSTEMPARAM_ID_INT_TIME_FORMAT, 0},
                 Case{"timezone=-300", PSP_SYSTEMPARAM_ID_INT_TIMEZONE, -300},
                 Case{"adhoc-channel=6", PSP_SYSTEMPARAM_ID_INT_ADHOC_CHANNEL, 6}}) {
    ASSERT_TRUE(pf::sysparam::SetFromOption(c.option, error)) << c.option << ": " << error;
    EXPECT_EQ(pf::sysparam::GetInt(c.id), c.value) << c.option;
  }
  // Each entry fails in its own way: "language=12" is a number one past the last language,
  // "nickname" has no '=', "nickname=" has an empty value, and channel 3 is not among the allowed
  // channels.
  for (const char* bad : {"language=klingon", "language=12", "confirm=square", "date=", "bogus=1", "nickname",
                          "adhoc-channel=3", "nickname="}) {
    EXPECT_FALSE(pf::sysparam::SetFromOption(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  ASSERT_TRUE(pf::sysparam::SetFromOption("nickname=Hanako", error));
  RunOnThread([] {
    // Four bytes hold three letters and the ending zero.
    char name[4];
    // A short buffer gets the start of the name, ended.
    EXPECT_EQ(sceUtilityGetSystemParamString(PSP_SYSTEMPARAM_ID_STRING_NICKNAME, name, sizeof name), 0);
    EXPECT_STREQ(name, "Han");
    // Still 4, so the refused "language=klingon" and "language=12" did not touch the stored value.
    EXPECT_EQ(Param(PSP_SYSTEMPARAM_ID_INT_LANGUAGE), 4);
  });
  // The run's end brought the defaults back.
  EXPECT_EQ(pf::sysparam::GetInt(PSP_SYSTEMPARAM_ID_INT_LANGUAGE), PSP_SYSTEMPARAM_LANGUAGE_ENGLISH);
}

TEST(SysParam, CallsCheckTheirIdsAndValues) {
  RunOnThread([] {
    int v;
    char s[8];
    // The nickname's id is known, but not to the int getter; the string getter below refuses an
    // int's id in the same way.
    EXPECT_EQ(sceUtilityGetSystemParamInt(PSP_SYSTEMPARAM_ID_STRING_NICKNAME, &v), sce_err::kSystemParamFail);
    EXPECT_EQ(sceUtilityGetSystemParamInt(77, &v), sce_err::kSystemParamFail);
    EXPECT_EQ(sceUtilityGetSystemParamString(PSP_SYSTEMPARAM_ID_INT_LANGUAGE, s, 8), sce_err::kSystemParamFail);
    EXPECT_EQ(sceUtilitySetSystemParamInt(PSP_SYSTEMPARAM_ID_INT_LANGUAGE, 99), sce_err::kSystemParamFail);
    EXPECT_EQ(sceUtilitySetSystemParamString(PSP_SYSTEMPARAM_ID_STRING_NICKNAME, ""), sce_err::kSystemParamFail);

    int lang = -1, button = -1;
    EXPECT_EQ(sceImposeGetLanguageMode(&lang, &button), 0);
    EXPECT_EQ(lang, PSP_SYSTEMPARAM_LANGUAGE_ENGLISH);
    EXPECT_EQ(sceImposeSetLanguageMode(PSP_SYSTEMPARAM_LANGUAGE_FRENCH, PSP_SYSTEMPARAM_BUTTON_CIRCLE), 0);
    sceImposeGetLanguageMode(&lang, &button);
    EXPECT_EQ(lang, PSP_SYSTEMPARAM_LANGUAGE_FRENCH);
    EXPECT_EQ(button, PSP_SYSTEMPARAM_BUTTON_CIRCLE);
    // Button 0 is valid, so the language alone causes the refusal.
    EXPECT_EQ(sceImposeSetLanguageMode(40, 0), sce_err::kInvalidValue);
  });
}

// COMMON and ADHOC are loaded together to show that each has its own state: unloading one leaves
// the other loaded.
TEST(SysParam, NetModulesLoadOnceAndUnloadOnce) {
  RunOnThread([] {
    EXPECT_EQ(sceUtilityLoadNetModule(PSP_NET_MODULE_COMMON), 0);
    EXPECT_EQ(sceUtilityLoadNetModule(PSP_NET_MODULE_ADHOC), 0);
    EXPECT_EQ(sceUtilityLoadNetModule(PSP_NET_MODULE_COMMON), sce_err::kNetModuleAlreadyLoaded);
    EXPECT_TRUE(pf::sysparam::NetModuleLoaded(PSP_NET_MODULE_ADHOC));
    EXPECT_EQ(sceUtilityUnloadNetModule(PSP_NET_MODULE_ADHOC), 0);
    EXPECT_EQ(sceUtilityUnloadNetModule(PSP_NET_MODULE_ADHOC), sce_err::kNetModuleNotLoaded);
    // 0 and 8 lie outside the range of module numbers, and the range is checked before the loaded
    // state.
    EXPECT_EQ(sceUtilityLoadNetModule(0), sce_err::kNetModuleBadId);
    EXPECT_EQ(sceUtilityLoadNetModule(8), sce_err::kNetModuleBadId);
  });
  // COMMON was never unloaded, so false here shows that the run's end cleared it.
  EXPECT_FALSE(pf::sysparam::NetModuleLoaded(PSP_NET_MODULE_COMMON));
}

}  // namespace
