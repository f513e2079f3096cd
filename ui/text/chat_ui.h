#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/unit_class.h"
#include "ecs/engine/abstract_container.h"
#include "meta/chat_config.h"
#include "platform/layout.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/text_state.h"
#include "ui/screens/enum_lookup_maps.h"
#include "ui/text/text_state_view.h"

namespace Brevane::UI {

// One chat message: who says it (class and name) and what.
struct ChatMessageUIData {
    Brevane::UnitClass UnitClass = Brevane::UnitClass::None;
    MultiLanguage::TextStateData NickData;
    MultiLanguage::TextStateData MessageData;
};

// A chat message: the speaker's avatar by class, the name and the phrase.
class ChatMessageUI : public Platform::BehaviourOf<ChatMessageUI> {
public:
    Platform::Ref<Platform::Image> avatar;
    Platform::Ref<MultiLanguage::TextState> nickText;
    Platform::Ref<MultiLanguage::TextState> messageText;
    std::shared_ptr<const ScriptableObjects::ClassImageMap> avatars;
    // The texts' layout node, laid out at once so the message has its size in the frame it is set.
    Platform::Ref<Platform::LayoutGroup> textRect;

    void Set(Brevane::UnitClass unitClass, const MultiLanguage::TextStateData& nickData,
             const MultiLanguage::TextStateData& messageData);
};

// The chat's messages, the newest first. Keys are one byte and wrap: after 255 comes 0.
class ChatMessageContainer
    : public Platform::BehaviourOf<ChatMessageContainer, Pellwick::AbstractContainer<uint8_t, ChatMessageUI>> {
public:
    void AddItems(const std::vector<ChatMessageUIData>& items);
    ChatMessageUI* AddItem(const ChatMessageUIData& data);
    void Clear() override;
    uint8_t LastId() const { return *lastId_; }

private:
    Platform::RuntimeState<uint8_t> lastId_;
};

// Shows a list of chat phrases one by one, each after a wait of real time (delay plus up to
// delayRandom more), so they come in while the game stands still too.
class ChatUIController : public Platform::BehaviourOf<ChatUIController> {
public:
    Platform::Ref<ChatMessageContainer> messageContainer;
    float delay = 1.0f;
    float delayRandom = 1.0f;

    // Empties the chat and starts showing these; what an earlier call still had to show is dropped.
    void Set(const std::vector<UnitTextTuple>& messages);
    bool IsShowing() const;

private:
    Platform::Routine Show(std::vector<UnitTextTuple> messages);
    Platform::RuntimeState<std::optional<Platform::RoutineHandle>> showing_;
};

} // namespace Brevane::UI
