// A list of subscribers called in subscription order; a subscriber leaves by the id it was given.
#pragma once

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class AnalyticsEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler) {
    const int id = ++lastId_;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  // Over a snapshot, so a subscriber may leave while it is being called.
  void Raise(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& [id, handler] : snapshot) handler(args...);
  }
  bool Empty() const { return handlers_.empty(); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};
