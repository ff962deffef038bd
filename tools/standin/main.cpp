// SPDX-License-Identifier: GPL-3.0-or-later
// trovalis-standin: writes a stand-in game installation; prints nothing but errors.
#include "tools/standin/StandinGenerator.h"
#include "tools/standin/StandinOptions.h"

#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The arguments without the program name.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Help only when it is the sole argument; anywhere else "--help" goes to parse like any other
    // word.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << standin::StandinOptions::usage();
        return 0;
    }
    standin::StandinOptions options;
    try {
        options = standin::StandinOptions::parse(arguments);
    } catch (const std::invalid_argument& error) {
        std::cerr << "trovalis-standin: " << error.what() << "\n" << standin::StandinOptions::usage();
        return 2;
    }
    try {
        standin::StandinGenerator(options).run();
    } catch (const std::exception& error) {
        std::cerr << "trovalis-standin: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
