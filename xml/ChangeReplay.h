#pragma once

#include "xml/SplicedDocument.h"

#include <pugixml.hpp>

namespace xml {

// Brings a document read for splicing to what an edited copy of it holds, so that serialize()
// writes the bytes read with only the changes spliced in. `edited` is the document element of a
// compact parse (XmlDocument, Layout::Compact) of the same bytes that code has changed freely
// through pugixml since: a node it parsed still knows where it stood in the text, which pairs it
// with the document's node of that place. What differs becomes the document's own changes (texts,
// attributes, nodes added and removed; an added element indented like its neighbours); layout
// text plays no part, as the compact copy has none. Walks with a list of pairs, not by recursion.
// Throws std::invalid_argument when the two document elements differ in name.
void replayChanges(SplicedDocument& document, pugi::xml_node edited);

} // namespace xml
