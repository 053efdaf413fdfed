#pragma once

#include "ProgramDriver.h"
#include "WineFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

// Where each test of the real program starts: the machine's uninstall key holds
// fixtures/uninstall.reg's programs alone, and no export is there yet. The key
// goes at the end, so that no later test finds these programs.
class UninstallFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeleteUninstallKey();
        ImportRegFixture("uninstall.reg");
        DeleteFileA(ExportFile().c_str());
    }
    void TearDown() override { DeleteUninstallKey(); }
};
