// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SentenceGrammar.h"

#include <gtest/gtest.h>

namespace {

struct GrammarCase {
    const char* input;
    const char* expected;
};

TEST(SentenceGrammarTest, TargetGroupTakesTheDativeWhereItNeedsOne)
{
    // The input only has to contain a known part, and the match is case-sensitive. On a hit the
    // whole text becomes the fixed dative: "leichte Kav" gives "leichten Kavallerie". Anything
    // else, the empty string included, comes back unchanged.
    const GrammarCase cases[] = {
        {"schwere Kavallerie", "schweren Kavallerie"},
        {"schwere Infantrie", "schweren Infantrie"},
        {"leichte Kavallerie", "leichten Kavallerie"},
        {"leichte Infantrie", "leichten Infantrie"},
        // Containing the part is enough; the whole text is replaced.
        {"alte schwere Kavallerie", "schweren Kavallerie"},
        {"leichte Kav", "leichten Kavallerie"},
        // The tests look at case.
        {"Schwere Kavallerie", "Schwere Kavallerie"},
        {"Kavallerie", "Kavallerie"},
        {"Infantrie", "Infantrie"},
        {"Kundschafter", "Kundschafter"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(model::TargetGroupInDative(c.input), c.expected);
    }
}

TEST(SentenceGrammarTest, ConvertUnitTakesItsPluralWhereGermanNeedsOne)
{
    // A contained name is replaced whole: "Koreanischer Wundarzt" becomes "Wundärzte". The match
    // is case-sensitive, so "wundarzt" stays as it is. Names with no entry, including the plural
    // "Gurkhas", are returned unchanged.
    const GrammarCase cases[] = {
        {"Cree Medizinmann", "Cree Medizinmänner"},
        {"Cherokee Gewehrschütze", "Cherokee Gewehrschützen"},
        {"Wundarzt", "Wundärzte"},
        {"Gurkha", "Gurkhas"},
        {"Eiserne-Truppe", "Soldaten der Eisernen Truppe"},
        {"Koreanischer Wundarzt", "Wundärzte"},
        {"wundarzt", "wundarzt"},
        {"Kundschafter", "Kundschafter"},
        {"Gurkhas", "Gurkhas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(model::ConvertUnitInPlural(c.input), c.expected);
    }
}

} // namespace
