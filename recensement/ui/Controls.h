#pragma once

#include "recensement/ui/Window.h"

#include <functional>

// A plain child area with a raised one-pixel bevel; it holds other controls.
class TPanel : public Window {
public:
    TPanel(HWND parent, int height);

    void SetBounds(int x, int y, int width, int height);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A push button that is neither the default nor the cancel button.
class TButton : public Window {
public:
    TButton(HWND parent, const char* caption, int x, int y, int width, int height, HFONT font);

    void SetBounds(int x, int y, int width, int height);

    std::function<void()> OnClick;

protected:
    void OnCommand(WORD notification) override;
};

// Ticks arrive as messages of this thread, so only a running message loop
// (the program's or a message box's) delivers them.
class TTimer : public Window {
public:
    explicit TTimer(std::function<void()> onTimer, UINT interval = 1000);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::function<void()> onTimer_;
    UINT interval_;
    bool enabled_ = false;
};
