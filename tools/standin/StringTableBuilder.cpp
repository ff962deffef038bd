// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/StringTableBuilder.h"

#include "tools/standin/FillerText.h"
#include "tools/standin/XmlEscape.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace standin {

namespace {

// Lists every id from lowestFillerId up to, but not including, the threshold that no required
// string holds, then keeps `count` of them drawn at random. Example: threshold 1010 with 1003
// required leaves nine free ids, so asking for ten throws.
std::vector<long> fillerIds(const std::map<long, std::string>& required, long threshold, std::size_t count,
                            SeededRandom& random)
{
    std::vector<long> free;
    for (long id = StringTableBuilder::lowestFillerId; id < threshold; ++id) {
        if (!required.count(id))
            free.push_back(id);
    }
    if (count > free.size())
        throw std::runtime_error("cannot fit " + std::to_string(count) + " filler strings below id "
                                 + std::to_string(threshold) + " (room for " + std::to_string(free.size()) + ")");
    // A partial shuffle picks `count` ids spread over the whole range.
    for (std::size_t i = 0; i < count; ++i)
        std::swap(free[i], free[i + random.below(free.size() - i)]);
    // After the partial shuffle, the first `count` slots hold the chosen ids and the rest are
    // dropped.
    free.resize(count);
    return free;
}

// The real tables run mostly upwards with blocks out of place; so does this order. At least one
// pair of blocks is swapped, so that no reader can count on sorted ids.
std::vector<long> gameLikeOrder(std::vector<long> ids, SeededRandom& random)
{
    std::sort(ids.begin(), ids.end());
    // A block holds up to an eighth of the ids, clamped to between 2 and 300: 100 ids give 12 and
    // 4000 give 300. render passes at least 60 ids, so its ids always split into several blocks.
    const std::size_t longestBlock = std::max<std::size_t>(2, std::min<std::size_t>(300, ids.size() / 8));
    std::vector<std::vector<long>> blocks;
    for (std::size_t at = 0; at < ids.size();) {
        // Block lengths are drawn from 1 up to longestBlock, and the last block is cut short to
        // the ids left.
        const std::size_t length = std::min(ids.size() - at, 1 + random.below(longestBlock));
        blocks.emplace_back(ids.begin() + static_cast<long>(at), ids.begin() + static_cast<long>(at + length));
        at += length;
    }
    bool swapped = false;
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        // Each adjacent pair may swap by chance; if none has swapped by the last pair, that pair
        // is swapped. Skipping ahead after a swap keeps a block from moving twice.
        if (random.chance(20) || (!swapped && i + 2 == blocks.size())) {
            std::swap(blocks[i], blocks[i + 1]);
            swapped = true;
            ++i;
        }
    }
    std::vector<long> ordered;
    ordered.reserve(ids.size());
    for (const auto& block : blocks)
        ordered.insert(ordered.end(), block.begin(), block.end());
    return ordered;
}

} // namespace

// Holds a reference, so the edition must outlive the builder.
StringTableBuilder::StringTableBuilder(const EditionTable& edition) : edition_(edition) {}

// The threshold id itself may be required, and render then writes that text in the final String.
// Ids below lowestFillerId are accepted and never compete with fillers.
void StringTableBuilder::require(long id, const std::string& text, const std::string& origin)
{
    if (id > edition_.ownStringThreshold)
        throw std::runtime_error(origin + " names string id " + std::to_string(id) + ", above "
                                 + std::to_string(edition_.ownStringThreshold) + " where the editor's own "
                                 + edition_.code + " strings begin");
    required_.emplace(id, text);
}

// Counts upward past taken ids: from 1000, with 1000 and 1001 taken, it returns 1002. Running past
// the threshold makes require throw.
long StringTableBuilder::requireFree(long from, const std::string& text, const std::string& origin)
{
    long id = from;
    while (required_.count(id))
        ++id;
    require(id, text, origin);
    return id;
}

std::string StringTableBuilder::render(std::size_t wantedCount, SeededRandom& random) const
{
    const long threshold = edition_.ownStringThreshold;
    // The threshold string is always written, so it counts once whether or not it was required.
    const std::size_t fixedCount = required_.size() + (required_.count(threshold) ? 0 : 1);
    // Example: 40 required strings, none at the threshold, and wantedCount 30000 give 41 fixed
    // strings and 29959 fillers; wantedCount 0 still gives 60 fillers.
    const std::size_t fillerCount = std::max(minimumFillerCount, wantedCount > fixedCount ? wantedCount - fixedCount : 0);

    std::vector<long> ids = fillerIds(required_, threshold, fillerCount, random);
    for (const auto& [id, text] : required_) {
        if (id != threshold)
            ids.push_back(id);
    }
    ids = gameLikeOrder(std::move(ids), random);
    // The threshold id is kept out of the reordering and appended here, so it is always the last
    // String. Fillers never reuse a required id, so each id appears once.
    ids.push_back(threshold);

    // The filler text draws from the same SeededRandom as the ids, so ids, symbols and texts all
    // come from one sequence of draws.
    FillerText filler(random);
    std::string xml = "<?xml version=\"1.0\" encoding=\"" + edition_.encoding.declaredName() + "\"?>\n\n";
    xml += "<StringTable version=\"8\">\n\t<Language name=\"German\">\n";
    for (const long id : ids) {
        const auto needed = required_.find(id);
        const bool isFiller = needed == required_.end();
        xml += "\t\t<String _locID=\"" + std::to_string(id) + "\"";
        // Some of the game's strings carry a symbol for its scripts; the threshold string stays
        // plain, since the editor copies it with all its attributes for its own strings.
        if (isFiller && id != threshold && random.chance(8))
            xml += " symbol=\"" + filler.nextSymbol() + "\"";
        xml += ">" + escapeXml(isFiller ? filler.next() : needed->second) + "</String>\n";
    }
    xml += "\t</Language>\n</StringTable>";
    return xml;
}

} // namespace standin
