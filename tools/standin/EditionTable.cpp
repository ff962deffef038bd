// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/EditionTable.h"

#include <stdexcept>

namespace standin {

const std::vector<EditionTable>& EditionTable::all()
{
    // Built once on the first call and shared by every later caller, in this order.
    static const std::vector<EditionTable> editions{
        {"CL", "age3.exe", "stringtable.xml", "proto.xml", 43565, TextEncoding::utf16LeWithBom()},
        {"WC", "age3x.exe", "stringtablex.xml", "protox.xml", 49134, TextEncoding::utf8()},
        {"AD", "age3y.exe", "stringtabley.xml", "protoy.xml", 70524, TextEncoding::utf8WithBomCrLf()},
    };
    return editions;
}

const EditionTable& EditionTable::forCode(std::string_view code)
{
    for (const EditionTable& edition : all()) {
        // An exact, case-sensitive match: "cl" is unknown and throws, and the message lists the
        // known codes.
        if (edition.code == code)
            return edition;
    }
    throw std::invalid_argument("unknown edition \"" + std::string(code) + "\" (known: CL, WC, AD)");
}

} // namespace standin
