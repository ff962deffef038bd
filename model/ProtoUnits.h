// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/FileStamp.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace model {

// The game's own unit data of one edition (data/proto.xml, protox.xml, protoy.xml): document
// element Proto, one Unit element per unit with its proto name in the name attribute and the
// string id of its description in the child RolloverTextID. Element and attribute names are
// matched without regard to case. The real file has several megabytes and the unit dialogs ask
// per click, so only proto name -> description id is kept, until the file changes on disk.
class ProtoUnits {
public:
    explicit ProtoUnits(std::filesystem::path file);

    // The description id of the unit with that proto name (letter case ignored, as the game does;
    // the first unit of a name wins). Nothing when the file is missing, cannot be read or parsed,
    // or lacks the unit or a decimal id for it: the caller falls back without a message.
    std::optional<long long> rolloverTextId(std::string_view protoName) const;

    // How many units with a description id the parsed file holds (0 without a usable file).
    std::size_t size() const;

private:
    void refresh() const;
    void parse(std::string& bytes) const;

    std::filesystem::path file_;
    mutable std::optional<FileStamp> stamp_;
    mutable bool read_ = false;
    // Keyed by the proto name in lower case.
    mutable std::unordered_map<std::string, long long> rolloverIds_;
};

} // namespace model
