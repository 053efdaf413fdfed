#pragma once

#include <string>

// Portable text rules of the window toolkit.

// "C:\Apps\RECENSEMENT.v2.EXE" -> "Recensement": the file name up to its first
// ".", with every character after the first in lower case.
std::string ApplicationTitle(const std::string& programPath);

// An error box shows a message with a full stop added when its last character
// (the lead byte of a final double-byte character) has a code above that of ".".
using LeadBytePredicate = bool (*)(unsigned char);
std::string WithFullStop(const std::string& message, LeadBytePredicate isLeadByte);
