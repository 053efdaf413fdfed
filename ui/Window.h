#pragma once

#include <windows.h>

// Owns one window of a class of ours. The class's procedure finds the object
// through the window's user data, bound at WM_NCCREATE, and calls HandleMessage.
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

    void Create(const CreateArgs& args);
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

// Passes a control's notification to the object that wraps it, whoever its parent is.
void ForwardCommand(WPARAM wParam, LPARAM lParam);

// A wrapped control of a system class (button, edit) stores its object here.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual void OnCommand(WORD notification) = 0;

    static void Bind(HWND control, CommandTarget* target);
};
