/*
 * Checks the process information helpers: the path and folder of the running program, the module
 * that holds a given address, and overrides for the module name, clock, tick count, debugger check
 * and debug output. Each override is cleared again by passing an empty value, and every test here
 * clears what it sets before it ends.
 */
#include "platform/system/system_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

TEST(SystemInfo, ModuleFileNameIsThisTestProgram)
{
    std::string name = ModuleFileName();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.front(), '/');
    EXPECT_NE(name.find("platform_tests"), std::string::npos) << name;
    // The folder is the path up to and including the last slash.
    EXPECT_EQ(ProgramFolder(), name.substr(0, name.rfind('/') + 1));
}

TEST(SystemInfo, ModuleOfAnAddressIsTheLibraryHoldingIt)
{
    // ModuleFileName's own code lies in the shared library, which sits in the same folder as the
    // test program.
    EXPECT_EQ(ModuleFileNameOf(reinterpret_cast<const void*>(&ModuleFileName)).substr(ProgramFolder().size()),
              "libplatform.so");
    static const int local = 0;
    // A static variable of the test program maps to the program itself.
    EXPECT_EQ(ModuleFileNameOf(&local), ModuleFileName());
}

TEST(SystemInfo, OverridesReplaceAndRestore)
{
    SetModuleFileNameOverride("/opt/kelvo/bin/KelvoSurvey");
    EXPECT_EQ(ModuleFileName(), "/opt/kelvo/bin/KelvoSurvey");
    EXPECT_EQ(ProgramFolder(), "/opt/kelvo/bin/");
    SetModuleFileNameOverride(std::nullopt);
    EXPECT_NE(ModuleFileName(), "/opt/kelvo/bin/KelvoSurvey");

    SetNowOverride([] { return 45000.25; });
    EXPECT_EQ(Now(), 45000.25);
    // An empty function brings back the real clock.
    SetNowOverride({});
    // The real clock is well after 2020 (43831 days).
    EXPECT_GT(Now(), 43831.0);

    SetTickCountOverride([] { return 0xFFFFFFF0u; });
    EXPECT_EQ(TickCount(), 0xFFFFFFF0u);
    SetTickCountOverride({});

    SetDebuggerPresentOverride(true);
    EXPECT_TRUE(IsDebuggerPresent());
    // A debugger being present makes this a development run; with the debugger forced absent, it
    // is not.
    EXPECT_TRUE(IsDevelopmentRun());
    SetDebuggerPresentOverride(false);
    EXPECT_FALSE(IsDevelopmentRun());
    SetDebuggerPresentOverride(std::nullopt);
}

TEST(SystemInfo, DebugOutputGoesToTheOverride)
{
    std::vector<std::string> seen;
    SetDebugOutputOverride([&](const std::string& text) { seen.push_back(text); });
    OutputDebugText("Сообщение");
    SetDebugOutputOverride({});
    EXPECT_EQ(seen, std::vector<std::string>{"Сообщение"});
}

TEST(SystemInfo, UserStateFolderFollowsXdgStateHome)
{
    // Saved so it can be restored at the end; a variable that was unset stays unset.
    std::string saved = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_STATE_HOME", "/var/tmp/state", 1);
    EXPECT_EQ(UserStateFolder(), "/var/tmp/state/KelvoSurvey/");
    // An empty or relative value is ignored.
    setenv("XDG_STATE_HOME", "relative/state", 1);
    // A relative value falls back to HOME followed by .local/state.
    EXPECT_EQ(UserStateFolder(), home + "/.local/state/KelvoSurvey/");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(UserStateFolder(), home + "/.local/state/KelvoSurvey/");
    if (!saved.empty())
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
}
