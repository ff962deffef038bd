// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace model {

// The target group as it reads after "die Lebenspunkte der": the four light and heavy groups
// take the dative ending; any other group stays as it is.
std::string TargetGroupInDative(std::string targetGroup);

// The plural of a freed unit where German needs its own form ("Wundarzt" -> "Wundärzte");
// any other unit stays as it is.
std::string ConvertUnitInPlural(std::string unit);

} // namespace model
