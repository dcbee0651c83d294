// Base of every reference record: the row being read and the typed readers of its fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/core/EnumNames.h"
#include "game/core/TypeName.h"
#include "game/data/RawTable.h"
#include "game/data/TableText.h"

// The value types a table cell can hold.
template <typename T>
concept TableValueType = std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                         std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                         std::is_same_v<T, std::string> || NamedEnum<T>;

// A cell converted to its type, or the reason it could not be.
template <typename T>
struct ParsedValue {
  std::optional<T> value;
  std::string_view failure;
};

// A record reads its fields in LoadByLine. A field whose column is missing, or whose text
// cannot be what the field is, is logged with the table, row and field, and gets its default:
// a bad cell never stops the table.
class RefBase {
 public:
  // Row number given by the reader: 3 for the first accepted row, then 4, 5, ...
  int32_t line = 0;
  // The row being read; only set while one record's LoadByLine runs.
  static inline const TableRow* lineValue = nullptr;

  RefBase() = default;
  RefBase(const RefBase&) = default;
  RefBase(RefBase&&) = default;
  RefBase& operator=(const RefBase&) = default;
  RefBase& operator=(RefBase&&) = default;
  virtual ~RefBase() = default;

  // The column that holds the record's key.
  virtual std::string_view GetFirstKeyName() const { return "refbase"; }
  virtual void LoadByLine(const TableRow& _value, int _line);
  // The record class name, as the field error shows it.
  virtual std::string_view GetClassName() const { return TypeName<RefBase>(); }

  int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  // A member name in any case, or a number; empty is the enumeration's value 0.
  template <NamedEnum E>
  E GetEnum(std::string_view key) const;
  // Items of one cell separated by ";"; items that cannot be read are logged and left out.
  template <TableValueType T>
  std::vector<T> GetList(std::string_view key) const;
  // Items of `orgi` separated by `separator`; items that cannot be read are logged and left out.
  template <TableValueType T>
  std::vector<T> GetList(std::string_view orgi, char separator) const;

  // The value the text spells, or none if it spells no value of T.
  template <TableValueType T>
  static std::optional<T> ParseValue(std::string_view _value) {
    return ConvertValue<T>(_value).value;
  }
  // ParseValue with the reason of a failure.
  template <TableValueType T>
  static ParsedValue<T> ConvertValue(std::string_view _value);
  template <TableValueType T>
  static std::string_view ValueTypeName();

  static void ClearData() { lineValue = nullptr; }

 protected:
  // The cell of the current row, or none after logging the field error (column missing).
  const std::string* FieldText(std::string_view key) const;
  void LogFieldError(std::string_view key, std::string_view text) const;
  static void LogListEmpty(std::string_view orgi);
  static void LogListItemFailed(std::string_view orgi);
};

template <NamedEnum E>
E RefBase::GetEnum(std::string_view key) const {
  const std::string* text = FieldText(key);
  if (text == nullptr || text->empty()) return E{};
  if (auto value = TryParseEnum<E>(TableText::Trim(*text))) return *value;
  LogFieldError(key, *text);
  return E{};
}

template <TableValueType T>
std::vector<T> RefBase::GetList(std::string_view key) const {
  std::vector<T> items;
  const std::string* text = FieldText(key);
  if (text == nullptr || text->empty()) return items;
  for (std::string_view piece : TableText::Split(*text, ';', false)) {
    if (auto value = ParseValue<T>(piece)) {
      items.push_back(std::move(*value));
    } else {
      LogFieldError(key, *text);
    }
  }
  return items;
}

template <TableValueType T>
std::vector<T> RefBase::GetList(std::string_view orgi, char separator) const {
  std::vector<T> items;
  if (orgi.empty()) {
    LogListEmpty(orgi);
    return items;
  }
  for (std::string_view piece : TableText::Split(orgi, separator, false)) {
    if (auto value = ParseValue<T>(piece)) {
      items.push_back(std::move(*value));
    } else {
      LogListItemFailed(orgi);
    }
  }
  return items;
}

template <TableValueType T>
ParsedValue<T> RefBase::ConvertValue(std::string_view _value) {
  if (_value.empty()) return {T{}, {}};
  const std::string_view text = TableText::Trim(_value);
  if constexpr (NamedEnum<T>) {
    if (auto value = TryParseEnum<T>(text)) return {*value, {}};
    return {std::nullopt, "names no member and is no number"};
  } else if constexpr (std::is_same_v<T, std::string>) {
    return {std::string(text), {}};
  } else if constexpr (std::is_same_v<T, float>) {
    if (text.empty() || text == "0") return {0.0f, {}};
    if (auto value = TableText::ParseFloat(text)) return {*value, {}};
    return {std::nullopt, "is not a decimal number"};
  } else if constexpr (std::is_same_v<T, int32_t>) {
    if (text.empty()) return {0, {}};
    if (auto value = TableText::ParseInt32(text)) return {*value, {}};
    return {std::nullopt, "is not a whole number within 32 bits"};
  } else if constexpr (std::is_same_v<T, bool>) {
    if (auto value = TableText::ParseBool(text)) return {*value, {}};
    return {std::nullopt, "is neither true nor false"};
  } else {
    if (auto value = TableText::ParseInt64(text)) return {*value, {}};
    return {std::nullopt, "is not a whole number within 64 bits"};
  }
}

template <TableValueType T>
std::string_view RefBase::ValueTypeName() {
  if constexpr (NamedEnum<T>) {
    return EnumTypeName<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return "int";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "bool";
  } else {
    return "int64";
  }
}
