// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileError.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Example: Write on "a/b.txt" with ENOSPC gives "Die Datei »a/b.txt« konnte nicht geschrieben
// werden: Kein Speicherplatz".
std::string describe(const std::filesystem::path& file, FileError::Action action, const std::string& reason)
{
    const std::string name = "»" + file.string() + "«";
    std::string what;
    // There is no default case: an Action added later needs a case here, or `what` stays empty and
    // the message starts with ": ".
    switch (action) {
    case FileError::Action::Read:
        what = "Die Datei " + name + " konnte nicht gelesen werden";
        break;
    case FileError::Action::Write:
        what = "Die Datei " + name + " konnte nicht geschrieben werden";
        break;
    case FileError::Action::CreateFolder:
        what = "Der Ordner " + name + " konnte nicht angelegt werden";
        break;
    case FileError::Action::Delete:
        what = "Die Datei " + name + " konnte nicht gelöscht werden";
        break;
    }
    return what + ": " + reason;
}

} // namespace

// Delegates to the four-argument constructor, so both forms build their message the same way and
// both keep the error number.
FileError::FileError(const std::filesystem::path& file, Action action, int errorNumber)
    : FileError(file, action, errorNumber, reason(errorNumber))
{
}

// The message is built by describe() before the members are set. file() returns the stored copy of
// the path.
FileError::FileError(const std::filesystem::path& file, Action action, int errorNumber, const std::string& reason)
    : std::runtime_error(describe(file, action, reason)), file_(file), action_(action), errorNumber_(errorNumber)
{
}

// Some values share one text: EACCES and EPERM, ENOSPC and EDQUOT, EBUSY and ETXTBSY, EMFILE and
// ENFILE.
std::string FileError::reason(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return "Keine Berechtigung";
    case ENOSPC:
    case EDQUOT:
        return "Kein Speicherplatz";
    case ENOENT:
        return "Datei nicht gefunden";
    case EROFS:
        return "Schreibgeschütztes Dateisystem";
    case EISDIR:
        return "Ist ein Ordner";
    case ENOTDIR:
        return "Ein Teil des Pfades ist kein Ordner";
    case EEXIST:
        return "Eine Datei dieses Namens ist bereits vorhanden";
    case EIO:
        return "Ein-/Ausgabefehler";
    case ELOOP:
        return "Zu viele Ebenen symbolischer Verknüpfungen";
    case ENAMETOOLONG:
        return "Der Name ist zu lang";
    case EBUSY:
    case ETXTBSY:
        return "Die Datei ist in Gebrauch";
    case ENOTEMPTY:
        return "Der Ordner ist nicht leer";
    case EXDEV:
        return "Verschieben zwischen Dateisystemen nicht möglich";
    case EMFILE:
    case ENFILE:
        return "Zu viele offene Dateien";
    case ENOMEM:
        return "Nicht genügend Arbeitsspeicher";
    // Any other value takes the C library's own text, which need not be German.
    default:
        return std::strerror(errorNumber);
    }
}

} // namespace platform
