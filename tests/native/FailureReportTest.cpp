/*
 * Checks where a failure's text ends up: in a message box or in the event log. A fake desktop
 * answers the visibility query and records events, while a callback collects the box texts, so a
 * test sees both outlets after one call to Show. The fake's answers are set before that call.
 */
#include "recensement/app/FailureReport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The window station's visibility, or the failure of its query; the events written.
class FakeDesktop : public desktop::Api {
public:
    struct Event {
        std::string source;
        std::uint32_t id;
        std::string message;
        bool operator==(const Event& other) const
        {
            return source == other.source && id == other.id && message == other.message;
        }
    };

    std::optional<bool> visible;
    bool logWorks = true;
    std::vector<Event> events;

    bool QueryWindowStationVisible(bool& answer) override
    {
        // With no visibility set the query itself fails and `answer` is left untouched, so the
        // caller must go by the return value.
        if (!visible)
            return false;
        answer = *visible;
        return true;
    }

    bool ReportError(const std::string& source, std::uint32_t eventId, const std::string& message) override
    {
        // A refused event is not recorded: `events` holds only what the log accepted.
        if (!logWorks)
            return false;
        events.push_back({source, eventId, message});
        return true;
    }
};

using Event = FakeDesktop::Event;

TEST(FailureReport, ABoxWhereSomeoneSeesTheDesktopTheEventLogWhereNoOneDoes)
{
    // The accented letters are single cp1252 bytes, and the text must reach either outlet byte for
    // byte.
    const std::string text = "Echec \xE0 l'ouverture de la cl\xE9 'X'";
    const struct {
        const char* label;
        std::optional<bool> visible;
        bool logWorks;
        bool box;
        std::vector<Event> events;
    } cases[] = {
        {"a user's desktop", true, true, true, {}},
        {"a start-up script's", false, true, false, {{"Recensement", 1, text}}},
        {"the system cannot tell", std::nullopt, true, true, {}},
        // Nowhere else to go: a box there would only wait unseen; the exit code still tells.
        {"no one sees it and the log refuses", false, false, false, {}},
    };
    for (const auto& c : cases) {
        FakeDesktop desktop;
        desktop.visible = c.visible;
        desktop.logWorks = c.logWorks;
        std::vector<std::string> boxes;
        FailureReport report(desktop, [&](const std::string& shown) { boxes.push_back(shown); });
        report.Show(text);
        // Comparing whole lists also checks the number: one box with the full text, or none.
        EXPECT_EQ(boxes, c.box ? std::vector<std::string>{text} : std::vector<std::string>{}) << c.label;
        EXPECT_EQ(desktop.events, c.events) << c.label;
    }
}

TEST(FailureReport, TheEventLogWhereverTheDesktopIsWhenThePolicyChoseIt)
{
    const std::string text = "Nom de fichier incorrect.";
    // The empty optional makes the query fail; without the policy flag that case, like a visible
    // desktop, would give a box.
    for (const std::optional<bool> visible : {std::optional<bool>(true), std::optional<bool>(false),
                                              std::optional<bool>()}) {
        FakeDesktop desktop;
        desktop.visible = visible;
        std::vector<std::string> boxes;
        FailureReport report(desktop, [&](const std::string& shown) { boxes.push_back(shown); }, true);
        report.Show(text);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(desktop.events, (std::vector<Event>{{"Recensement", 1, text}}));
    }
}

}  // namespace
