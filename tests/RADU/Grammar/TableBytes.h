#pragma once
// Test-side view of a compiled grammar table as records of entries, to build damaged tables.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane::test {

struct TableEntry {
  char type = 'E';   // 'E', 'b', 'B', 'I', 'S' (or any other byte, written as it is)
  int value = 0;     // b, B, I
  std::string text;  // S (ASCII)
  static TableEntry I(int v) { return {'I', v, {}}; }
  static TableEntry B(bool v) { return {'B', v ? 1 : 0, {}}; }
  static TableEntry S(std::string t) { return {'S', 0, std::move(t)}; }
  static TableEntry Byte(char c) { return {'b', static_cast<unsigned char>(c), {}}; }
  static TableEntry Empty() { return {'E', 0, {}}; }
};

struct TableRecord {
  std::vector<TableEntry> entries;
  char Kind() const { return entries.empty() ? '\0' : static_cast<char>(entries[0].value); }
  int Index() const { return entries.size() > 1 ? entries[1].value : -1; }
};

struct TableBytes {
  std::string header = "GOLD Parser Tables/v1.0";
  std::vector<TableRecord> records;

  static void PutText(std::string& out, const std::string& t) {
    for (char c : t) {
      out += c;
      out += '\0';
    }
    out += std::string(2, '\0');
  }

  static TableBytes Decode(const std::string& b) {
    TableBytes t;
    size_t p = 0;
    auto u8 = [&]() -> int {
      if (p >= b.size()) throw std::runtime_error("short table");
      return static_cast<unsigned char>(b[p++]);
    };
    auto u16 = [&] {
      int lo = u8();
      return lo | (u8() << 8);
    };
    auto text = [&] {
      std::string s;
      for (int u; (u = u16()) != 0;) s += static_cast<char>(u < 0x100 ? u : '?');
      return s;
    };
    t.header = text();
    while (p + 1 < b.size()) {
      if (u8() != 'M') throw std::runtime_error("no record marker");
      TableRecord r;
      for (int n = u16(); n > 0; --n) {
        TableEntry e;
        e.type = static_cast<char>(u8());
        switch (e.type) {
          case 'b':
          case 'B':
            e.value = u8();
            break;
          case 'I':
            e.value = u16();
            break;
          case 'S':
            e.text = text();
            break;
          default:
            break;
        }
        r.entries.push_back(e);
      }
      t.records.push_back(std::move(r));
    }
    return t;
  }

  std::string Encode() const {
    std::string out;
    PutText(out, header);
    for (const auto& r : records) {
      out += 'M';
      out += static_cast<char>(r.entries.size() & 0xFF);
      out += static_cast<char>(r.entries.size() >> 8);
      for (const auto& e : r.entries) {
        out += e.type;
        switch (e.type) {
          case 'b':
          case 'B':
            out += static_cast<char>(e.value);
            break;
          case 'I':
            out += static_cast<char>(e.value & 0xFF);
            out += static_cast<char>((e.value >> 8) & 0xFF);
            break;
          case 'S':
            PutText(out, e.text);
            break;
          default:
            break;
        }
      }
    }
    return out;
  }

  // The first record of a kind with a given index (-1: any index).
  TableRecord& Find(char kind, int index = -1) {
    for (auto& r : records)
      if (r.Kind() == kind && (index < 0 || r.Index() == index)) return r;
    throw std::runtime_error(std::string("no record ") + kind);
  }
  void Remove(char kind, int index = -1) {
    for (auto it = records.begin(); it != records.end(); ++it)
      if (it->Kind() == kind && (index < 0 || it->Index() == index)) {
        records.erase(it);
        return;
      }
    throw std::runtime_error(std::string("no record ") + kind);
  }
};

}  // namespace korvane::test
