#include "recensement/ui/Form.h"

#include "recensement/ui/Application.h"
#include "recensement/ui/Dpi.h"
#include "recensement/ui/WindowDpi.h"
#include "recensement/ui/WorkAreaFit.h"

namespace {

int ShowCommandFor(WindowState state)
{
    switch (state) {
    case WindowState::Minimized: return SW_SHOWMINIMIZED;
    case WindowState::Maximized: return SW_SHOWMAXIMIZED;
    default: return SW_SHOW;
    }
}

BOOL CALLBACK SetFontOfChild(HWND child, LPARAM font)
{
    SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

// A window grown for a dense screen may no longer fit where it was designed to
// stand: its title bar's buttons and its scroll bar would be out of reach.
void FitOnItsMonitor(HWND hwnd)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT bounds;
    if (!GetMonitorInfoA(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor) ||
        !GetWindowRect(hwnd, &bounds))
        return;
    const RECT& work = monitor.rcWork;
    const ScreenRect window{bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
    const ScreenRect fitted =
        FitToWorkArea(window, {work.left, work.top, work.right - work.left, work.bottom - work.top});
    if (!(fitted == window))
        SetWindowPos(hwnd, nullptr, fitted.left, fitted.top, fitted.width, fitted.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

HFONT CreateFormFont(int dpi)
{
    // 8 points: a height of 11 pixels at 96 pixels per inch, the size the layout was made for.
    return CreateFontA(-ScaleForDpi(11, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       "MS Sans Serif");
}

TForm::~TForm()
{
    DeleteObject(font_);  // the controls that used it are gone with the derived form's members
}

TForm::TForm(TApplication& application, const Design& design) : application_(application)
{
    Create({.className = design.className,
            .text = design.caption,
            .exStyle = WS_EX_CONTROLPARENT,
            .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
            .x = design.left,
            .y = design.top,
            .width = design.width,
            .height = design.height,
            .parent = application_.Handle(),
            .background = GetSysColorBrush(COLOR_BTNFACE)});
    // Only the window knows the density of its screen; it is not shown yet.
    dpi_ = WindowDpi(Handle());
    font_ = CreateFormFont(dpi_);
    if (dpi_ != DesignDpi)
        SetWindowPos(Handle(), nullptr, 0, 0, ScaleForDpi(design.width, dpi_), ScaleForDpi(design.height, dpi_),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitOnItsMonitor(Handle());
}

void TForm::SetWindowState(WindowState state)
{
    state_ = state;
    if (IsVisible())
        ShowWindow(Handle(), ShowCommandFor(state));
}

void TForm::Show()
{
    ShowWindow(Handle(), ShowCommandFor(state_));
    SetForegroundWindow(Handle());
    if (!IsChild(Handle(), GetFocus()))
        RestoreFocus();
}

void TForm::Hide()
{
    ShowWindow(Handle(), SW_HIDE);
}

void TForm::SaveFocus()
{
    const HWND focus = GetFocus();
    if (focus && IsChild(Handle(), focus))
        focused_ = focus;
}

void TForm::RestoreFocus()
{
    // A control hidden meanwhile, like the editor of a cell, hands the focus to its nearest shown parent.
    HWND target = focused_;
    while (target && IsChild(Handle(), target) && !(IsWindowVisible(target) && IsWindowEnabled(target)))
        target = GetParent(target);
    if (!target || !IsChild(Handle(), target))
        target = GetNextDlgTabItem(Handle(), nullptr, FALSE);
    if (target)
        SetFocus(target);
}

void TForm::Activate()
{
    if (!IsVisible() || !IsWindowEnabled(Handle()) || IsIconic(Handle()))
        return;
    if (GetActiveWindow() == Handle())
        RestoreFocus();
    else
        SetForegroundWindow(Handle());  // its WM_ACTIVATE gives the focus back
}

void TForm::Close()
{
    Hide();
    if (application_.MainForm() == this)
        application_.Terminate();
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_ACTIVATE:
        // As a dialog box does: the focus leaves with the activation and comes back with it.
        if (LOWORD(wParam) == WA_INACTIVE)
            SaveFocus();
        else if (!HIWORD(wParam))
            RestoreFocus();
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            Resized(LOWORD(lParam), HIWORD(lParam));
        if (wParam == SIZE_MAXIMIZED)
            state_ = WindowState::Maximized;
        else if (wParam == SIZE_RESTORED)
            state_ = WindowState::Normal;
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE && application_.MainForm() == this) {
            application_.Minimize();
            return 0;
        }
        break;
    case WM_COMMAND:
        ForwardCommand(wParam, lParam);
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

void TForm::OnDpiChanged(int dpi, const RECT& suggested)
{
    const HFONT oldFont = font_;
    font_ = CreateFormFont(dpi);
    dpi_ = dpi;
    EnumChildWindows(Handle(), SetFontOfChild, reinterpret_cast<LPARAM>(font_));
    DeleteObject(oldFont);  // no control uses it any more
    DpiChanged(dpi);
    // The place the system suggests keeps the window under the pointer that moved it.
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Laid out again even when the size stayed the same: the controls' own sizes did not.
    RECT client;
    GetClientRect(Handle(), &client);
    Resized(client.right, client.bottom);
}
