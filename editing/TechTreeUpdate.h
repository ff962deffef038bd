// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/TechTreeView.h"
#include "xml/NameIndex.h"
#include "xml/SplicedDocument.h"
#include "xml/XmlDocument.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace editing {

// The game's technology tree, changed in memory: a treasure's technology percentage is written as
// the factor of every effect of that technology. Only the changed values are spliced into the
// tree's bytes (xml::SplicedDocument); the caller commits serialize().
class TechTreeUpdate {
public:
    explicit TechTreeUpdate(std::filesystem::path file);

    // A read-only parse of the same file as it stands now (the loader keeps one): a technology
    // whose amounts already hold the factor is found there, and the tree is then neither parsed
    // for writing nor written.
    void useView(TechTreeView view) { view_ = std::move(view); }

    // Sets every attribute named "amount" at the positions 1 to 3 of each Effect of the
    // technology's Effects to the factor. The tree is read on first use (throws model::ModelError
    // when it cannot be read or parsed). False when the tree holds no technology of that name:
    // nothing changes then.
    bool setFactor(std::string_view techName, double factor);

    // The factor the technology's first effect holds now, as loading a treasure reads it; nothing
    // when the tree holds no such technology or no readable amount. Reads the tree when no view
    // was given (throws model::ModelError as setFactor does).
    std::optional<double> currentFactor(std::string_view techName);

    bool loaded() const { return document_.has_value(); }
    // Whether an amount was given another value (only then is the tree to be written).
    bool changed() const { return changed_; }
    const std::filesystem::path& file() const { return file_; }
    std::string serialize() const;
    const std::string& originalBytes() const { return originalBytes_; }

private:
    void load();
    // The technology of that name in the tree read for writing, or else in the view.
    pugi::xml_node technology(std::string_view techName);

    std::filesystem::path file_;
    TechTreeView view_;
    std::optional<xml::SplicedDocument> document_;
    std::optional<xml::NameIndex> documentIndex_;
    std::string originalBytes_;
    bool changed_ = false;
};

} // namespace editing
