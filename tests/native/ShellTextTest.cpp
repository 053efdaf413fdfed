#include "app/CommandLine.h"
#include "ui/Captions.h"

#include <gtest/gtest.h>

namespace {

TEST(ArgumentCount, CountsPiecesAfterTheProgramPath)
{
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"recensement.exe", 0},
        {"\"C:\\Program Files\\Recensement.exe\"", 0},
        {"\"C:\\Program Files\\Recensement.exe\"   ", 0},
        {"recensement.exe show", 1},
        {"recensement.exe \"with blanks inside\"", 1},
        {"recensement.exe pre\"quoted part\"post", 1},
        {"recensement.exe a b", 2},
        {"recensement.exe \"\"", 0},
        {"recensement.exe \"\" \"\"", 0},
        {"recensement.exe \"\"\"\"x", 1},
        {"recensement.exe \"\" x", 1},
        {"C:\\Program Files\\Recensement.exe", 1},  // unquoted path with a blank
        {"recensement.exe\ta\x01" "b\x1F" "c", 3},
        {"recensement.exe \"never closed", 1},
        {"recensement.exe \"\"\"", 0},                // the piece after "" is empty
        {"recensement.exe \xE9t\xE9 \xA0", 2},         // codes from 128 up are ordinary
        {"recensement.exe \"a\"\"\" b", 2},
        {"recensement.exe a \"\" b", 2},
    };
    for (const auto& [line, count] : cases)
        EXPECT_EQ(ArgumentCount(line), count) << line;
}

TEST(ArgumentCount, StopsAtAnEmbeddedNul)
{
    EXPECT_EQ(ArgumentCount(std::string_view("p a\0b c", 7)), 1);
}

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase)
{
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Outils\\Recensement.exe", "Recensement"},
        {"C:\\OUTILS\\RECENSEMENT.EXE", "Recensement"},
        {"\\\\srv\\netlogon\\recensement.v2.exe", "recensement"},
        {"Z:/tmp/SCAN", "Scan"},
        {"C:noext", "noext"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(ApplicationTitle(path), title) << path;
}

bool NoLeadBytes(unsigned char)
{
    return false;
}

bool ShiftJisLeadBytes(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

TEST(WithFullStop, AddsAFullStopAfterACharacterAboveTheFullStop)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Nom de fichier incorrect", "Nom de fichier incorrect."},
        {"Erreur E/S 112", "Erreur E/S 112."},
        {"Acc\xE8s au fichier refus\xE9", "Acc\xE8s au fichier refus\xE9."},
        {"Type de donn\xE9" "es incorrect pour 'DisplayName'", "Type de donn\xE9" "es incorrect pour 'DisplayName'"},
        {"D\xE9j\xE0 fait.", "D\xE9j\xE0 fait."},
        {"ends in a blank ", "ends in a blank "},
        {"ends in a dash-", "ends in a dash-"},
        {"ends in a slash/", "ends in a slash/."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(WithFullStop(message, NoLeadBytes), shown) << message;
}

TEST(WithFullStop, JudgesADoubleByteCharacterByItsLeadByte)
{
    // The trail byte 0x27 is an apostrophe on its own, but here it ends a character led by 0x81.
    EXPECT_EQ(WithFullStop("x\x81\x27", ShiftJisLeadBytes), "x\x81\x27.");
    EXPECT_EQ(WithFullStop("x\x81\x27", NoLeadBytes), "x\x81\x27");
}

}  // namespace
