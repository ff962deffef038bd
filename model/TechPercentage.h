// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace model {

// Whether a treasure's technology carries a percentage, and which way. The technology catalogue
// does not say; the German name does: "... erhöhen" raises a value, "... senken" lowers one (a
// plain search with regard to case, "erhöhen" first). The game keeps the percentage as a factor
// in its tech tree.
class TechPercentage {
public:
    enum class Direction { Raising, Lowering };

    // Nothing for a technology without a percentage (its name holds neither word, or is empty).
    static std::optional<TechPercentage> of(std::string_view germanName);

    Direction direction() const { return direction_; }
    // The tech tree's factor for a percentage p: (100 + p) / 100 raising, (100 - p) / 100 lowering.
    double factor(double percent) const;
    // The percentage of a factor, the inverse of factor(): 0.81 lowering is 19.
    double percent(double factor) const;

private:
    explicit TechPercentage(Direction direction) : direction_(direction) {}

    Direction direction_;
};

} // namespace model
