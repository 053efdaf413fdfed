/*
 * Registers the standard common controls, then hands one form to the application and runs it.
 */
#include "app/Unit1.h"

#include <windows.h>
#include <commctrl.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    TApplication application;
    // Declared after application, which it is built from, so it is destroyed first.
    TForm1 form(application);
    application.SetMainForm(form);
    application.Run();
    return 0;
}
