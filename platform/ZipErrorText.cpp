// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZipErrorText.h"

#include "platform/FileError.h"

#include <zip.h>

namespace platform {

// Wraps text in the German quotation marks » and «, as every archive message quotes names.
std::string zipQuoted(const std::string& text)
{
    return "»" + text + "«";
}

std::string zipErrorReason(const zip_error_t* error)
{
    // Maps the libzip codes a player is likely to meet onto German reasons.
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOENT:
        return "Datei nicht gefunden";
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        // Open, read and seek errors carry the system's errno, which FileError words like any
        // other file fault.
        return FileError::reason(zip_error_code_system(error));
    case ZIP_ER_NOZIP:
        return "Die Datei ist kein ZIP-Archiv";
    case ZIP_ER_INCONS:
        return "Das Archiv ist beschädigt";
    case ZIP_ER_CRC:
        return "Die Prüfsumme stimmt nicht";
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return "Die komprimierten Daten sind beschädigt";
    case ZIP_ER_COMPNOTSUPP:
        return "Das Kompressionsverfahren wird nicht unterstützt";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
        return "Verschlüsselte Einträge werden nicht unterstützt";
    default:
        // Any other code keeps libzip's own text; zip_error_strerror takes a non-const pointer,
        // hence the cast.
        return zip_error_strerror(const_cast<zip_error_t*>(error));
    }
}

} // namespace platform
