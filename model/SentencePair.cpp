// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SentencePair.h"

namespace model {

SentencePair NoInformationPair()
{
    // The rollover text comes first, then the apply text with "[Spieler]" left in for the player's
    // name.
    return {"Niemand weiß etwas über diesen Schatz.....",
            "[Spieler] hat einen Schatz gefunden - aber keiner weiß was er gefunden hat....."};
}

} // namespace model
