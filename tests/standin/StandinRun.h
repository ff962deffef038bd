// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/TempDir.h"
#include "tools/standin/StandinOptions.h"

#include <filesystem>
#include <string>

namespace standintest {

// A temporary folder with the fixture catalogues and a prefix folder for the generator.
class StandinRun {
public:
    StandinRun();

    // Options that point the generator at this run's prefix and fixture catalogues.
    standin::StandinOptions options() const;
    // Runs the generator with these options.
    void generate(const standin::StandinOptions& options) const;
    void generate() const { generate(options()); }

    const std::filesystem::path& root() const { return temp_.path(); }
    std::filesystem::path prefix() const { return temp_ / "prefix"; }
    std::filesystem::path resources() const { return temp_ / "resources"; }
    // Where the default install location lands inside the prefix.
    std::filesystem::path gameFolder() const;
    std::filesystem::path dataFile(const std::string& name) const { return gameFolder() / "data" / name; }

private:
    testsupport::TempDir temp_;
};

} // namespace standintest
