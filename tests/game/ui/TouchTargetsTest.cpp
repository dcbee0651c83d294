// Every window template is made for a thumb: on the 1080-wide reference canvas (a 360 dp phone, so
// 3 units a dp) each button is at least 48 dp both ways and each text at least 12 sp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kUnitsPerDp = 1080.0f / 360.0f;
constexpr float kMinButton = 48.0f * kUnitsPerDp;
constexpr int kMinFont = static_cast<int>(12.0f * kUnitsPerDp);

struct Size {
  float w, h;
};

// A node's size from its rectangle: its own size plus the share of its parent its anchors stretch over
// (a node without a rectangle takes its parent's).
Size SizeOf(const nlohmann::json& node, Size parent) {
  for (const auto& c : node.value("components", nlohmann::json::array())) {
    if (c.value("type", "") != "UIRect") continue;
    const auto v = [&](const char* key, float fallback, int i) {
      return c.contains(key) ? c[key][i].get<float>() : fallback;
    };
    return {parent.w * (v("anchorMax", 0.5f, 0) - v("anchorMin", 0.5f, 0)) + v("sizeDelta", 100.0f, 0),
            parent.h * (v("anchorMax", 0.5f, 1) - v("anchorMin", 0.5f, 1)) + v("sizeDelta", 100.0f, 1)};
  }
  return parent;
}

// Every button under a thumb's size and every text under the reading size, one line each naming the
// node's path and what it measures.
void Walk(const nlohmann::json& node, Size parent, const std::string& path, std::vector<std::string>& out) {
  const Size size = SizeOf(node, parent);
  const std::string here = path + "/" + node.value("name", "?");
  for (const auto& c : node.value("components", nlohmann::json::array())) {
    const std::string type = c.value("type", "");
    std::ostringstream line;
    line << std::fixed << std::setprecision(1);
    if (type == "Button" && (size.w < kMinButton || size.h < kMinButton)) {
      line << here << ": button " << size.w / kUnitsPerDp << "x" << size.h / kUnitsPerDp << " dp";
    } else if ((type == "Text" || type == "AnimText") && c.value("fontSize", 14) < kMinFont) {
      line << here << ": text " << c.value("fontSize", 14) / kUnitsPerDp << " sp";
    }
    if (!line.str().empty()) out.push_back(line.str());
  }
  for (const auto& child : node.value("children", nlohmann::json::array())) Walk(child, size, here, out);
}

std::vector<std::string> TooSmall(const nlohmann::json& root) {
  std::vector<std::string> out;
  Walk(root, {1080.0f, 1920.0f}, "", out);
  return out;
}

TEST(TouchTargets, EveryWindowTemplateHasThumbSizedButtonsAndReadableText) {
  const std::filesystem::path ui = std::filesystem::path(BRIGADE_ASSETS_DIR) / "ui";
  int templates = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
    if (entry.path().extension() != ".json") continue;
    ++templates;
    const std::string name = std::filesystem::relative(entry.path(), ui).string();
    std::ifstream in(entry.path());
    const auto root = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(root.is_discarded()) << name << " is not JSON";
    for (const std::string& line : TooSmall(root)) ADD_FAILURE() << name << " " << line;
  }
  EXPECT_GE(templates, 13) << "the walk missed the templates under " << ui;
}

TEST(TouchTargets, TheWalkMeasuresStretchedNodesAndEveryKindOfText) {
  struct Case {
    const char* name;
    const char* node;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a button of exactly 48 dp", R"({"name": "b", "components": [
           {"type": "UIRect", "sizeDelta": [144, 144]}, {"type": "Button"}]})",
       {}},
      {"a button a unit short", R"({"name": "b", "components": [
           {"type": "UIRect", "sizeDelta": [300, 141]}, {"type": "Button"}]})",
       {"/b: button 100.0x47.0 dp"}},
      {"a button stretched over a small parent", R"({"name": "p", "components": [
           {"type": "UIRect", "sizeDelta": [600, 120]}], "children": [{"name": "b", "components": [
           {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Button"}]}]})",
       {"/p/b: button 200.0x40.0 dp"}},
      {"a full-screen close area", R"({"name": "b", "components": [
           {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Button"}]})",
       {}},
      {"a counting text and a text left at the default size", R"({"name": "t", "components": [
           {"type": "AnimText", "fontSize": 33}], "children": [{"name": "u", "components": [
           {"type": "Text"}]}]})",
       {"/t: text 11.0 sp", "/t/u: text 4.7 sp"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TooSmall(nlohmann::json::parse(c.node)), c.expected) << c.name;
}

}  // namespace
