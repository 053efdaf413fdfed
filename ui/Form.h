#pragma once

#include "ui/Window.h"

class TApplication;

enum class WindowState { Normal, Minimized, Maximized };

// A top-level window owned by the application window, so that the task-bar
// entry stays the application's. Closing hides it; closing the main form ends
// the program.
class TForm : public Window {
public:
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

protected:
    virtual void Resized(int /*clientWidth*/, int /*clientHeight*/) {}
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    TApplication& application_;

private:
    void RestoreFocus();

    WindowState state_ = WindowState::Normal;
    HFONT font_ = nullptr;
    HWND focused_ = nullptr;
};
