#pragma once

#include "recensement/ui/Window.h"

#include <exception>
#include <functional>
#include <string>

class TForm;

// The program's hidden application window: it bears the title, carries the
// task-bar entry, owns every form and every error box, and runs the message loop.
class TApplication : public Window {
public:
    TApplication();

    const std::string& Title() const { return title_; }
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm& form) { mainForm_ = &form; }

    // Shows the main form as the launcher asked, then handles messages until Terminate.
    void Run();
    void Terminate();

    void Minimize();
    void Restore();

    // Runs an event handler; a failure it raises is shown in an error box and the program goes on.
    template <typename Handler>
    void Dispatch(Handler&& handler) noexcept
    {
        try {
            handler();
        } catch (const std::exception& e) {
            ShowException(e.what());
        }
    }

    void ShowException(const std::string& message);
    // The error box itself, with the text as it stands.
    void ShowErrorBox(const std::string& text);

    // When set, takes the text of every failure in place of the error box.
    std::function<void(const std::string& text)> OnException;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyStartupShowState();
    // Hands the activation on to the main form, where the user works.
    void ActivateMainForm();

    std::string title_;
    TForm* mainForm_ = nullptr;
};
