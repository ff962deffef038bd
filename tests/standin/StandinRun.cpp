// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/standin/StandinRun.h"

#include "tests/standin/CatalogueFixture.h"
#include "tools/standin/StandinGenerator.h"

namespace standintest {

// Writes the fixture catalogues when the run is constructed, so every run can be generated
// straight away.
StandinRun::StandinRun() { CatalogueFixture::write(resources()); }

standin::StandinOptions StandinRun::options() const
{
    standin::StandinOptions options;
    options.prefix = prefix();
    options.resources = resources();
    return options;
}

void StandinRun::generate(const standin::StandinOptions& options) const
{
    // Each call builds a new generator, so calls share no generator state; files from an earlier
    // call stay in the prefix.
    standin::StandinGenerator(options).run();
}

std::filesystem::path StandinRun::gameFolder() const
{
    // The path under drive_c that the default install location maps to.
    return prefix() / "drive_c" / "Program Files" / "Microsoft Games" / "Age of Empires III";
}

} // namespace standintest
