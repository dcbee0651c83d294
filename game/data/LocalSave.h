// The game's facade over the preferences store: booleans as 1/0 and keys given as enumeration values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/EnumNames.h"

class LocalSave {
 public:
  static int32_t GetInt(std::string_view key, int32_t defaultValue);
  // The stored int brought into [min, max], with one error line naming the key when it was outside.
  // Only the value read is corrected: the save keeps what it holds until its owner writes it.
  static int32_t GetIntInRange(std::string_view key, int32_t defaultValue, int32_t min, int32_t max);
  static void SetInt(std::string_view key, int32_t value);
  // True only for a stored 1; the default is passed to the store as 1 or 0.
  static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view key, bool value);
  static float GetFloat(std::string_view key, float defaultValue);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // While one lives, the values written reach the save together or not at all: a purchase's gold and
  // level, a won level's number and its cleared flags.
  class Group {
   public:
    Group();
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

   private:
    bool began_ = false;
  };

  // The key is the member's name: TaskType::SignInDay reads and writes "SignInDay".
  template <NamedEnum E>
  static int32_t GetInt(E key, int32_t defaultValue) {
    return GetInt(EnumName(key), defaultValue);
  }
  template <NamedEnum E>
  static void SetInt(E key, int32_t value) {
    SetInt(EnumName(key), value);
  }
};
