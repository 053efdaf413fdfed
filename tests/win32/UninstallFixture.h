#pragma once

#include "ProgramDriver.h"
#include "WineFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

// What the program exports of fixtures/uninstall.reg.
inline const std::string FixtureExport = ";\r\n"
                                         "Lower case names;lower.exe /uninstall\r\n"
                                         "%ProgramFiles%;%SystemRoot%\\x.exe\r\n"
                                         "Kept;c.exe\r\n"
                                         "Whole;d.exe\r\n"
                                         ";e.exe\r\n"
                                         "Name; with separator;\"C:\\Program Files\\g\\g.exe\" /x\r\n";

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
