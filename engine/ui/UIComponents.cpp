// The UI components as templates author them: type names, fields, and enumeration values by name.
#include "engine/ui/UIComponents.h"

#include <string>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/TransparencyGroup.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Ties each UI component's type name to named readers that turn a template's JSON into component
// state. A Custom reader converts the value with Read or ReadEnum and hands it to the component's
// setter, so whatever the setter enforces holds for authored values too. Image and Text get their
// shared fields from GraphicFields before adding their own. The quoted names are the template
// format, so renaming one changes what templates have to write.
template <class V>
V Read(const nlohmann::json& j) {
  // Value-initialised, so a number starts at zero and a bool at false instead of holding an
  // indeterminate value before JsonRead is given it.
  V v{};
  JsonRead(j, v);
  return v;
}

// E can be deduced from a named table such as kAnchors, but not from a braced list written in the
// call, which is why those callers spell out the enum type.
template <class E>
E ReadEnum(const nlohmann::json& j, const std::vector<std::pair<std::string, E>>& names) {
  return JsonReadEnum(j, names);
}

// The fields every graphic has.
template <class T>
void GraphicFields(ComponentTypeBuilder<T>& b) {
  // The builder comes in by reference and is extended in place, so a caller needs a named builder
  // to go on adding fields to. The lambdas take the concrete T, which must offer SetColor and
  // SetRaycastTarget.
  b.Custom("color", [](T& g, const nlohmann::json& j) { g.SetColor(Read<Color>(j)); })
      .Custom("raycastTarget", [](T& g, const nlohmann::json& j) { g.SetRaycastTarget(Read<bool>(j)); });
}

// Built once at namespace scope, so the alignment reader can use it without a capture; the lists
// written inside the other readers are built again each time such a field is read. A new
// TextAnchor value needs a pair here before templates can name it.
const std::vector<std::pair<std::string, TextAnchor>> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},   {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},   {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};

}  // namespace

