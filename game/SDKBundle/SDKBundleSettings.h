// The bundle's deployment settings, from the resource "SDKBundle/Settings"; the values never live in code.
#pragma once

#include <optional>
#include <string>

class SDKBundleSettings {
 public:
  static constexpr const char* RESOURCE_PATH = "SDKBundle/Settings";

  // The settings resource, or nothing when it is missing. A field of the wrong kind is logged by
  // name (never by value: keys and tokens stay out of the log) and keeps its default.
  static std::optional<SDKBundleSettings> Load();

  bool analyticsServiceEnabled = false;
  std::string analyticsServiceAndroidGameKey;
  std::string analyticsServiceAndroidSecretKey;
  std::string analyticsServiceIosGameKey;
  std::string analyticsServiceIosSecretKey;
  std::string socialAppId;
  bool attributionEnabled = false;
  std::string attributionIosAppToken;
  std::string attributionAndroidAppToken;
  // Only meaningful inside an editor; kept so the resource reads the same everywhere.
  std::string editorAdvertisingId;
};
