/*
 * Fills chat messages and feeds a chat its phrases over time. The controller's Set empties the
 * container and starts Show as a routine; Show waits, turns one phrase into message data and hands
 * it to the container, which makes a view under the next byte key and fills it. The handle in
 * showing_ joins the calls, as it lets a later Set stop the earlier run.
 */
#include "ui/text/chat_ui.h"

#include <utility>

#include "platform/random.h"

namespace Brevane::UI {

void ChatMessageUI::Set(Brevane::UnitClass unitClass, const MultiLanguage::TextStateData& nickData,
                        const MultiLanguage::TextStateData& messageData) {
    if (auto* image = avatar.Get()) {
        if (avatars) image->sprite = avatars->Get(unitClass);
        image->SetNativeSize();
    }
    if (auto* nick = nickText.Get()) nick->SetTextKey(nickData);
    if (auto* message = messageText.Get()) message->SetTextKey(messageData);
    // Last, because the layout has to measure the new texts, not the old ones.
    if (auto* layout = textRect.Get()) layout->Rebuild();
}

void ChatMessageContainer::AddItems(const std::vector<ChatMessageUIData>& items) {
    InitIfNeed();
    for (const ChatMessageUIData& item : items) AddItem(item);
}

ChatMessageUI* ChatMessageContainer::AddItem(const ChatMessageUIData& data) {
    InitIfNeed();
    ChatMessageUI* view = AbstractContainer::AddItem(*lastId_);
    if (view) view->Set(data.UnitClass, data.NickData, data.MessageData);
    ++*lastId_; // one byte: 255 is followed by 0
    return view;
}

void ChatMessageContainer::Clear() {
    AbstractContainer::Clear();
    *lastId_ = 0;
}

void ChatUIController::Set(const std::vector<UnitTextTuple>& messages) {
    auto* container = messageContainer.Get();
    if (!container) return;
    container->InitIfNeed();
    container->Clear();
    // A routine left from an earlier chat would go on adding its lines to this one.
    if (*showing_) StopRoutine(**showing_);
    *showing_ = StartRoutine(Show(messages));
}

// The handle alone does not tell: Show leaves it set when it ends early for want of a container.
bool ChatUIController::IsShowing() const { return *showing_ && IsRoutineRunning(**showing_); }

// Takes the list by value, since the routine outlives the call to Set and the caller's list may be
// gone after the first wait.
Platform::Routine ChatUIController::Show(std::vector<UnitTextTuple> messages) {
    for (const UnitTextTuple& phrase : messages) {
        co_await Platform::WaitRealSeconds{delay + Platform::Random::Range(0.0f, delayRandom)};
        auto* container = messageContainer.Get();
        if (!container) co_return;
        ChatMessageUIData data;
        data.UnitClass = phrase.UnitClass;
        data.NickData.TranslationKey = phrase.ChatName;
        data.MessageData.TranslationKey = phrase.TextId;
        container->AddItem(data);
    }
    *showing_ = std::nullopt;
}

} // namespace Brevane::UI
