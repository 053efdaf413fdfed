#include "recensement/ui/Application.h"

#include "recensement/ui/Captions.h"
#include "recensement/ui/Form.h"

#include <vector>

namespace {

std::string ProgramPath()
{
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

bool IsLeadByte(unsigned char c)
{
    return IsDBCSLeadByte(c) != FALSE;
}

void LowerCharacter(char* character, std::size_t length)
{
    CharLowerBuffA(character, static_cast<DWORD>(length));
}

// Posted to the application window when it is activated: the main form takes over.
constexpr UINT WM_ACTIVATEMAINFORM = WM_APP + 1;

BOOL CALLBACK CollectEnabledWindow(HWND hwnd, LPARAM windows)
{
    if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
    return TRUE;
}

}  // namespace

TApplication::TApplication() : title_(ApplicationTitle(ProgramPath(), IsLeadByte, LowerCharacter))
{
    // Zero-sized: of this window only its task-bar entry is ever seen.
    Create({.className = "TApplication",
            .text = title_.c_str(),
            .style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
            .x = GetSystemMetrics(SM_CXSCREEN) / 2,
            .y = GetSystemMetrics(SM_CYSCREEN) / 2});
}

void TApplication::ApplyStartupShowState()
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW))
        return;
    if (startup.wShowWindow == SW_SHOWMAXIMIZED)
        mainForm_->SetWindowState(WindowState::Maximized);
    else if (startup.wShowWindow == SW_SHOWMINNOACTIVE)
        mainForm_->SetWindowState(WindowState::Minimized);
}

void TApplication::Run()
{
    ApplyStartupShowState();
    // Neither call may be the first SW_SHOWNORMAL of the process, which Windows
    // would replace with the launcher's show command behind our back.
    if (mainForm_->GetWindowState() == WindowState::Minimized) {
        ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
    } else {
        ShowWindow(Handle(), SW_SHOWNA);
        mainForm_->Show();
    }

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        const HWND form = mainForm_->Handle();
        if (form && IsDialogMessageA(form, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void TApplication::Terminate()
{
    PostQuitMessage(0);
}

void TApplication::Minimize()
{
    if (mainForm_)
        mainForm_->Hide();
    ShowWindow(Handle(), SW_MINIMIZE);
}

void TApplication::Restore()
{
    ShowWindow(Handle(), SW_RESTORE);
    if (!mainForm_)
        return;
    if (mainForm_->GetWindowState() == WindowState::Minimized)
        mainForm_->SetWindowState(WindowState::Normal);
    mainForm_->Show();
}

void TApplication::ActivateMainForm()
{
    if (mainForm_)
        mainForm_->Activate();
}

void TApplication::ShowException(const std::string& message)
{
    const std::string text = WithFullStop(message, IsLeadByte);
    if (OnException)
        OnException(text);
    else
        ShowErrorBox(text);
}

void TApplication::ShowErrorBox(const std::string& text)
{
    if (mainForm_)
        mainForm_->SaveFocus();
    // Modal to the whole program, as a dialog would be: no other window takes input meanwhile.
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&disabled));
    for (HWND hwnd : disabled)
        if (hwnd != Handle())
            EnableWindow(hwnd, FALSE);
    MessageBoxA(Handle(), text.c_str(), title_.c_str(), MB_OK | MB_ICONSTOP);
    for (HWND hwnd : disabled)
        if (hwnd != Handle())
            EnableWindow(hwnd, TRUE);
    // The box gave the activation back to its owner, the application window, where no key does anything.
    ActivateMainForm();
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_RESTORE:
            Restore();
            return 0;
        case SC_CLOSE:
            if (mainForm_)
                mainForm_->Close();
            return 0;
        }
        break;
    case WM_CLOSE:
        if (mainForm_)
            mainForm_->Close();
        return 0;
    case WM_ACTIVATE:
        // From its task-bar entry, say. Posted, so that this activation is over first;
        // posted messages still come before the keys typed meanwhile.
        if (LOWORD(wParam) != WA_INACTIVE)
            PostMessageA(Handle(), WM_ACTIVATEMAINFORM, 0, 0);
        break;
    case WM_ACTIVATEMAINFORM:
        if (GetActiveWindow() == Handle())
            ActivateMainForm();
        return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}
