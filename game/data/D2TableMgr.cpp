// Reads the designers' tab-separated tables into raw tables and fills record caches from them.
#include "game/data/D2TableMgr.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/TextAsset.h"

namespace {

constexpr std::string_view NO_FIELD_NAMES = "ParseTable fieldCnt <= 0, name:{0}";
constexpr std::string_view ROW_BEFORE_FIELDS = "ParseTable fieldCnt null(fieldLine: {0}), name: {1}";
constexpr std::string_view EMPTY_ROW = "这是一个空行,表:{0} , 行:{1}";
constexpr std::string_view TABLE_LOADED = "LoadTable:<{0}> end !!! cnt:{1}";

}  // namespace

RawTable D2TableMgr::LoadTable(const engine::TextAsset* resource, int fieldLine,
                               int contentLine) {
  if (resource == nullptr) return {};
  return LoadTableByText(resource->name, resource->text, fieldLine, contentLine);
}

RawTable D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText,
                                     int fieldLine, int contentLine) {
  RawTable table;
  std::vector<std::string> fields;
  bool haveFields = false;

  // Runs of line feeds count as one line break; a CR before a LF is trimmed away with the rest.
  int i = 0;
  for (std::string_view piece : TableText::Split(tableText, '\n', true)) {
    ++i;
    if (TableText::Trim(piece).empty()) continue;

    if (i == fieldLine) {
      const auto parts = TableText::Split(piece, '\t', false);
      if (parts.empty()) {
        engine::Log::Error(fmt::format(fmt::runtime(NO_FIELD_NAMES), tableName));
        return table;
      }
      fields.clear();
      for (std::string_view part : parts) fields.emplace_back(TableText::Trim(part));
      haveFields = true;
      continue;
    }
    if (i < contentLine) continue;

    if (!haveFields) {
      engine::Log::Error(fmt::format(fmt::runtime(ROW_BEFORE_FIELDS), fieldLine, tableName));
      return table;
    }
    const auto values = TableText::Split(piece, '\t', false);
    if (values.size() <= 1 && values.size() < fields.size()) {
      engine::Log::Error(fmt::format(fmt::runtime(EMPTY_ROW), tableName, i));
      continue;
    }

    TableRow row;
    for (std::size_t k = 0; k < fields.size(); ++k) {
      // A repeated field name is assigned again, so its last column wins.
      row[fields[k]] = k < values.size() ? std::string(TableText::Trim(values[k])) : std::string();
    }
    // The key is the first value exactly as written.
    std::string key(values.front());
    if (table.Contains(key)) {
      engine::Log::Error(std::string(REPEATED_KEY_TEXT) + std::string(tableName) + key +
                         std::to_string(i));
      continue;
    }
    table.TryAdd(key, std::move(row));
  }
  return table;
}

std::string D2TableMgr::TableNameOf(std::string_view className) {
  std::string name(className.size() > 3 ? className.substr(3) : std::string_view{});
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

void D2TableMgr::LogTableLoaded(std::string_view tableName, std::size_t count) {
  engine::Log::Info(fmt::format(fmt::runtime(TABLE_LOADED), tableName, count));
}
