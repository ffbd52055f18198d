#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class QIODevice;

namespace korvane {

class TGOLDParser;
class TSymbol;

// A grammar table that cannot be read: bad header, a record cut short, an unknown entry type,
// an index out of range, a missing start symbol ... what() says what and where.
class EGrammarTable : public std::runtime_error {
 public:
  explicit EGrammarTable(const std::string& message) : std::runtime_error(message) {}
};

// Reads one compiled grammar table ("GOLD Parser Tables/v1.0") into its parser's tables.
//
// The table is a UTF-16LE header and then records: 'M', a 16-bit entry count, the entries (each a
// type byte and its data). Every read is bounds-checked; every index a record gives is checked
// against the tables, and after the last record the tables are checked as a whole (no gaps, every
// DFA edge, DFA target, accept symbol, LALR state and rule in range, an end-of-file and an error
// symbol present), so a table that loads can be run by the engine without further checks.
class TGrammarReader {
 public:
  explicit TGrammarReader(TGOLDParser* parser) : FParser(parser) {}
  TGrammarReader(const TGrammarReader&) = delete;
  TGrammarReader& operator=(const TGrammarReader&) = delete;

  // OpenStream, then DoLoadTables; false when the stream could not be read.
  // Throws EGrammarTable when the table is malformed.
  bool LoadTables(QIODevice& stream);
  // OpenFile, then DoLoadTables; as above.
  bool LoadTables(const std::filesystem::path& file);
  // Takes the table from memory, then DoLoadTables.
  bool LoadTablesFromBytes(std::string bytes);

  // Reads as many bytes as the stream's size from its current position (so a stream that does
  // not stand at its start fails); BufferPos 1 and true, or BufferPos -1 and false.
  bool OpenStream(QIODevice& stream);
  bool OpenFile(const std::filesystem::path& file);
  // Reads the header and every record into the parser's tables. Returns whether the last record
  // began with the record marker; throws EGrammarTable on any fault.
  bool DoLoadTables();

  const std::string& Buffer() const { return FBuffer; }
  // 1-based position of the next byte to read; -1 after a failed open.
  int64_t BufferPos() const { return FBufferPos; }
  // Table index of the start symbol, from the parameters record (-1 before one was read).
  int32_t StartSymbol() const { return FStartSymbol; }
  TGOLDParser* Parser() const { return FParser; }

 private:
  struct Entry {
    enum class Type { Integer, Boolean, Text } type = Type::Integer;
    int32_t integer = 0;
    bool boolean = false;
    std::string text;
  };

  bool GetNextRecord();
  const Entry& RetrieveNext();
  bool EntriesLeft() const { return FEntryPos <= FEntryCount; }
  Entry ReadEntry();
  uint8_t ReadByte();
  int32_t ReadInt16();
  std::string ReadUniString();

  // Entry conversions; a conversion that fails throws EGrammarTable naming `what`.
  int32_t ToInteger(const Entry& e, const char* what) const;
  bool ToBoolean(const Entry& e, const char* what) const;
  static std::string ToText(const Entry& e);
  // An index for a table slot (0..65535).
  int32_t ToIndex(const Entry& e, const char* what) const;

  // One reader per record kind, each called with the kind entry taken.
  void ReadParameters();
  void ReadCounts();
  void ReadInitialStates();
  void ReadCharacterSet();
  void ReadSymbol();
  void ReadRule();
  void ReadDFAState();
  void ReadLALRState();
  // A symbol that a rule or an action refers to: it must already have its own record.
  TSymbol* SymbolAt(const Entry& e, const char* what) const;

  [[noreturn]] void Fail(const std::string& message) const;
  [[noreturn]] void FailAt(const std::string& message, int64_t offset) const;
  void CheckTables() const;

  std::string FBuffer;
  int64_t FBufferPos = 1;
  std::vector<Entry> FCurrentRecord;
  int32_t FEntryPos = 1;
  int32_t FEntryCount = 0;
  int32_t FStartSymbol = -1;
  int64_t FRecordNumber = -1;  // of the record read last, for messages
  int64_t FRecordOffset = -1;
  TGOLDParser* FParser;
};

}  // namespace korvane
