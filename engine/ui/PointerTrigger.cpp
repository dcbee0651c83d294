// Pointer event triggers: adding and removing actions by event type, and running them.
#include "engine/ui/PointerTrigger.h"

namespace engine {

void PointerTrigger::AddListener(PointerEventType type, PointerAction action) {
  for (PointerTriggerEntry& entry : entries_) {
    if (entry.eventType == type) {
      entry.callback.Add(std::move(action));
      return;
    }
  }
  PointerTriggerEntry& entry = entries_.emplace_back();
  entry.eventType = type;
  entry.callback.SetOwner(this, "pointer trigger action");
  entry.callback.Add(std::move(action));
}

void PointerTrigger::RemoveListener(PointerEventType type, const PointerAction& action) {
  for (PointerTriggerEntry& entry : entries_) {
    if (entry.eventType == type) entry.callback.Remove(action);
  }
}

void PointerTrigger::Run(PointerEventType type, const PointerEventData& data) {
  // Entries added by an action wait for the next event.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    if (entries_[i].eventType == type) entries_[i].callback.Invoke(data);
  }
}

}  // namespace engine
