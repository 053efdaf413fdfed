#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace synthese::test {

// A fresh folder of one test's own, with an empty share in it and a report
// folder not made yet; removed after the test. Local time is UTC, so that the
// dates a report shows are the same on every machine.
class TemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        char name[] = "/tmp/synthese-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        share = root / "share";
        report = root / "rapport";
        std::filesystem::create_directories(share);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root, share, report;
};

}  // namespace synthese::test
