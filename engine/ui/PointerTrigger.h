// A pointer event trigger: entries of an event type (down, drag, up), each with its list of actions.
#pragma once

#include <deque>

#include "engine/ui/Listener.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

enum class PointerEventType { Down, Drag, Up };

using PointerAction = Listener<const PointerEventData&>;

struct PointerTriggerEntry {
  PointerEventType eventType = PointerEventType::Down;
  ListenerList<const PointerEventData&> callback;
};

// Every entry of the event's type runs, in entry order. A trigger takes the touch whatever entries it
// has, so an empty one still keeps the touch from what lies beneath.
class PointerTrigger : public PointerHandler {
 public:
  // A deque: an action that adds an entry while entries are running does not move them.
  std::deque<PointerTriggerEntry>& triggers() { return entries_; }
  const std::deque<PointerTriggerEntry>& triggers() const { return entries_; }

  // Appends to the first entry of that type, or to a new entry when there is none.
  void AddListener(PointerEventType type, PointerAction action);
  template <class R, class M>
  void AddListener(PointerEventType type, R* receiver, M method) {
    AddListener(type, PointerAction(receiver, method));
  }
  // Removes the action (by receiver and method) from every entry of that type; entries stay.
  void RemoveListener(PointerEventType type, const PointerAction& action);
  template <class R, class M>
  void RemoveListener(PointerEventType type, R* receiver, M method) {
    RemoveListener(type, PointerAction(receiver, method));
  }

  void OnPointerDown(const PointerEventData& data) override { Run(PointerEventType::Down, data); }
  void OnDrag(const PointerEventData& data) override { Run(PointerEventType::Drag, data); }
  void OnPointerUp(const PointerEventData& data) override { Run(PointerEventType::Up, data); }

 private:
  void Run(PointerEventType type, const PointerEventData& data);

  std::deque<PointerTriggerEntry> entries_;
};

}  // namespace engine
