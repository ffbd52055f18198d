// Parses, builds and runs arbitrary script text over two small snapshots.
#include <cstddef>
#include <cstdint>
#include <string>

#include "RADU/RADU.h"
#include "RADU/RaduError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvane;
  ResetInterpriter();
  auto players = std::make_unique<TDBObject>("Players");
  players->FromRows({{" ", "\xE2\x96\xBC ID", "Last_Name", "Rating   (Overall rating)"},
                     {"", "0", "Smith", "70"},
                     {"", "1", "Jones", "x"}},
                    1);
  DBObjects.push_back(std::move(players));
  AddVar("Players_Num", TValue::Integer(2));
  auto empty = std::make_unique<TDBObject>("Empty");
  empty->FromRows({{" ", "ID", "A"}}, 1);
  DBObjects.push_back(std::move(empty));
  AddVar("Empty_Num", TValue::Integer(0));

  TTURKParser parser;
  parser.OnError = [](const std::string&) {};
  parser.IterationBudget = 20000;  // an endless loop in generated text ends the case
  try {
    parser.Execute(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const ERadu&) {
    // value errors, literals out of range and the budget end a run this way
  }
  ResetInterpriter();
  return 0;
}
