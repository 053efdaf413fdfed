#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Synthese's French texts, in UTF-8 like every text inside Synthese.
namespace synthese::messages {

// Why an inventory is unreadable.
inline const std::string EmptyFile = "fichier vide";
inline const std::string NotAnInventory = "la première ligne n'est pas « ; »";
inline const std::string NotARegularFile = "ce n'est pas un fichier ordinaire";
inline const std::string SymbolicLink = "lien symbolique";
inline const std::string ChangedWhileRead = "modifié pendant la lecture";
// A file larger than the limit: its size and the limit, in mebibytes.
std::string TooLarge(std::uint64_t bytes, std::uint64_t limitMebibytes);
inline const std::string OutOfMemoryForFile = "mémoire insuffisante pour lire ce fichier";
inline const std::string CannotOpen = "ouverture impossible : ";
inline const std::string CannotRead = "lecture impossible : ";
inline const std::string NotFound = "introuvable";
inline const std::string AccessDenied = "accès refusé";
inline constexpr const char* InUse = "fichier utilisé par un autre programme";
inline constexpr const char* DiskFull = "disque plein";
inline constexpr const char* ReadOnly = "lecture seule";
inline constexpr const char* PathTooLong = "chemin trop long";
// The reason for a failed C library call, from its errno: the cause in words, then the number.
std::string SystemReason(int error);
// The reason for a failed Windows call, from its GetLastError code: the cause in words, then the number.
std::string WindowsReason(unsigned long code);
std::string NulByte(std::uint64_t line);
// mark: the byte-order mark at its start ("FF FE"), empty when it has none.
std::string Utf16(std::string_view mark);
inline const std::string CarriageReturnsOnly = "lignes terminées par CR seul, sans LF";
std::string MarkedUtf8ButNot(std::uint64_t line);
// Why a line of a readable inventory is listed apart and not counted.
inline const std::string BrokenLine =
    "ligne sans « ; » : la suite d'un nom ou d'une commande qui contient un saut de ligne, non comptée";
// A line whose display name is longer than the bound (characters): passed over.
std::string LongNameLine(std::size_t most);

// The run's own failures and notices.
inline const std::string Usage =
    "Usage : synthese [--jours N] [--ancien N] [--retrait N] [--changements N] [--lectures N]\n"
    "                 [--taille-max N] [--attendus FICHIER] [--interdits FICHIER] [--strict]\n"
    "                 [--strict-nouveaux] [--adresse-rapport ADRESSE]\n"
    "                 DOSSIER_DES_INVENTAIRES DOSSIER_DU_RAPPORT\n"
    "  --ancien N           âge en jours au-delà duquel un inventaire est ancien (30 par défaut)\n"
    "  --retrait N          jours qu'un poste absent attend avant d'être retiré (30 par défaut)\n"
    "  --changements N      jours de changements que montre la page (30 par défaut)\n"
    "  --jours N            les trois délais à la fois (--ancien, --retrait et --changements)\n"
    "  --lectures N         inventaires lus en même temps, de 1 à 64 (8 par défaut)\n"
    "  --taille-max N       taille en Mio au-delà de laquelle un inventaire est illisible,\n"
    "                       sans être lu (16 par défaut)\n"
    "  --attendus FICHIER   les titres que chaque poste doit avoir, un motif par ligne (* pour tout texte)\n"
    "  --interdits FICHIER  les titres qu'aucun poste ne doit avoir\n"
    "  --strict             code de sortie 4 quand un poste s'écarte des règles\n"
    "  --strict-nouveaux    code de sortie 4 seulement pour un écart que le rapport précédent\n"
    "                       n'avait pas\n"
    "  --adresse-rapport ADRESSE\n"
    "                       l'adresse de la page que donne le résumé, telle que ses lecteurs l'ouvrent\n"
    "                       (\\\\serveur\\partage\\rapport\\synthese.html, https://...) ;\n"
    "                       par défaut son chemin dans le dossier du rapport\n"
    "  -h, --aide, --help   cette aide\n"
    "  --version            le numéro de version\n"
    "Une option et sa valeur s'écrivent aussi --jours=7.\n"
    "Le détail des options, des fichiers et des codes de sortie est dans le manuel : « man synthese »,\n"
    "ou SYNTHESE.txt dans le zip pour Windows.\n";
// What is wrong with the command line, said on one line that ends pointing to --help: the whole
// usage after it would bury the one word that is wrong (in a failure mail, say).
inline const std::string SeeHelp = " ; « synthese --help » donne l'usage";
std::string MissingValue(const std::string& option, const std::string& what);
std::string BadValue(const std::string& option, const std::string& what, const std::string& value);
std::string GivenTwice(const std::string& option);
std::string UnknownOption(const std::string& option);
std::string NoValueExpected(const std::string& argument);
std::string OneFolderTooMany(const std::string& argument);
inline const std::string DaysNumber = "un nombre de jours de 1 à 99 999";
inline const std::string ReadersNumber = "un nombre de 1 à 64";
inline const std::string MebibytesNumber = "un nombre de Mio de 1 à 1024";
inline const std::string ARulesFile = "un fichier de règles";
inline const std::string AnAddress = "une adresse sur une ligne, sans caractère de contrôle, de 2048 octets au plus";
inline const std::string EmptyInventoryFolderName = "nom du dossier des inventaires vide";
inline const std::string EmptyReportFolderName = "nom du dossier du rapport vide";
inline const std::string NoFolders = "dossier des inventaires et dossier du rapport manquants";
inline const std::string NoReportFolder = "dossier du rapport manquant";
inline const std::string NotAFolder = "ce n'est pas un dossier";
std::string CannotListFolder(const std::string& folder, const std::string& reason);
std::string CannotCreateFolder(const std::string& folder, const std::string& reason);
std::string CannotReadFile(const std::string& path, const std::string& reason);
std::string CannotWrite(const std::string& path, const std::string& reason);
std::string CannotLock(const std::string& folder, const std::string& reason);
// One of the report folder's own files (the memory, the journal, the lock) is a link or no regular file.
std::string ReportFileRefused(const std::string& path, const std::string& what);
std::string ReportFolderBusy(const std::string& folder);
// The two folders are one, or the report folder is in the inventory folder, or the other way round.
enum class Overlap { Same, ReportInInventories, InventoriesInReport };
std::string FoldersOverlap(const std::string& inventoryFolder, const std::string& reportFolder, Overlap overlap);
std::string PassedOverNotice(const std::string& fileName, const std::string& reason);
// A file whose name differs from another's only by case: the same computer, whose newest inventory counts.
std::string SameComputerAs(const std::string& fileName);
// The same, where the memory already follows that computer under the other file's name.
std::string SameComputerFollowed(const std::string& fileName);
inline const std::string FolderNamedLikeAnInventory = "dossier, pas un fichier : le poste n'a pas d'inventaire ici";
// The inventory folder holds no inventory while the memory (memoryFile) remembers computers.
std::string NoInventoryAnyMore(const std::string& folder, std::uint64_t remembered, std::string_view memoryFile);
// Why a remembered computer is absent, in postes.csv and on the page.
inline const std::string FileNotInFolder = "le fichier n'est plus dans le dossier des inventaires";
// The previous report's account of the day's changes is not as written: it is left out.
std::string DamagedReference(const std::string& fileName, const std::string& reason);
std::string CannotReplace(const std::string& path, const std::string& reason);
std::string UnreadableInventoryNotice(const std::string& fileName, const std::string& reason);
// Why a file of the inventory folder is passed over, not taken for a computer.
inline const std::string NoComputerName = "nom de poste vide";
inline const std::string OfficeLockFile = "fichier de verrouillage d'un logiciel de bureautique";
inline const std::string ExplorerCopy = "copie faite par l'Explorateur";
inline const std::string NotAComputerName = "un nom de poste ne peut pas contenir d'espace ni aucun de \\ / : * ? \" < > |";
inline const std::string HiddenCharacterInName =
    "caractère de contrôle, marque de sens d'écriture ou caractère invisible dans le nom";
std::string OutOfResources(const std::string& reportFolder);
// A failure no part of the run expects: what the library said of it, if anything.
std::string InternalFailure(const std::string& reportFolder, const std::string& what);

// The report folder's own files (the memory, the journal, the reference) when
// they cannot be read, or are not as Synthèse writes them: why, then what is done.
std::string UnreadableMemory(const std::string& path, const std::string& reason);
std::string UnreadableJournal(const std::string& path, const std::string& reason);  // reason may be empty
// aside: the name the damaged file is kept under.
std::string DamagedMemoryKeptAside(std::string_view fileName, const std::string& reason, const std::string& aside);
std::string UnknownJournalKeptAside(std::string_view fileName, const std::string& aside);
inline const std::string EmptyOrTruncated = "fichier vide ou tronqué";
inline const std::string UnknownHeading = "en-tête inconnu";
inline const std::string UnexpectedHeading = "en-tête inattendu";
inline const std::string UnknownColumnTitles = "titres des colonnes inconnus";
inline const std::string ComputerExpected = "poste attendu";
inline const std::string ProgramExpected = "programme attendu";
inline const std::string ComputerTwice = "poste en double";
inline const std::string Truncated = "fichier tronqué";
inline const std::string FileChangedWhileRead = "fichier modifié pendant la lecture";
inline const std::string ReadError = "erreur de lecture";
inline const std::string QuoteNeverClosed = "champ entre guillemets jamais fermé";
inline const std::string ReportLineMissing = "la ligne du rapport manque";
// What is wrong at a line of such a file ("ligne 12 : poste attendu").
std::string AtLine(std::uint64_t line, const std::string& what);
std::string UnreadableLine(std::uint64_t line);
std::string UnexpectedLine(std::uint64_t line);
std::string UnknownChange(std::uint64_t line, const std::string& kind);
std::string NumberExpected(const std::string& text);
std::string NeitherReportNorReference(const std::string& field);
// A failed run as the event log keeps it: its message, then its exit code.
std::string FailureEvent(const std::string& message, int exitCode);

// The rules files.
std::string CannotReadRules(const std::string& path, const std::string& reason);
std::string BadRuleLine(const std::string& path, std::uint64_t line, const std::string& reason);
inline const std::string RuleControlCharacter = "un caractère de contrôle n'a pas sa place dans un motif";
inline const std::string RuleUndefinedCharacter = "un octet qui n'est pas du texte n'a pas sa place dans un motif";
inline const std::string RuleOnlyStars = "un motif fait seulement de « * » désignerait tous les programmes";
inline const std::string RulesFileTooLarge = "plus d'un mégaoctet : ce n'est pas un fichier de règles";
inline const std::string RuleTooLong = "un motif de plus de 1 000 caractères n'est pas un titre de programme";
inline const std::string TooManyRules = "plus de 10 000 règles dans un fichier : chacune est comparée à chaque programme";
inline const std::string RuleUtf16 = "fichier en UTF-16 : enregistrez-le en UTF-8 ou en ANSI";

// The outputs' column titles.
inline const std::string InventoryTitles = "Poste;Programme;Désinstallation;Date de l'inventaire";
inline const std::string ProgramTitles = "Programme;Postes";
inline const std::string ComputerTitles = "Poste;Date de l'inventaire;Programmes;État;Détail;Jours sans inventaire";
inline const std::string TitleTitles = "Titre;Postes;Versions;Version la plus récente;Postes en retard";
inline const std::string BehindTitles = "Poste;Titre;Version;Version la plus récente";
inline const std::string DeviationTitles = "Poste;Règle;Écart;Programme";
inline const std::string Missing = "manquant";
inline const std::string Forbidden = "interdit";
inline const std::string Unverifiable = "non vérifiable";

}  // namespace synthese::messages
