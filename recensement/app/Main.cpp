/*
 * Wires the application, the failure report and the form together, then returns the form's exit
 * code.
 */
#include "recensement/app/CommandLine.h"
#include "recensement/app/FailureReport.h"
#include "recensement/app/Unit1.h"
#include "recensement/platform/MachinePolicy.h"
#include "recensement/platform/win32/Win32Desktop.h"
#include "recensement/platform/win32/Win32Registry.h"

#include <windows.h>
#include <commctrl.h>

#ifndef RECENSEMENT_BOTH_VIEWS
#error "RECENSEMENT_BOTH_VIEWS says whether the scan also reads the other registry view"
#endif

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    TApplication application;
    Win32Desktop desktop;
    Win32Registry registry;
    // Must stay the same test as in TForm1::FormCreate: exactly one argument means a window for
    // the user, none or several an unattended run.
    const bool unattended = ArgumentCount(GetCommandLineA()) != 1;
    FailureReport failures(
        desktop, [&application](const std::string& text) { application.ShowErrorBox(text); },
        unattended && policy::ReadMachinePolicy(registry).failuresToEventLog);
    // Set before the form exists, because its constructor already dispatches FormCreate, whose
    // scan can fail.
    application.OnException = [&failures](const std::string& text) { failures.Show(text); };

    TForm1 form(application, RECENSEMENT_BOTH_VIEWS != 0);
    application.SetMainForm(form);
    application.Run();
    return form.ExitCode();
}
