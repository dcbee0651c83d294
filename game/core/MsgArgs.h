// Message arguments: a list of 32-bit ints, floats, the game's enumerations and the pointer event.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {
struct PointerEventData;
}
enum class DataType : int32_t;
enum class TaskType : int32_t;
enum class ShopItemState : int32_t;

using MsgValue = std::variant<int32_t, float, DataType, TaskType, ShopItemState, const engine::PointerEventData*>;
using MsgArgs = std::vector<MsgValue>;

// The argument at `index` as T; another type or a missing argument is a programming error and throws.
template <class T>
T MsgArg(const MsgArgs& args, std::size_t index) {
  if (index >= args.size()) {
    throw std::out_of_range("message argument " + std::to_string(index) + " is missing");
  }
  if (const T* value = std::get_if<T>(&args[index])) return *value;
  throw std::invalid_argument("message argument " + std::to_string(index) + " has another type");
}
