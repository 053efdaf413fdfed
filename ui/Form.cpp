#include "ui/Form.h"

#include "ui/Application.h"

namespace {

int ShowCommandFor(WindowState state)
{
    switch (state) {
    case WindowState::Minimized: return SW_SHOWMINIMIZED;
    case WindowState::Maximized: return SW_SHOWMAXIMIZED;
    default: return SW_SHOW;
    }
}

}  // namespace

TForm::~TForm()
{
    DeleteObject(font_);  // the controls that used it are gone with the derived form's members
}

TForm::TForm(TApplication& application, const Design& design) : application_(application)
{
    // 8 points at 96 pixels per inch, the size the layout was made for.
    font_ = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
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
    }
    return Window::HandleMessage(message, wParam, lParam);
}
