/*
 * Turns an I/O error code into the French message of the exception, which keeps the code as well;
 * an unlisted code such as 32 reads "Erreur E/S 32".
 */
#include "export/InOutError.h"

std::string InOutErrorMessage(std::uint32_t errorCode)
{
    switch (errorCode) {
    case 2: return "Fichier introuvable";
    case 3: return "Nom de fichier incorrect";
    case 4: return "Trop de fichiers ouverts";
    // E8 and E9 are è and é in cp1252.
    case 5: return "Acc\xE8s au fichier refus\xE9";
    case 100: return "Lecture au-del\xE0 de la fin de fichier";
    case 101: return "Disque plein";
    case 106: return "Saisie num\xE9rique incorrecte";
    default: return "Erreur E/S " + std::to_string(errorCode);
    }
}

EInOutError::EInOutError(std::uint32_t errorCode) : Exception(InOutErrorMessage(errorCode)), errorCode_(errorCode) {}
