// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/standin/StandinLayout.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace standin {

// What the stand-in generator is asked to write; see usage().
struct StandinOptions {
    // The Wine prefix to write; with any other layout, the home folder to write it below.
    std::filesystem::path prefix;
    StandinLayout layout = StandinLayout::Prefix;
    std::vector<std::string> editions{"CL", "WC", "AD"};
    bool wow64Only = false;
    // The size each string table is padded to; 0 keeps them small.
    std::size_t strings = 0;
    std::string installLocation;
    std::filesystem::path resources;
    // Each edition's unit data (proto.xml, protox.xml, protoy.xml); without it a game shows the
    // carried descriptions.
    bool proto = true;
    // Proto names that the unit data leaves out.
    std::vector<std::string> protoLacks;

    StandinOptions();

    // The command line without the program name. Throws std::invalid_argument with a message for
    // anything it does not understand.
    static StandinOptions parse(const std::vector<std::string>& arguments);
    static std::string usage();
    // The catalogue folder of the source tree that the program was built from.
    static std::filesystem::path builtInResources();
};

} // namespace standin