void RegisterUIComponents() {
  RegisterComponent<Canvas>("Canvas")
      .Custom("renderMode",
              [](Canvas& c, const nlohmann::json& j) {
                // The mode also decides touch: UIEventSystem::Raycast skips world-space canvases
                // and ranks the others by sortingOrder.
                c.SetRenderMode(ReadEnum<RenderMode>(
                    j, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}}));
              })
      .Custom("sortingOrder", [](Canvas& c, const nlohmann::json& j) { c.SetSortingOrder(Read<int>(j)); })
      .Custom("referenceResolution",
              [](Canvas& c, const nlohmann::json& j) { c.SetReferenceResolution(Read<glm::vec2>(j)); })
      .Custom("screenMatchMode",
              [](Canvas& c, const nlohmann::json& j) {
                c.SetScreenMatchMode(ReadEnum<ScreenMatchMode>(
                    j, {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}, {"Expand", ScreenMatchMode::Expand}}));
              })
      .Custom("matchWidthOrHeight", [](Canvas& c, const nlohmann::json& j) { c.SetMatchWidthOrHeight(Read<float>(j)); });

  // While an element is not yet placed, these setters only record their values, so the fields give
  // the same result in whatever order they are applied. The anchored position is turned into a
  // local position later, when UIRect::Follow first runs.
  RegisterComponent<UIRect>("UIRect")
      .Custom("anchorMin", [](UIRect& r, const nlohmann::json& j) { r.SetAnchorMin(Read<glm::vec2>(j)); })
      .Custom("anchorMax", [](UIRect& r, const nlohmann::json& j) { r.SetAnchorMax(Read<glm::vec2>(j)); })
      .Custom("pivot", [](UIRect& r, const nlohmann::json& j) { r.SetPivot(Read<glm::vec2>(j)); })
      .Custom("anchoredPosition", [](UIRect& r, const nlohmann::json& j) { r.SetAnchoredPosition(Read<glm::vec2>(j)); })
      .Custom("sizeDelta", [](UIRect& r, const nlohmann::json& j) { r.SetSizeDelta(Read<glm::vec2>(j)); });

  auto image = RegisterComponent<Image>("Image");
  // Adds color and raycastTarget to the same builder that the image's own fields are chained onto
  // below.
  GraphicFields(image);
  image.Custom("sprite", [](Image& i, const nlohmann::json& j) { i.SetSprite(Read<std::string>(j)); })
      // "type" names the component in a template, so the image's own type goes by "imageType".
      .Custom("imageType",
              [](Image& i, const nlohmann::json& j) {
                i.SetType(ReadEnum<ImageType>(j, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}}));
              })
      .Custom("fillMethod",
              [](Image& i, const nlohmann::json& j) {
                // The origin that goes with the method is authored as a plain integer, not by
                // name.
                i.SetFillMethod(ReadEnum<FillMethod>(j, {{"Horizontal", FillMethod::Horizontal},
                                                         {"Vertical", FillMethod::Vertical},
                                                         {"Radial360", FillMethod::Radial360}}));
              })
      .Custom("fillOrigin", [](Image& i, const nlohmann::json& j) { i.SetFillOrigin(Read<int>(j)); })
      .Custom("fillAmount", [](Image& i, const nlohmann::json& j) { i.SetFillAmount(Read<float>(j)); })
      .Custom("fillClockwise", [](Image& i, const nlohmann::json& j) { i.SetFillClockwise(Read<bool>(j)); });

  auto text = RegisterComponent<Text>("Text");
  GraphicFields(text);
  // The font size is read as an integer, although TextStyle holds it as a float.
  text.Custom("text", [](Text& t, const nlohmann::json& j) { t.SetText(Read<std::string>(j)); })
      .Custom("fontSize", [](Text& t, const nlohmann::json& j) { t.SetFontSize(Read<int>(j)); })
      .Custom("alignment", [](Text& t, const nlohmann::json& j) { t.SetAlignment(ReadEnum(j, kAnchors)); })
      .Custom("horizontalOverflow",
              [](Text& t, const nlohmann::json& j) {
                // The field is called horizontalOverflow, but its values are the HorizontalWrap
                // names, so "Overflow" lets lines run past the edge and "Wrap" breaks them.
                t.SetHorizontalOverflow(
                    ReadEnum<HorizontalWrap>(j, {{"Wrap", HorizontalWrap::Wrap}, {"Overflow", HorizontalWrap::Overflow}}));
              })
      .Custom("lineSpacing", [](Text& t, const nlohmann::json& j) { t.SetLineSpacing(Read<float>(j)); })
      .Custom("richText", [](Text& t, const nlohmann::json& j) { t.SetSupportRichText(Read<bool>(j)); });

  RegisterComponent<Button>("Button")
      .Custom("interactable", [](Button& b, const nlohmann::json& j) { b.SetInteractable(Read<bool>(j)); })
      .Custom("transition",
              [](Button& b, const nlohmann::json& j) {
                // The colours below are bound by member pointer, with no reader lambda or setter
                // call of their own, unlike the interactable and transition fields.
                b.SetTransition(ReadEnum<ButtonTransition>(
                    j, {{"None", ButtonTransition::None}, {"ColorTint", ButtonTransition::ColorTint}}));
              })
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor);

  // Its actions are bound by code (the windows' own handlers), so it has nothing to author.
  RegisterComponent<PointerTrigger>("PointerTrigger");

  // Alpha goes through SetAlpha, so an authored 1.5 is stored as 1 and -0.2 as 0.
  RegisterComponent<TransparencyGroup>("TransparencyGroup")
      .Custom("alpha", [](TransparencyGroup& g, const nlohmann::json& j) { g.SetAlpha(Read<float>(j)); })
      .Custom("blocksRaycasts",
              [](TransparencyGroup& g, const nlohmann::json& j) { g.SetBlocksRaycasts(Read<bool>(j)); });
}

}  // namespace engine
