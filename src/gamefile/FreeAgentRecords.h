#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/ByteReader.h"
#include "gamefile/GameFile.h"

namespace korvane {

// The free-agents table ($27E04525) lists players: each 4004-byte record holds a count and 1000
// entries, each 0 or a reference to a player record, and every non-zero entry among the first
// `Num` makes one row. Its rows are not records, so the model maps each row to its source.
inline constexpr int kFreeAgentEntries = 1000;

// The rows of one free-agents record: "", the entry's number among the record's non-zero
// entries (from "0"), and the player index (P + v) div 572, where P is `position` grown by 4 for
// every examined entry up to and including this one. `refs` gets one element per row.
// A count above 1000 throws EGameFile naming the record.
std::vector<std::vector<std::string>> ParseFreeAgentRecord(const ByteReader& rec, std::int32_t record,
                                                           std::int32_t position, std::vector<RRowRef>& refs);

}  // namespace korvane
