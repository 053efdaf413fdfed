#include "recensement/app/CommandLine.h"
#include "recensement/ui/Captions.h"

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

bool NoLeadBytes(unsigned char)
{
    return false;
}

bool ShiftJisLeadBytes(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Lower-casing as code page 1252 does it, for the letters the tests use.
void LowerWestern(char* character, std::size_t length)
{
    ASSERT_EQ(length, 1u);
    const auto c = static_cast<unsigned char>(*character);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        *character = static_cast<char>(c + 0x20);
}

// Lower-casing as code page 932 does it: ASCII letters, and the full-width
// Latin capitals 0x8260-0x8279, whose small letters are 0x8281-0x829A.
void LowerJapanese(char* character, std::size_t length)
{
    const auto lead = static_cast<unsigned char>(character[0]);
    if (length == 1) {
        ASSERT_FALSE(ShiftJisLeadBytes(lead)) << "a lead byte lower-cased alone";
        if (lead >= 'A' && lead <= 'Z')
            character[0] = static_cast<char>(lead + 0x20);
        return;
    }
    const auto trail = static_cast<unsigned char>(character[1]);
    if (lead == 0x82 && trail >= 0x60 && trail <= 0x79)
        character[1] = static_cast<char>(trail + 0x21);
}

struct CodePage {
    const char* name;
    LeadBytePredicate isLeadByte;
    CharacterLowering lower;
};
const CodePage Western{"1252", NoLeadBytes, LowerWestern};
const CodePage Japanese{"932", ShiftJisLeadBytes, LowerJapanese};

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase)
{
    const struct {
        const CodePage& codePage;
        std::string path;
        std::string title;
    } cases[] = {
        {Western, "C:\\Outils\\Recensement.exe", "Recensement"},
        {Western, "C:\\OUTILS\\RECENSEMENT.EXE", "Recensement"},
        {Western, "\\\\srv\\netlogon\\recensement.v2.exe", "recensement"},
        {Western, "Z:/tmp/SCAN", "Scan"},
        {Western, "C:noext", "noext"},
        {Western, "C:\\OUTILS\\R\xC9SUM\xC9.EXE", "R\xE9sum\xE9"},
        {Western, "C:\\\xC9T\xC9\\\xC9T\xC9.EXE", "\xC9t\xE9"},
        {Western, "C:\\x\\\x83\x41.EXE", "\x83\x61"},  // no lead bytes in 1252
        // 0x955C is one character whose second byte is the code of the backslash.
        {Japanese, "C:\\\x95\x5CSCAN.EXE", "\x95\x5Cscan"},
        // 0x8341 is one character whose second byte is the code of the letter A.
        {Japanese, "C:\\X\x83\x41\x83\x42.EXE", "X\x83\x41\x83\x42"},
        {Japanese, "C:\\\x83\x41\x83\x41.EXE", "\x83\x41\x83\x41"},
        {Japanese, "C:\\X\x82\x60Y.EXE", "X\x82\x81y"},  // a full-width capital lowered whole
        {Japanese, "C:\\AB\x83", "Ab\x83"},                // a lead byte with no trail byte is kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationTitle(c.path, c.codePage.isLeadByte, c.codePage.lower), c.title)
            << c.codePage.name << ": " << c.path;
    }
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
