/*
 * Converts between the six treasure types and the names the files write for them. Lookup walks
 * kMatchOrder and compares the text with each type's InfoTextTypeName, folding only ASCII letters,
 * so "adjusthp" finds AdjustHP, while a text with extra spaces or any other letters finds nothing.
 */
#include "model/InfoTextType.h"

#include <array>

namespace model {
namespace {

// The order in which a type text is tried against the names.
constexpr std::array<InfoTextType, kInfoTextTypeCount> kMatchOrder = {
    InfoTextType::AdjustResource, InfoTextType::AdjustHP,  InfoTextType::AdjustSpeed,
    InfoTextType::ConvertUnit,    InfoTextType::SpawnUnit, InfoTextType::GiveTech,
};

char AsciiLower(char c)
{
    // Only A to Z are lowered, without asking the locale, so bytes outside ASCII are compared as
    // they stand.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::optional<InfoTextType> InfoTextTypeFromName(std::string_view typeText)
{
    for (const InfoTextType type : kMatchOrder) {
        if (EqualsIgnoringAsciiCase(typeText, InfoTextTypeName(type)))
            return type;
    }
    return std::nullopt;
}

std::string_view InfoTextTypeName(InfoTextType type)
{
    switch (type) {
    case InfoTextType::AdjustResource:
        return "AdjustResource";
    case InfoTextType::AdjustHP:
        return "AdjustHP";
    case InfoTextType::AdjustSpeed:
        return "AdjustSpeed";
    case InfoTextType::SpawnUnit:
        return "SpawnUnit";
    case InfoTextType::ConvertUnit:
        return "ConvertUnit";
    case InfoTextType::GiveTech:
        return "GiveTech";
    }
    // Only a value outside the six enumerators gets here, and it receives an empty name.
    return {};
}

} // namespace model
