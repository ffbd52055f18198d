/*
 * Turns one free-agents record into display rows by walking its counted entries, and appends to
 * refs the place each row came from.
 */
#include "gamefile/FreeAgentRecords.h"

#include "gamefile/CellForms.h"
#include "gamefile/PlayerRecord.h"

namespace korvane {

std::vector<std::vector<std::string>> ParseFreeAgentRecord(const ByteReader& rec, std::int32_t record,
                                                           std::int32_t position,
                                                           std::vector<RRowRef>& refs) {
  const std::int32_t num = rec.ReadI32(0);
  if (num > kFreeAgentEntries)
    throw EGameFile("Free agents record lists more entries than it holds",
                    rec.Where() + ", record " + std::to_string(record) + ": count " + std::to_string(num) +
                        ", at most " + std::to_string(kFreeAgentEntries));
  std::vector<std::vector<std::string>> rows;
  std::int32_t k = 0;
  std::int32_t p = position;
  for (std::int32_t i = 0; i < num; ++i) {
    // Advances before the zero test, because a reference counts from its own entry's place: with
    // position 0, v = 1136 in entry 1 gives (8 + 1136) / 572 = player 2.
    p = AddI32(p, 4);
    const std::int32_t v = rec.ReadI32(4 + 4 * static_cast<std::int64_t>(i));
    if (v == 0) continue;
    rows.push_back({"", IntText(k), IntText(AddI32(p, v) / kPlayerRecordSize)});
    refs.push_back({record, i});
    ++k;
  }
  return rows;
}

}  // namespace korvane
