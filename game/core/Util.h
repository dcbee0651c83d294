// Static helpers for child lookup, component attachment and transform setters.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerTrigger.h"

namespace engine {
class DateTime;
class Graphic;
class Image;
class Text;
}  // namespace engine

class Util {
 public:
  // The descendant named by "a/b/c" and its component T (the transform when T is Transform); null on a miss.
  template <class T>
  static T* GetChildControl(engine::SceneObject* obj, std::string_view target) {
    if (obj == nullptr) return nullptr;
    engine::Transform* child = obj->transform().Find(target);
    if (child == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, engine::Transform>) {
      return child;
    } else if constexpr (std::is_same_v<T, engine::SceneObject>) {
      return &child->gameObject();
    } else {
      return child->gameObject().GetComponent<T>();
    }
  }

  template <class T>
  static T* AddMissingComponent(engine::SceneObject* go) {
    if (go == nullptr) return nullptr;
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
  }
  template <class T>
  static T* AddMissingComponent(engine::Component* component) {
    return component == nullptr ? nullptr : AddMissingComponent<T>(&component->gameObject());
  }

  static void SetPosX(engine::Transform& trans, float value) { SetAxis(trans, 0, value); }
  static void SetPosY(engine::Transform& trans, float value) { SetAxis(trans, 1, value); }
  static void SetPosZ(engine::Transform& trans, float value) { SetAxis(trans, 2, value); }
  static void SetRotX(engine::SceneObject& go, float angle) { SetRot(go, 0, angle); }
  static void SetRotY(engine::SceneObject& go, float angle) { SetRot(go, 1, angle); }
  static void SetRotZ(engine::SceneObject& go, float angle) { SetRot(go, 2, angle); }
  static void SetScale(engine::Transform& trans, float scale) { trans.SetLocalScale(glm::vec3(scale)); }

  // Loads "Atlas/<atlasName>/<spriteName>"; a missing sprite is logged and leaves the image without one.
  static void SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                        bool setNative);
  // The number as en-US text; nothing for a missing text control.
  static void SetText(engine::Text* text, float value);
  // "year-month-day" without leading zeros.
  static void SetText(engine::Text* text, const engine::DateTime& date);
  // Keeps red, green and blue and sets alpha (images and texts are both graphics).
  static void SetAlpha(engine::Graphic* control, float a);
  // Takes red, green and blue from `color` and keeps the control's alpha.
  static void SetRGB(engine::Graphic* control, const engine::Color& color);
  // Appends to the first entry of that event type, or adds an entry; removal is by receiver and method.
  static void AddListener(engine::PointerTrigger* eventTrigger, engine::PointerEventType eventType,
                          const engine::PointerAction& action);
  static void RemoveListener(engine::PointerTrigger* eventTrigger, engine::PointerEventType eventType,
                             const engine::PointerAction& action);

 private:
  static void SetAxis(engine::Transform& t, int axis, float value) {
    glm::vec3 p = t.localPosition();
    p[axis] = value;
    t.SetLocalPosition(p);
  }
  static void SetRot(engine::SceneObject& go, int axis, float angle) {
    glm::vec3 e = go.transform().localEulerAngles();
    e[axis] = angle;
    go.transform().SetLocalEulerAngles(e);
  }
};
