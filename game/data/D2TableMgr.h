// Reads the designers' tab-separated tables into raw tables and fills record caches from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/core/EnumNames.h"
#include "game/core/TypeName.h"
#include "game/data/OrderedMap.h"
#include "game/data/RawTable.h"
#include "game/data/TableText.h"

namespace engine {
struct TextAsset;
}

// A table's text: line 1 is free text for people, the field line names the columns (TAB
// separated), every non-blank line from the content line on is a row whose first value is
// its key. Bad lines are logged and skipped; reading always goes on.
class D2TableMgr {
 public:
  // Start of the error logged for a row whose key an earlier row already has; the table name,
  // the key and the line number follow it directly.
  static constexpr std::string_view REPEATED_KEY_TEXT = "Table has a repeated row key: ";

  // An empty table when there is no resource; otherwise its text read under its name.
  static RawTable LoadTable(const engine::TextAsset* resource, int fieldLine, int contentLine);
  // tableName only appears in the log lines.
  static RawTable LoadTableByText(std::string_view tableName, std::string_view tableText,
                                  int fieldLine, int contentLine);

  // One record per row, in file order, each given its row number from 3 on. Always true.
  template <typename TKey, typename TValue>
  static bool LoadByTable(OrderedMap<TKey, TValue>& _table, const RawTable& tableInfo);

  // Reads one row into a new record and stores it, replacing a record with the same key.
  template <typename TKey, typename TValue>
  static void LoadGenericLineBySelf(OrderedMap<TKey, TValue>& _table, const TableRow& _value,
                                    int _line);

  // A record class's table: its name without the leading "Ref", in lower case.
  static std::string TableNameOf(std::string_view className);
  template <typename TValue>
  static std::string TableName() {
    return TableNameOf(TypeName<TValue>());
  }

 private:
  static void LogTableLoaded(std::string_view tableName, std::size_t count);

  // Keys are read leniently: a key that cannot be read is the key type's default.
  template <typename TKey>
  static TKey KeyFromText(const std::string* text);
};

template <typename TKey, typename TValue>
bool D2TableMgr::LoadByTable(OrderedMap<TKey, TValue>& _table, const RawTable& tableInfo) {
  int n = 3;
  for (const auto& [key, row] : tableInfo) {
    LoadGenericLineBySelf(_table, row, n);
    ++n;
  }
  LogTableLoaded(TableName<TValue>(), _table.size());
  return true;
}

template <typename TKey, typename TValue>
void D2TableMgr::LoadGenericLineBySelf(OrderedMap<TKey, TValue>& _table, const TableRow& _value,
                                       int _line) {
  TValue record;
  const auto found = _value.find(record.GetFirstKeyName());
  const TKey key = KeyFromText<TKey>(found == _value.end() ? nullptr : &found->second);
  record.LoadByLine(_value, _line);
  record.ClearData();
  _table.InsertOrAssign(key, std::move(record));
}

template <typename TKey>
TKey D2TableMgr::KeyFromText(const std::string* text) {
  if (text == nullptr) return TKey{};
  if constexpr (std::is_same_v<TKey, int32_t>) {
    return TableText::ParseInt32(*text).value_or(0);
  } else if constexpr (std::is_same_v<TKey, std::string>) {
    return *text;
  } else if constexpr (NamedEnum<TKey>) {
    return TryParseEnum<TKey>(TableText::Trim(*text)).value_or(TKey{});
  } else {
    return TKey{};
  }
}
