#pragma once

#include <cstddef>
#include <string>

// Portable text rules of the window toolkit. Texts are in the PC's ANSI code
// page, which the caller describes with the two functions below.

// Whether a byte opens a double-byte character.
using LeadBytePredicate = bool (*)(unsigned char);
// Lower-cases, in place, one character of `length` bytes (2 for a double-byte one).
using CharacterLowering = void (*)(char* character, std::size_t length);

// "C:\Apps\RECENSEMENT.v2.EXE" -> "Recensement": the file name up to its first
// ".", with every character after the first in lower case.
std::string ApplicationTitle(const std::string& programPath, LeadBytePredicate isLeadByte,
                             CharacterLowering lowerCharacter);

// An error box shows a message with a full stop added when its last character
// (the lead byte of a final double-byte character) has a code above that of ".".
std::string WithFullStop(const std::string& message, LeadBytePredicate isLeadByte);
