// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/SplicedDocument.h"

#include <pugixml.hpp>

#include <functional>

namespace xml {

// Brings a document read for splicing to what an edited copy of it holds, so that serialize()
// writes the bytes read with only the changes spliced in. `edited` is the document element of a
// compact parse (XmlDocument, Layout::Compact) of the same bytes that code has changed freely
// through pugixml since: a node it parsed still knows where it stood in the text, which pairs it
// with the document's node of that place. What differs becomes the document's own changes (texts,
// attributes, nodes added and removed; an added element indented like its neighbours); layout
// text is not compared, as the compact copy has none. Walks with a list of pairs, not by recursion.
// Throws std::invalid_argument when the two document elements differ in name.
//
// A document may be brought along this way again and again, each time to the copy as it then
// stands. `mayDiffer`, where given, spares the walk through what the caller knows unchanged: an
// edited element it answers false for, and that stands where it stood in the text, is taken as it
// is without a look at its attributes or inside.
void replayChanges(SplicedDocument& document, pugi::xml_node edited,
                   const std::function<bool(pugi::xml_node edited)>& mayDiffer = {});

// The same for one element of the edited copy and what it holds, for a caller that knows that
// nothing around it was added, removed or moved: the document's element in the same place of the
// tree (by the positions among element siblings from the document element down) is brought to it,
// and nothing else is looked at. False, and nothing changed, where that element does not stand
// where the edited one stood in the text.
bool replayChangesOf(SplicedDocument& document, pugi::xml_node edited);

} // namespace xml
