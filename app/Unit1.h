#pragma once

#include "inventory/InventoryTable.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32Registry.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/StringGrid.h"

#include <string>

// The program's one window: the inventory in a grid, and a button that saves it.
class TForm1 : public TForm {
public:
    explicit TForm1(TApplication& application);

    InventoryTable Inventory;   // what StringGrid1 shows and edits
    TStringGrid StringGrid1;
    TPanel Panel1;
    TButton Button1;
    TTimer Timer1;

    void FormCreate();
    void Button1Click();
    void Timer1Timer();

protected:
    void Resized(int clientWidth, int clientHeight) override;
    void DpiChanged(int dpi) override;

private:
    void ReadUninstallEntries();
    void SaveInventory();
    void WriteGridToFile(const InventoryTable& grid, const std::string& fileName);

    Win32Registry registry_;
    Win32Files files_;
    Win32ComputerName computerName_;
};

extern TForm1* Form1;
