// The bundle's deployment settings, from the resource "SDKBundle/Settings"; the values never live in code.
#include "game/SDKBundle/SDKBundleSettings.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Builds the settings by copying known JSON fields over the defaults set in the class. The type of
// the target picks the JSON kind accepted, so a bool field refuses the quoted text "true". A
// missing resource gives no settings at all, while a present but unusable one gives defaults.
template <class T>
void ReadField(const nlohmann::json& json, const char* name, T& out) {
  auto it = json.find(name);
  // An absent field is normal and is not logged.
  if (it == json.end()) return;
  const bool ok = std::is_same_v<T, bool> ? it->is_boolean() : it->is_string();
  if (!ok) {
    engine::Log::Error(std::string("SDKBundle/Settings: field \"") + name + "\" has the wrong kind and is ignored");
    return;
  }
  // The kind was checked above, so get cannot throw a type error here.
  out = it->get<T>();
}

}  // namespace

std::optional<SDKBundleSettings> SDKBundleSettings::Load() {
  const auto json = engine::Resources::LoadJson(RESOURCE_PATH);
  if (!json) return std::nullopt;
  SDKBundleSettings settings;
  // Without this test an array would pass unnoticed: find on a non-object returns end, and every
  // field would silently keep its default.
  if (!json->is_object()) {
    engine::Log::Error("SDKBundle/Settings is not an object of fields; every setting keeps its default");
    return settings;
  }
  ReadField(*json, "analyticsServiceEnabled", settings.analyticsServiceEnabled);
  ReadField(*json, "analyticsServiceAndroidGameKey", settings.analyticsServiceAndroidGameKey);
  ReadField(*json, "analyticsServiceAndroidSecretKey", settings.analyticsServiceAndroidSecretKey);
  ReadField(*json, "analyticsServiceIosGameKey", settings.analyticsServiceIosGameKey);
  ReadField(*json, "analyticsServiceIosSecretKey", settings.analyticsServiceIosSecretKey);
  ReadField(*json, "socialAppId", settings.socialAppId);
  ReadField(*json, "attributionEnabled", settings.attributionEnabled);
  ReadField(*json, "attributionIosAppToken", settings.attributionIosAppToken);
  ReadField(*json, "attributionAndroidAppToken", settings.attributionAndroidAppToken);
  ReadField(*json, "editorAdvertisingId", settings.editorAdvertisingId);
  return settings;
}
