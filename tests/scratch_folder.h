#pragma once
// Test fixtures with a scratch folder of their own, made under /tmp before
// each test and removed with everything in it after. ScratchTmpDirTest also
// makes the folder TMPDIR while the test runs, for code that keeps its
// temporary files there, and puts the old TMPDIR back after.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class ScratchFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/kelvo-test-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Dir = name;
    }
    void TearDown() override
    {
        if (!Dir.empty())
            std::filesystem::remove_all(Dir);
    }

    // The path of Name in the folder.
    std::string Path(const std::string& Name) const { return (Dir / Name).string(); }

    std::filesystem::path Dir;
};

class ScratchTmpDirTest : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("TMPDIR"))
            SavedTmpDir = old;
        ScratchFolderTest::SetUp();
        if (!HasFatalFailure())
            ::setenv("TMPDIR", Dir.c_str(), 1);
    }
    void TearDown() override
    {
        if (SavedTmpDir)
            ::setenv("TMPDIR", SavedTmpDir->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        ScratchFolderTest::TearDown();
    }

private:
    std::optional<std::string> SavedTmpDir;
};
