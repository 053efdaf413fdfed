/*
 * Ties Win32 windows to C++ objects in two ways. Create hands the object to CreateWindowExA, and
 * Procedure keeps it in the window's user data and routes messages to HandleMessage. For system
 * controls, Bind hangs a target on a window property, which ForwardCommand looks up from the
 * control's handle.
 */
#include "ui/Window.h"

Window::~Window()
{
    // The derived part is already gone here, so messages sent during destruction reach
    // Window::HandleMessage, not an override.
    if (hwnd_)
        DestroyWindow(hwnd_);
}

void Window::Create(const CreateArgs& args)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // The first window of a class name fixes its cursor and background; later ones reuse that
    // registration.
    if (!GetClassInfoExA(instance, args.className, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = Procedure;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, args.cursor);
        wc.hbrBackground = args.background;
        wc.lpszClassName = args.className;
        RegisterClassExA(&wc);
    }
    // The returned handle is not needed: Procedure sets hwnd_ during this call, so HandleMessage
    // can already use it for WM_CREATE.
    CreateWindowExA(args.exStyle, args.className, args.text, args.style, args.x, args.y, args.width, args.height,
                    args.parent, nullptr, instance, this);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE has bound an object.
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    const LRESULT result = self->HandleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The object may outlive its window (destroyed with its parent): forget the handle.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

namespace {

// A property rather than the user data, which the control's own class may use.
const char* const CommandTargetProperty = "Recensement.CommandTarget";

}  // namespace

void CommandTarget::Bind(HWND control, CommandTarget* target)
{
    if (target)
        SetPropA(control, CommandTargetProperty, target);
    else
        RemovePropA(control, CommandTargetProperty);
}

void ForwardCommand(WPARAM wParam, LPARAM lParam)
{
    const auto control = reinterpret_cast<HWND>(lParam);
    // Menu and accelerator commands carry no control handle.
    if (!control)
        return;
    if (auto* target = static_cast<CommandTarget*>(GetPropA(control, CommandTargetProperty)))
        target->OnCommand(HIWORD(wParam));
}
