// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CachedDocument.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// One animated guardian: what a treasure's added guardianunit element is built from.
struct AnimGuardian {
    std::string protoName;
    std::string germanName;
    std::string idle;
    std::string exit;
    std::string attach;
};

// The animated-guardian file (XXAnimGuardians.xml): guardians / guardian elements.
class AnimGuardianCatalogue {
public:
    explicit AnimGuardianCatalogue(std::filesystem::path file);

    // The German names of the guardian children of the document element, in file order.
    std::vector<std::string> germanNames() const;
    // The first element with that German name.
    std::optional<AnimGuardian> findByGermanName(std::string_view germanName) const;

private:
    CachedDocument document_;
};

} // namespace model
