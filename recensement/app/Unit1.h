#pragma once

#include "recensement/inventory/InventoryTable.h"
#include "recensement/platform/win32/Win32Files.h"
#include "recensement/platform/win32/Win32Process.h"
#include "recensement/platform/win32/Win32Registry.h"
#include "recensement/ui/Application.h"
#include "recensement/ui/Controls.h"
#include "recensement/ui/Form.h"
#include "recensement/ui/StringGrid.h"

#include <string>

// The program's one window: the inventory in a grid, and a button that saves it.
class TForm1 : public TForm {
public:
    // bothRegistryViews: scan the 32-bit and the 64-bit view on a 64-bit system (see UninstallViews).
    explicit TForm1(TApplication& application, bool bothRegistryViews = false);

    InventoryTable Inventory;   // what StringGrid1 shows and edits
    TStringGrid StringGrid1;
    TPanel Panel1;
    TButton Button1;
    TTimer Timer1;

    void FormCreate();
    void Button1Click();
    void Timer1Timer();

    // The process's exit code once the window is gone.
    int ExitCode() const { return exitCode_; }

protected:
    void Resized(int clientWidth, int clientHeight) override;
    void DpiChanged(int dpi) override;

private:
    void ReadUninstallEntries();
    void SaveInventory();
    void WriteGridToFile(const InventoryTable& grid, const std::string& fileName);
    // Runs one step of the unattended run; should it fail, the process ends with exitCode.
    template <typename Step>
    void RunUnattendedStep(int exitCode, Step step);

    const bool bothRegistryViews_;
    int exitCode_ = 0;

    Win32Registry registry_;
    Win32Files files_;
    Win32ComputerName computerName_;
    Win32Process process_;
};

extern TForm1* Form1;
