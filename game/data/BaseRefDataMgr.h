// Loads a record type's table by its name into the record cache, through the asset layer.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "game/data/D2TableMgr.h"
#include "game/data/LocalAssetMgr.h"
#include "game/data/OrderedMap.h"
#include "game/data/RefBase.h"
#include "game/data/TableText.h"

namespace engine {
struct TextAsset;
}

template <typename T>
class BaseRefDataMgr : public Singleton<T> {
 public:
  // Receives a table's text resource, or none when it is missing.
  using TableCallback = std::function<void(const engine::TextAsset*)>;
  // Fetches the table "refdata/" + name and calls back at once.
  using TableRequest = std::function<void(const std::string& name, const TableCallback& callback)>;

  // Table loads started and not yet finished.
  static inline int32_t pendings = 0;

  // A stand-in source of table texts (tests); with none set, tables come from the asset manager.
  static inline TableRequest tableRequest;

  // Loads TValue's table into _table; it is filled when this returns.
  template <typename TKey, typename TValue>
  static void LoadGeneric(OrderedMap<TKey, TValue>& _table) {
    StartLoad(_table, true);
  }

  // The same load as a routine that finishes once no load is pending.
  template <typename TKey, typename TValue>
  static engine::Routine Co_LoadGeneric(OrderedMap<TKey, TValue>& _table) {
    StartLoad(_table, false);
    while (pendings > 0) co_await engine::WaitFrame{};
  }

  // RefBase::ParseValue that logs why a text could not be converted.
  template <TableValueType V>
  static std::optional<V> ParseValue(std::string_view _value) {
    ParsedValue<V> parsed = RefBase::ConvertValue<V>(_value);
    if (!parsed.value) {
      engine::Log::Error(fmt::format(fmt::runtime(PARSE_FAILED), RefBase::ValueTypeName<V>(),
                                     engine::Log::Excerpt(TableText::Trim(_value)), parsed.failure));
    }
    return parsed.value;
  }

  // The load's callback: reads the resource (none reads as an empty table) into _table.
  template <typename TKey, typename TValue>
  static void OnTableLoaded(OrderedMap<TKey, TValue>& _table, const engine::TextAsset* resource) {
    const RawTable tableInfo = D2TableMgr::LoadTable(resource, 2, 3);
    if (D2TableMgr::LoadByTable(_table, tableInfo)) --pendings;
  }

 private:
  static constexpr std::string_view LOAD_START = "LoadTable:<{0}> start ...";
  static constexpr std::string_view PARSE_FAILED = "ParseValue type:{0}, value:{1}, failed: {2}";

  template <typename TKey, typename TValue>
  static void StartLoad(OrderedMap<TKey, TValue>& _table, bool logStart) {
    ++pendings;
    const std::string name = D2TableMgr::TableName<TValue>();
    if (logStart) engine::Log::Info(fmt::format(fmt::runtime(LOAD_START), name));
    TableCallback callback = [&_table](const engine::TextAsset* resource) {
      OnTableLoaded(_table, resource);
    };
    if (tableRequest) {
      tableRequest(name, callback);
    } else {
      LocalAssetMgr::Instance().Load_RefData(name, callback);
    }
  }
};
