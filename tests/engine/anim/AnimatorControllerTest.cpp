// Controller files: keyframe sampling, looping, and the errors a malformed controller reports.
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

TEST(AnimationClipTest, CurvesInterpolateLinearlyAndClipsLoopOrHold) {
  // The keys sit one second apart and move one axis at a time, so a wrong segment or a wrong
  // weight shows up in a different component.
  AnimationCurve curve;
  curve.keys = {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}, {2.0f, {10, 20, 0}}};
  struct Case {
    float time;
    glm::vec3 value;
  };
  // Before the first key and after the last the end values hold: -1 gives the value at 0, and 9
  // gives the value at 2. Between keys the result is a straight blend, so 0.25 lies a quarter of
  // the way from 0 to 10, which is 2.5, and 1.5 lies halfway up the second segment, at y = 10.
  for (Case c : {Case{-1.0f, {0, 0, 0}}, Case{0.25f, {2.5f, 0, 0}}, Case{1.5f, {10, 10, 0}}, Case{9.0f, {10, 20, 0}}}) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(glm::distance(curve.Evaluate(c.time), c.value), 0.0f, 1e-5f);
  }
  AnimationClip clip;
  clip.length = 2.0f;
  clip.loop = true;
  // Looping wraps by the length: 4.5 less two rounds of 2 leaves 0.5. Without the loop the time
  // stops at the length, 2.
  EXPECT_NEAR(clip.LocalTime(4.5f), 0.5f, 1e-5f);
  clip.loop = false;
  EXPECT_FLOAT_EQ(clip.LocalTime(4.5f), 2.0f);
}

TEST(AnimatorControllerTest, ParsesTheStatesTransitionsAndSharedBindings) {
  auto j = nlohmann::json::parse(R"({
    "generated": "written by scripts/make-figures.py",
    "parameters": {"Speed": 0.5, "Kick": "trigger"},
    "layers": [{"name": "Base", "default": "B", "states": {
      "A": {"curves": [{"path": "Arm", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.5, [9, 0, 0]]]}]},
      "B": {"loop": true, "curves": [{"path": "Arm", "property": "rotation", "keys": [[0, [1, 0, 0]]]},
                                     {"path": "Arm", "property": "scale", "keys": [[0, [1, 1, 1]]]}]}},
      "transitions": [{"from": "A", "to": "B", "exitTime": 1},
                      {"from": "*", "to": "A", "blend": 0.2, "when": ["Kick", ["Speed", ">", 1]]}]}]})");
  std::string error;
  auto c = AnimatorController::Parse(j, "Test.json", &error);
  ASSERT_TRUE(c) << error;
  ASSERT_EQ(c->parameters().size(), 2u);
  EXPECT_FLOAT_EQ(c->parameters()[c->FindParameter("Speed")].defaultValue, 0.5f);
  const AnimatorLayer& layer = c->layers()[0];
  EXPECT_EQ(layer.states[layer.defaultState].name, "B");
  // The JSON gives no length, so it comes from A's last key, at 0.5.
  EXPECT_FLOAT_EQ(layer.states[layer.FindState("A")].clip.length, 0.5f);
  ASSERT_EQ(layer.transitions.size(), 2u);
  // The file lists A to B first and the "*" transition second, yet the parsed list has them the
  // other way round. Code that refers to transitions by index must not assume the file's order.
  EXPECT_EQ(layer.transitions[0].from, AnimatorTransition::kAnyState) << "any-state transitions are tried first";
  // A bare string is a trigger condition, and a three-part array compares a float.
  EXPECT_EQ(layer.transitions[0].conditions.size(), 2u);
  // The file has three curves but two distinct pairs of path and property.
  EXPECT_EQ(c->bindings().size(), 2u) << "Arm rotation is one binding shared by both states";
}

TEST(AnimatorControllerTest, MalformedControllersNameTheFileAndTheFault) {
  // The states and parameters here are valid, so the transition filled in at %s is the one thing
  // at fault. The text is a printf format, so any other percent sign added to it would need
  // doubling.
  const char* base = R"({"parameters": {"Speed": 0, "Kick": "trigger"}, "layers": [{"name": "Base", "default": "A",
      "states": {"A": {}, "B": {}}, "transitions": [%s]}]})";
  struct Case {
    const char* transition;
    const char* fault;
  };
  const Case cases[] = {
      {R"({"from": "A", "to": "C", "when": ["Kick"]})", "'to' names no state: 'C'"},
      {R"({"from": "A", "to": "B", "when": ["Jump"]})", "no parameter 'Jump'"},
      {R"({"from": "A", "to": "B", "when": [["Kick", ">", 1]]})", "trigger 'Kick' is not compared"},
      {R"({"from": "A", "to": "B", "when": ["Speed"]})", "float 'Speed' needs a comparison"},
      {R"({"from": "A", "to": "B", "when": [["Speed", "=", 1]]})", "compare with"},
      {R"({"from": "A", "to": "B"})", "needs 'when' conditions or an 'exitTime'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transition);
    // The buffer must hold the base and the longest transition. snprintf would cut a longer text,
    // and the JSON parser would then fail before the controller's own checks ran.
    char text[1024];
    std::snprintf(text, sizeof text, base, c.transition);
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse(nlohmann::json::parse(text), "Anim/Bad.json", &error));
    EXPECT_NE(error.find("Anim/Bad.json: layer 'Base' transition 0"), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }

  // Faults outside the transitions need a document of their own. In the last row the keys run from
  // 1 back to 0.5, which breaks the rising order.
  struct Whole {
    const char* json;
    const char* fault;
  };
  const Whole wholes[] = {
      {R"({"layers": []})", "'layers' must be a non-empty array"},
      {R"({"layers": [{"name": "Base", "default": "X", "states": {"A": {}}}]})", "'default' must name one of its states"},
      {R"({"layers": [{"name": "Base", "default": "A", "states": {"A": {"curves": [
          {"path": "Arm", "property": "colour", "keys": [[0, [0, 0, 0]]]}]}}}]})", "'property' must be position"},
      {R"({"layers": [{"name": "Base", "default": "A", "states": {"A": {"curves": [
          {"path": "Arm", "property": "scale", "keys": [[1, [0, 0, 0]], [0.5, [1, 1, 1]]]}]}}}]})", "must start at 0 or later and rise"},
  };
  for (const Whole& w : wholes) {
    SCOPED_TRACE(w.json);
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse(nlohmann::json::parse(w.json), "Anim/Bad.json", &error));
    EXPECT_NE(error.find(w.fault), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
