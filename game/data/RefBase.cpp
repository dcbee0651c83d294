// Base of every reference record: the row being read and the typed readers of its fields.
#include "game/data/RefBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace {

// Turns the cells of one table row into typed values. LoadByLine stores the row, then each getter
// fetches its text through FieldText and converts it, giving zero, false or an empty string when
// the cell is missing or empty. The row pointer is shared by all records, so a record has to call
// LoadByLine before it reads its fields.
constexpr std::string_view FIELD_ERROR = "表\"{0}\"：第{1}行第{2}列数据填写错误: {3}";
constexpr std::string_view LIST_SOURCE_EMPTY = "原字符串{0}：为空";
constexpr std::string_view LIST_ITEM_FAILED = "字符串转换失败,原字符串为{0}";

}  // namespace

// Keeps only the row's address, so `_value` must outlive the reads that follow.
void RefBase::LoadByLine(const TableRow& _value, int _line) {
  lineValue = &_value;
  line = _line;
}

int32_t RefBase::GetInt(std::string_view key) const {
  const std::string* text = FieldText(key);
  if (text == nullptr || text->empty()) return 0;
  return TableText::ParseInt32(*text).value_or(0);
}

float RefBase::GetFloat(std::string_view key) const {
  const std::string* text = FieldText(key);
  if (text == nullptr || text->empty()) return 0.0f;
  return TableText::ParseFloat(*text).value_or(0.0f);
}

bool RefBase::GetBool(std::string_view key) const {
  const std::string* text = FieldText(key);
  if (text == nullptr || text->empty()) return false;
  if (auto value = TableText::ParseBool(*text)) return *value;
  LogFieldError(key, *text);
  return false;
}

std::string RefBase::GetString(std::string_view key) const {
  const std::string* text = FieldText(key);
  return text == nullptr ? std::string() : *text;
}

// Null means the column is absent, which is logged here; an empty cell comes back as a pointer to
// an empty string, so the getters can default it without logging.
const std::string* RefBase::FieldText(std::string_view key) const {
  if (lineValue != nullptr) {
    auto it = lineValue->find(key);
    if (it != lineValue->end()) return &it->second;
  }
  LogFieldError(key, {});
  return nullptr;
}

void RefBase::LogFieldError(std::string_view key, std::string_view text) const {
  engine::Log::Error(fmt::format(fmt::runtime(FIELD_ERROR), GetClassName(), line, engine::Log::Excerpt(key),
                                 engine::Log::Excerpt(text)));
}

void RefBase::LogListEmpty(std::string_view orgi) {
  engine::Log::Error(fmt::format(fmt::runtime(LIST_SOURCE_EMPTY), engine::Log::Excerpt(orgi)));
}

void RefBase::LogListItemFailed(std::string_view orgi) {
  engine::Log::Error(fmt::format(fmt::runtime(LIST_ITEM_FAILED), engine::Log::Excerpt(orgi)));
}
