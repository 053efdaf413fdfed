/*
 * Ties a C++ object to a Win32 window and sends the window's messages to the object's virtual
 * HandleMessage. The link is the object's address in the window's user data, set by Bind and read
 * by FromHandle. Create makes windows of a class registered here, while CreateControl takes over
 * an existing control class and keeps its procedure for messages the object does not handle.
 */
#include "recensement/ui/Window.h"

Window::~Window()
{
    // By now the derived parts are gone, so messages sent during DestroyWindow reach
    // Window::HandleMessage, not an override.
    if (hwnd_)
        DestroyWindow(hwnd_);
}

void Window::Create(const CreateArgs& args)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // A class can be registered once only, so later windows of the same name reuse it, along with
    // the first one's cursor and background.
    if (!GetClassInfoExA(instance, args.className, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        // Without this style Windows sends no double-click messages.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = Procedure;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, args.cursor);
        wc.hbrBackground = args.background;
        wc.lpszClassName = args.className;
        RegisterClassExA(&wc);
    }
    // The object travels as the creation parameter, which Procedure picks up at WM_NCCREATE.
    CreateWindowExA(args.exStyle, args.className, args.text, args.style, args.x, args.y, args.width, args.height,
                    args.parent, nullptr, instance, this);
}

void Window::CreateControl(const CreateArgs& args)
{
    const HWND hwnd = CreateWindowExA(args.exStyle, args.className, args.text, args.style, args.x, args.y, args.width,
                                      args.height, args.parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!hwnd)
        return;
    // Bound before the procedure is swapped, so Procedure finds the object from its first message
    // on.
    Bind(hwnd);
    classProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
}

void Window::Bind(HWND hwnd)
{
    hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Window* Window::FromHandle(HWND hwnd)
{
    return hwnd ? reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)) : nullptr;
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (classProcedure_)
        return CallWindowProcA(classProcedure_, hwnd_, message, wParam, lParam);
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams)->Bind(hwnd);
    // Messages that come before WM_NCCREATE have no object yet and get the default handling.
    Window* self = FromHandle(hwnd);
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    const LRESULT result = self->HandleMessage(message, wParam, lParam);
    // The object is still used after its handler returns, so a handler must not delete it during
    // WM_NCDESTROY.
    if (message == WM_NCDESTROY) {
        // The object may outlive its window (destroyed with its parent): forget the handle.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

void Window::ForwardCommand(WPARAM wParam, LPARAM lParam)
{
    // lParam is null for commands from menus and accelerators; FromHandle then returns null and
    // nothing is forwarded.
    if (Window* control = FromHandle(reinterpret_cast<HWND>(lParam)))
        control->OnCommand(HIWORD(wParam));
}
