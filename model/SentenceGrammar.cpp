// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SentenceGrammar.h"

#include <utility>

namespace model {
namespace {

struct Replacement {
    const char* contained;
    const char* replacement;
};

// Each rule replaces the whole text when it contains the rule's part; the rules are tried in
// order, each on the text the earlier ones left.
template <std::size_t N> std::string ApplyRules(std::string text, const Replacement (&rules)[N])
{
    for (const auto& rule : rules) {
        if (text.find(rule.contained) != std::string::npos)
            text = rule.replacement;
    }
    return text;
}

constexpr Replacement kDativeRules[] = {
    {"schwere K", "schweren Kavallerie"},
    {"schwere I", "schweren Infantrie"},
    {"leichte K", "leichten Kavallerie"},
    {"leichte I", "leichten Infantrie"},
};

constexpr Replacement kPluralRules[] = {
    {"Cree Medizinmann", "Cree Medizinmänner"},
    {"Cherokee Gewehrschütze", "Cherokee Gewehrschützen"},
    {"Wundarzt", "Wundärzte"},
    {"Gurkha", "Gurkhas"},
    {"Eiserne-Truppe", "Soldaten der Eisernen Truppe"},
};

} // namespace

std::string TargetGroupInDative(std::string targetGroup)
{
    return ApplyRules(std::move(targetGroup), kDativeRules);
}

std::string ConvertUnitInPlural(std::string unit)
{
    return ApplyRules(std::move(unit), kPluralRules);
}

} // namespace model
