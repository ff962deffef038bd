// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace gametest {

// A list as a mod writes it, in The Asian Dynasties' form: two treasures without attributes (so
// without entry ids), a type in another letter case, string ids of another table, a map type and
// a unit the program does not know.
inline constexpr const char* ForeignList =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\r\n<nuggetmanager>\r\n"
    "\t<nuggets>\r\n"
    "\t\t<nugget>\r\n\t\t\t<name>Blueberries</name>\r\n\t\t\t<type>adjustResource</type>\r\n"
    "\t\t\t<nuggetunit>NuggetBearCampsite</nuggetunit>\r\n"
    "\t\t\t<rolloverstringid>25460</rolloverstringid>\r\n"
    "\t\t\t<applystringid>25461</applystringid>\r\n\t\t\t<resource>food</resource>\r\n"
    "\t\t\t<amount>360</amount>\r\n\t\t\t<maptype>newEngland</maptype>\r\n"
    "\t\t\t<guardian>PetBear</guardian>\r\n\t\t\t<difficulty>12</difficulty>\r\n"
    "\t\t</nugget>\r\n"
    "\t\t<nugget>\r\n\t\t\t<name>Cashews</name>\r\n\t\t\t<type>AdjustResource</type>\r\n"
    "\t\t\t<nuggetunit>NuggetDroppedFood</nuggetunit>\r\n"
    "\t\t\t<rolloverstringid>28814</rolloverstringid>\r\n"
    "\t\t\t<applystringid>28815</applystringid>\r\n\t\t\t<resource>Food</resource>\r\n"
    "\t\t\t<amount>40</amount>\r\n\t\t\t<maptype>caribbean</maptype>\r\n"
    "\t\t\t<difficulty>1</difficulty>\r\n"
    "\t\t</nugget>\r\n"
    "\t</nuggets>\r\n</nuggetmanager>\r\n";

} // namespace gametest
