#include "recensement/app/Unit1.h"

#include "recensement/app/CommandLine.h"
#include "recensement/app/ExitCodes.h"
#include "recensement/export/GridExport.h"
#include "recensement/export/PolicyFolder.h"
#include "recensement/export/StaleTemporaries.h"
#include "recensement/inventory/UninstallScan.h"
#include "recensement/inventory/UninstallViews.h"
#include "recensement/ui/Dpi.h"

TForm1* Form1 = nullptr;

namespace {

// Form1 names the window from the moment its object exists, before any of its
// parts is made, so that FormCreate may use it.
TApplication& RegisterForm1(TForm1* form, TApplication& application)
{
    Form1 = form;
    return application;
}

// The design, at 96 pixels per inch.
constexpr TForm::Design Form1Design{"TForm1", "Form1", 222, 172, 940, 500};
constexpr int PanelHeight = 41;
constexpr struct {
    int left, top, width, height;
} Button1Design{416, 8, 75, 25};

}  // namespace

TForm1::TForm1(TApplication& application, bool bothRegistryViews)
    : TForm(RegisterForm1(this, application), Form1Design),
      StringGrid1(Handle(), Inventory, {267, 627}, Font(), Dpi()),
      Panel1(Handle(), ScaleForDpi(PanelHeight, Dpi())),
      Button1(Panel1.Handle(), "Sauvegarde", ScaleForDpi(Button1Design.left, Dpi()),
              ScaleForDpi(Button1Design.top, Dpi()), ScaleForDpi(Button1Design.width, Dpi()),
              ScaleForDpi(Button1Design.height, Dpi()), Font()),
      Timer1([this] { application_.Dispatch([this] { Timer1Timer(); }); }),
      bothRegistryViews_(bothRegistryViews)
{
    Button1.OnClick = [this] { application_.Dispatch([this] { Button1Click(); }); };
    RECT client;
    GetClientRect(Handle(), &client);
    Resized(client.right, client.bottom);
    application_.Dispatch([this] { FormCreate(); });
}

void TForm1::Resized(int clientWidth, int clientHeight)
{
    const int panelHeight = ScaleForDpi(PanelHeight, Dpi());
    Panel1.SetBounds(0, 0, clientWidth, panelHeight);
    StringGrid1.SetBounds(0, panelHeight, clientWidth, clientHeight - panelHeight);
}

void TForm1::DpiChanged(int dpi)
{
    Button1.SetBounds(ScaleForDpi(Button1Design.left, dpi), ScaleForDpi(Button1Design.top, dpi),
                      ScaleForDpi(Button1Design.width, dpi), ScaleForDpi(Button1Design.height, dpi));
    StringGrid1.SetDpi(dpi);
}

template <typename Step>
void TForm1::RunUnattendedStep(int exitCode, Step step)
{
    // The failure still goes on to be shown; only what the process says at its end is noted here.
    try {
        step();
    } catch (...) {
        exitCode_ = exitCode;
        throw;
    }
}

void TForm1::FormCreate()
{
    if (ArgumentCount(GetCommandLineA()) == 1) {
        Timer1.SetEnabled(false);
        ReadUninstallEntries();
        return;
    }
    Form1->SetWindowState(WindowState::Minimized);
    StringGrid1.SetVisible(false);
    RunUnattendedStep(exit_code::ScanFailed, [this] { ReadUninstallEntries(); });
    RunUnattendedStep(exit_code::ExportFailed, [this] { SaveInventory(); });
}

void TForm1::Button1Click()
{
    StringGrid1.EndEdit(true);  // the text being typed is part of what the user saves
    SaveInventory();
}

void TForm1::Timer1Timer()
{
    Close();
}

void TForm1::ReadUninstallEntries()
{
    // The grid shows whatever rows the scan added, also when it stops on an error.
    struct RefreshGrid {
        TStringGrid& grid;
        ~RefreshGrid() { grid.TableChanged(); }
    } refresh{StringGrid1};
    constexpr bool sixtyFourBitProcess = sizeof(void*) == 8;
    ::ReadUninstallEntries(registry_, Inventory, UninstallViews(bothRegistryViews_, sixtyFourBitProcess, process_));
}

void TForm1::SaveInventory()
{
    const std::string fileName =
        InventoryPath(ChosenExportFolder(policy::ReadMachinePolicy(registry_)), computerName_);
    WriteGridToFile(Inventory, fileName);
    // Only once this run's export stands: what runs killed midway left behind.
    RemoveStaleTemporaries(files_, fileName);
}

void TForm1::WriteGridToFile(const InventoryTable& grid, const std::string& fileName)
{
    ::WriteGridToFile(files_, grid, fileName);
}
