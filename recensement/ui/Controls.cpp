/*
 * Builds a panel, a push button and a timer on Window. A button's click arrives at its parent as
 * WM_COMMAND; TPanel hands that to ForwardCommand, and TButton's OnCommand runs OnClick. TTimer
 * has a message-only window, never shown, whose WM_TIMER messages run the callback.
 */
#include "recensement/ui/Controls.h"

TPanel::TPanel(HWND parent, int height)
{
    // WS_EX_CONTROLPARENT lets the Tab key reach the controls inside the panel.
    Create({.className = "TPanel",
            .exStyle = WS_EX_CONTROLPARENT,
            .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
            .height = height,
            .parent = parent,
            .background = GetSysColorBrush(COLOR_BTNFACE)});
}

void TPanel::SetBounds(int x, int y, int width, int height)
{
    MoveWindow(Handle(), x, y, width, height, TRUE);
}

LRESULT TPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(Handle(), &ps);
        RECT bounds;
        GetClientRect(Handle(), &bounds);
        DrawEdge(dc, &bounds, BDR_RAISEDOUTER, BF_RECT);
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_SIZE:
        // The bevel follows the edges, so the whole panel is repainted; otherwise a grown panel
        // would keep its old edge as a line across it.
        InvalidateRect(Handle(), nullptr, TRUE);
        return 0;
    case WM_COMMAND:
        ForwardCommand(wParam, lParam);
        return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

TButton::TButton(HWND parent, const char* caption, int x, int y, int width, int height, HFONT font)
{
    CreateControl({.className = "BUTTON",
                   .text = caption,
                   .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                   .x = x,
                   .y = y,
                   .width = width,
                   .height = height,
                   .parent = parent});
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void TButton::SetBounds(int x, int y, int width, int height)
{
    MoveWindow(Handle(), x, y, width, height, TRUE);
}

void TButton::OnCommand(WORD notification)
{
    if (notification == BN_CLICKED && OnClick)
        OnClick();
}

TTimer::TTimer(std::function<void()> onTimer, UINT interval) : onTimer_(std::move(onTimer)), interval_(interval)
{
    Create({.className = "TTimer", .parent = HWND_MESSAGE});
    SetEnabled(true);
}

void TTimer::SetEnabled(bool enabled)
{
    // Enabling a running timer must not call SetTimer again, which would restart the current
    // interval.
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled)
        SetTimer(Handle(), 1, interval_, nullptr);
    else
        KillTimer(Handle(), 1);
}

LRESULT TTimer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // KillTimer does not remove a WM_TIMER already in the queue; checking enabled_ keeps such a
    // late tick from running the callback.
    if (message == WM_TIMER && enabled_) {
        onTimer_();
        return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}
