// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace xml {

// An attribute of a scanned start tag, as it stands in the text (its value not yet unescaped).
struct ScannedAttribute {
    std::string_view name;
    std::string_view value;
};

// A start tag met by TagScan.
struct ScannedTag {
    std::string_view name;
    std::size_t begin = 0;  // its "<"
    std::size_t tagEnd = 0; // one past its ">"
    // Where the node before the element ends: the text between there and `begin` is the text
    // node that precedes the element (none when the two are equal).
    std::size_t before = 0;
    std::size_t depth = 0; // 0 for the document element
    bool selfClosing = false;
    const std::vector<ScannedAttribute>* attributes = nullptr;
};

// One quick pass over an XML text (UTF-8 without byte-order mark) that sees its tags but builds
// no tree: reading a few facts out of a file of megabytes costs a fraction of parsing it. The
// pass understands plain documents (elements, attributes, text, comments, CDATA sections,
// processing instructions); anything beyond (a document type, a NUL byte, a tag it cannot read,
// tags that do not pair up, text beside the document element, nesting near the parser's depth
// limit) ends it with false, and the caller parses the file as a whole, which tells the reader
// what is wrong.
class TagScan {
public:
    class Visitor {
    public:
        virtual ~Visitor() = default;
        virtual void start(const ScannedTag& tag) = 0;
        // The end of an element: `endTagBegin` is the "<" of its end tag and `end` one past it;
        // for "<a/>" both are its tag end.
        virtual void end(const ScannedTag& tag, std::size_t endTagBegin, std::size_t end) = 0;
    };

    // False when the text is not one the pass understands (see above).
    static bool run(std::string_view text, Visitor& visitor);
};

} // namespace xml
