#pragma once
// Gives a test program the program's application object (TApplication, a
// QApplication with the exception barrier, key table and input filter)
// that cursors, pixmaps, fonts, windows and the clipboard need. Include it in any
// test file of the program; the application lives from before the first
// test to after the last.

#include "platform/application.h"

#include <gtest/gtest.h>

#include <memory>

class TGuiApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<TApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<TApplication> app_;
};

inline const testing::Environment* const GuiApplicationEnvironment =
    testing::AddGlobalTestEnvironment(new TGuiApplicationEnvironment);
