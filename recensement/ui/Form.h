#pragma once

#include "recensement/ui/Window.h"

class TApplication;

enum class WindowState { Normal, Minimized, Maximized };

// The forms' font, "MS Sans Serif" 8 points, at `dpi`. The caller owns it.
HFONT CreateFormFont(int dpi);

// A top-level window owned by the application window, so that the task-bar
// entry stays the application's. Closing hides it; closing the main form ends
// the program.
class TForm : public Window {
public:
    // At 96 pixels per inch. On a denser screen the form keeps its place and grows,
    // then moves, and at last shrinks, so far as it must to fit its monitor's work area.
    struct Design {
        const char* className;
        const char* caption;
        int left, top, width, height;
    };

    TForm(TApplication& application, const Design& design);
    ~TForm() override;

    WindowState GetWindowState() const { return state_; }
    void SetWindowState(WindowState state);

    void Show();
    void Hide();
    void Close();

    // Notes which of its controls has the focus, to give it back on activation.
    void SaveFocus();
    // Brings the form to the front with the focus where it was, if the user can use it now.
    void Activate();

    HFONT Font() const { return font_; }
    // Pixels per inch of the screen the form is on.
    int Dpi() const { return dpi_; }

protected:
    virtual void Resized(int /*clientWidth*/, int /*clientHeight*/) {}
    // The form moved to a screen of another density: its controls already have
    // the new font; they take their new sizes here, before the form its own.
    virtual void DpiChanged(int /*dpi*/) {}
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    TApplication& application_;

private:
    void RestoreFocus();
    void OnDpiChanged(int dpi, const RECT& suggested);

    WindowState state_ = WindowState::Normal;
    HFONT font_ = nullptr;
    int dpi_ = 0;
    HWND focused_ = nullptr;
};
