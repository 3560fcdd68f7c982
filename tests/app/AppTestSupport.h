#pragma once
// A fresh runtime, with core and app types registered, on a temporary content folder per test.
#include <Orvana/Core/Runtime.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace OrvanaAppTest {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a file below the content folder, creating folders.
    void WriteContent(const std::string& relative, const std::string& text);
    // Uses the shipped content folder instead of the temporary one.
    void UseShippedContent();

    std::filesystem::path content;
    std::filesystem::path scratch; // a temporary folder for files the test writes
    Orvana::HeadlessHost host{0.1f};
};

} // namespace OrvanaAppTest
