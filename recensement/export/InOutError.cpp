/*
 * Turns an I/O error code into the French text that EInOutError carries, and keeps the number for
 * ErrorCode().
 */
#include "recensement/export/InOutError.h"

#include "common/files/SystemErrors.h"

std::string InOutErrorMessage(std::uint32_t errorCode)
{
    // The run-time's own codes first: they are no system's.
    switch (errorCode) {
    // These cases return before WindowsCause is asked, so 101 reads "Disque plein" whatever that
    // number means to the system.
    case 100: return "Lecture au-del\xE0 de la fin de fichier";
    case 101: return "Disque plein";
    case 106: return "Saisie num\xE9rique incorrecte";
    }
    switch (files::WindowsCause(errorCode)) {
    case files::Cause::FileNotFound: return "Fichier introuvable";
    case files::Cause::PathNotFound: return "Nom de fichier incorrect";
    case files::Cause::TooManyOpenFiles: return "Trop de fichiers ouverts";
    case files::Cause::AccessDenied: return "Acc\xE8s au fichier refus\xE9";
    // The number stays in the text so that a cause without its own wording can still be
    // identified.
    default: return "Erreur E/S " + std::to_string(errorCode);
    }
}

EInOutError::EInOutError(std::uint32_t errorCode) : Exception(InOutErrorMessage(errorCode)), errorCode_(errorCode) {}
