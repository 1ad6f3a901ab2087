// Module instance ids: one per module file, stable, and mapped back.

#include "platform/system/module_instances.h"
#include "platform/system/system_info.h"

#include <gtest/gtest.h>

namespace {

int LocalFunction() { return 1; }
int OtherFunction() { return 2; }

TEST(ModuleInstances, OneIdPerModuleMappedBackToItsFile)
{
    const std::uint32_t own = ModuleInstance(reinterpret_cast<const void*>(&LocalFunction));
    EXPECT_NE(own, 0u);
    EXPECT_EQ(ModuleInstance(reinterpret_cast<const void*>(&OtherFunction)), own);
    EXPECT_EQ(ModuleInstanceFileName(own), ModuleFileName());
    // The platform library is a module of its own.
    const std::uint32_t platform = ModuleInstance(reinterpret_cast<const void*>(&ModuleInstance));
    EXPECT_NE(platform, own);
    EXPECT_NE(ModuleInstanceFileName(platform).find("libplatform"), std::string::npos);
    EXPECT_EQ(ModuleInstance(nullptr), 0u);
    EXPECT_EQ(ModuleInstanceFileName(0), "");
    EXPECT_EQ(ModuleInstanceFileName(platform + 1000), "");
}

} // namespace
