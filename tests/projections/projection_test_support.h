#pragma once
// Shared pieces of the projection tests: a fixture that starts every test
// from the program's initial remembered defaults, and the reader of the
// reference tables in tests/data/projections.

#include "projections/parameter_defaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class FreshDefaults : public ::testing::Test {
protected:
    void SetUp() override { ResetParameterDefaults(); }
    void TearDown() override { ResetParameterDefaults(); }
};

// The rows of a CSV table of numbers under tests/data/projections, header
// line skipped.
inline std::vector<std::vector<double>> ReadProjectionTable(const std::string& Name)
{
    const char* root = std::getenv("KELVO_TEST_DATA");
    const std::string path = std::string(root ? root : "tests/data") + "/projections/" + Name;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::vector<std::vector<double>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::vector<double> row;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            row.push_back(std::stod(cell));
        rows.push_back(row);
    }
    return rows;
}
