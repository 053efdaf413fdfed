#pragma once

#include <windows.h>

// Owns one window and handles its messages. Every window of ours, whether of a
// class of our own or a system control that we wrap, is bound to its object
// the same way: the window's user data points to the object, and the window's
// procedure is Procedure, which calls HandleMessage.
class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return hwnd_; }
    bool IsVisible() const { return IsWindowVisible(hwnd_) != FALSE; }

protected:
    struct CreateArgs {
        const char* className = nullptr;
        const char* text = "";
        DWORD exStyle = 0;
        DWORD style = 0;
        int x = 0, y = 0, width = 0, height = 0;
        HWND parent = nullptr;
        HBRUSH background = nullptr;
        LPCSTR cursor = IDC_ARROW;
    };

    // A window of a class of ours, registered on first use.
    void Create(const CreateArgs& args);
    // A control of a system class ("BUTTON", "EDIT"): the class still does all
    // that HandleMessage leaves to it.
    void CreateControl(const CreateArgs& args);

    // By default, what the window's class does.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A notification (WM_COMMAND) that this control sent its parent.
    virtual void OnCommand(WORD /*notification*/) {}

    // Passes a parent's WM_COMMAND on to the object of the control that sent it.
    static void ForwardCommand(WPARAM wParam, LPARAM lParam);

private:
    static Window* FromHandle(HWND hwnd);
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Bind(HWND hwnd);

    HWND hwnd_ = nullptr;
    WNDPROC classProcedure_ = nullptr;  // a system control's own procedure
};
