#include "ui/text/animator_eventor.h"

namespace Brevane::UI {

void AnimatorEventor::AddHandler(const std::string& key, std::function<void()> action) {
    (*eventHandlers_)[key].push_back(std::move(action));
}

void AnimatorEventor::AnimationEvent(std::string_view name) {
    if (name.empty()) return;
    const auto it = eventHandlers_->find(std::string(name));
    if (it == eventHandlers_->end()) return;
    // A handler may register more handlers: run the list as it stood.
    const auto handlers = it->second;
    for (const auto& handler : handlers)
        if (handler) handler();
}

} // namespace Brevane::UI
