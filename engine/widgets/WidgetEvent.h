#pragma once
// A list of callbacks that a widget calls when something happens to it (a click, a new value, the end
// of a drag). The scene binds its handlers with Add; the widget calls every one, in the order added.
#include <functional>
#include <utility>
#include <vector>

namespace tt {

template <class... Args>
class WidgetEvent {
 public:
  using Callback = std::function<void(Args...)>;

  /// Appends a callback; it is called after the ones added before it.
  void Add(Callback inCallback) { m_Callbacks.push_back(std::move(inCallback)); }
  void Clear() { m_Callbacks.clear(); }
  size_t Count() const { return m_Callbacks.size(); }

  /// Calls every callback with the arguments. Callbacks must not add or remove callbacks of this same
  /// event while it runs (the list would move under them); they may do anything else.
  void Invoke(Args... inArgs) const {
    for (const Callback& c : m_Callbacks) {
      if (c) c(inArgs...);
    }
  }

 private:
  std::vector<Callback> m_Callbacks;
};

}  // namespace tt
