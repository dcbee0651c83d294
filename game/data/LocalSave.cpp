// Local save facade.
#include "game/data/LocalSave.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"

// Forwards typed reads and writes to the one preferences store. Booleans travel through the int
// calls, so they share the ints' storage form. A Group brackets the writes made during its
// lifetime, beginning in its constructor and ending in its destructor.
int32_t LocalSave::GetInt(std::string_view key, int32_t defaultValue) {
  return engine::Prefs::Get().GetInt(key, defaultValue);
}
int32_t LocalSave::GetIntInRange(std::string_view key, int32_t defaultValue, int32_t min, int32_t max) {
  // The default passes through the same check, so one outside the range is also clamped and
  // logged.
  const int32_t value = GetInt(key, defaultValue);
  if (value >= min && value <= max) return value;
  // With a range of 0 to 10, -3 gives 0 and 14 gives 10; both bounds themselves are accepted
  // above.
  const int32_t played = value < min ? min : max;
  // Keys are the game's own short texts; the cut keeps the line short whatever a caller passes.
  engine::Log::Error(
      fmt::format("The save's \"{:.64}\" holds {}, outside {}..{}: played as {}", key, value, min, max, played));
  return played;
}
void LocalSave::SetInt(std::string_view key, int32_t value) { engine::Prefs::Get().SetInt(key, value); }
// A stored 2 reads as false even when the default is true.
bool LocalSave::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }
void LocalSave::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
float LocalSave::GetFloat(std::string_view key, float defaultValue) {
  return engine::Prefs::Get().GetFloat(key, defaultValue);
}
void LocalSave::SetFloat(std::string_view key, float value) { engine::Prefs::Get().SetFloat(key, value); }
std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
  return engine::Prefs::Get().GetString(key, defaultValue);
}
void LocalSave::SetString(std::string_view key, std::string_view value) { engine::Prefs::Get().SetString(key, value); }
bool LocalSave::HasKey(std::string_view key) { return engine::Prefs::Get().HasKey(key); }
void LocalSave::DeleteKey(std::string_view key) { engine::Prefs::Get().DeleteKey(key); }
void LocalSave::DeleteAll() { engine::Prefs::Get().DeleteAll(); }

LocalSave::Group::Group() : began_(engine::Prefs::Get().BeginGroup()) {}
LocalSave::Group::~Group() {
  // Only a group whose BeginGroup returned true ends it, so an object that began nothing cannot
  // close a group opened elsewhere.
  if (began_) engine::Prefs::Get().EndGroup();
}
