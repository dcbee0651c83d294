// A table as read from its text, before typing: row key to row, a row being field name to text.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/data/OrderedMap.h"

// One data row: field name to its trimmed value text.
using TableRow = std::map<std::string, std::string, std::less<>>;

// Rows by their key text, enumerated in file order.
using RawTable = OrderedMap<std::string, TableRow>;
