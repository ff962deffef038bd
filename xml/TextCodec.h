// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/XmlDocument.h"

#include <string>
#include <string_view>

namespace xml::codec {

// What a file's first bytes and its declaration say about how its text is encoded.
struct SourceEncoding {
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
};

// Byte-order mark first, then the UTF-16 pattern of "<?", then the declared encoding
// (ISO-8859-1 and its aliases); UTF-8 otherwise.
SourceEncoding detect(std::string_view bytes);

// The file's text as UTF-8, without its byte-order mark.
std::string toUtf8(std::string_view bytes, SourceEncoding source);

// UTF-8 text in the file's encoding, with a byte-order mark when it had one. Characters that
// ISO-8859-1 cannot hold are written as character references so that nothing is lost.
std::string fromUtf8(std::string_view text, SourceEncoding target);

} // namespace xml::codec
