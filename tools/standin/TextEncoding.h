// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace standin {

// How one generated file is stored: the game's tables come in several encodings, and the stand-in
// writes each of them in a different one so that every reading path gets exercised.
class TextEncoding {
public:
    static TextEncoding utf16LeWithBom();
    static TextEncoding utf8();
    static TextEncoding utf8WithBomCrLf();
    static TextEncoding utf8CrLf();

    // The name for the XML declaration.
    std::string declaredName() const;
    // The file's bytes for a UTF-8 text whose lines end in "\n".
    std::string encode(const std::string& utf8Text) const;

    bool isUtf16() const { return utf16_; }
    bool hasByteOrderMark() const { return byteOrderMark_; }
    bool endsLinesWithCrLf() const { return crLf_; }

private:
    TextEncoding(bool utf16, bool byteOrderMark, bool crLf);

    bool utf16_;
    bool byteOrderMark_;
    bool crLf_;
};

} // namespace standin
