#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace standin {

// The file of that name in the folder, the exact spelling first, else one whose name differs only
// in ASCII letter case (the catalogues spell their names in varying case, e.g. "WCUnits.XML").
std::optional<std::filesystem::path> findCaseBlind(const std::filesystem::path& folder, const std::string& name);

} // namespace standin
