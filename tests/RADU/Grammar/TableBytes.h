#pragma once
// Test-side view of a compiled grammar table as records of entries, to build damaged tables.
#include <stdexcept>
#include <string>
#include <vector>

#include "RADU/Grammar/TableFormat.h"

namespace korvane::test {

using gramtable::TableEntry;
using gramtable::TableRecord;

struct TableBytes {
  std::string header = kGrammarTableHeader;
  std::vector<TableRecord> records;

  // Records are read while at least two bytes remain, as the engine reads them.
  static TableBytes Decode(const std::string& b) {
    TableBytes t;
    gramtable::TableDecoder in(b);
    t.header = in.Text();
    while (in.BytesLeft() >= 2) t.records.push_back(in.Record());
    return t;
  }

  std::string Encode() const {
    std::string out;
    gramtable::AppendText(out, header);
    for (const auto& r : records) gramtable::AppendRecord(out, r);
    return out;
  }

  // A record's index: its second entry (-1 for none).
  static int IndexOf(const TableRecord& r) { return r.entries.size() > 1 ? r.entries[1].value : -1; }
  // The first record of a kind with a given index (-1: any index).
  TableRecord& Find(char kind, int index = -1) {
    for (auto& r : records)
      if (r.Kind() == kind && (index < 0 || IndexOf(r) == index)) return r;
    throw std::runtime_error(std::string("no record ") + kind);
  }
  void Remove(char kind, int index = -1) {
    for (auto it = records.begin(); it != records.end(); ++it)
      if (it->Kind() == kind && (index < 0 || IndexOf(*it) == index)) {
        records.erase(it);
        return;
      }
    throw std::runtime_error(std::string("no record ") + kind);
  }
};

}  // namespace korvane::test
