/*
 * Connects the equipment rules' view requests to the screen controller that a component refers to.
 * AnswerEquipmentViewRequests hands over a table of plain function pointers; each one resolves the
 * component's reference again on every call, so no controller pointer is kept here. A reference
 * that resolves to null makes the call do nothing, or answer nullopt for ShownHero.
 */
#include "ui/equipment/equipment_view_answers.h"

#include "items/economy_screen_components.h"
#include "presentation/equipment_view_requests.h"
#include "ui/equipment/equipment_screen_controller.h"

namespace Brevane::UI {
namespace {

EquipmentScreenController* View(const EquipmentScreenControllerComponent& c) {
    return c.EquipmentScreenController.Get();
}

void Show(const EquipmentScreenControllerComponent& c) {
    if (auto* v = View(c)) v->Show();
}
void Hide(const EquipmentScreenControllerComponent& c) {
    if (auto* v = View(c)) v->Hide();
}
void Fill(const EquipmentScreenControllerComponent& c, const EquipmentScreenData& data) {
    if (auto* v = View(c)) v->Fill(data);
}
std::optional<EquipmentShownHero> ShownHero(const EquipmentScreenControllerComponent& c) {
    auto* v = View(c);
    return v ? v->ShownHero() : std::nullopt;
}
void UpdateBadge(const EquipmentScreenControllerComponent& c, EquipmentSlotType type, int32_t delta) {
    if (auto* v = View(c)) v->UpdateBadge(type, delta);
}
void SetBadge(const EquipmentScreenControllerComponent& c, EquipmentSlotType type, int32_t value) {
    if (auto* v = View(c)) v->SetBadge(type, value);
}

} // namespace

void AnswerEquipmentViewRequests() {
    EquipmentViewRequests::Answers answers;
    answers.Show = &Show;
    answers.Hide = &Hide;
    answers.Fill = &Fill;
    answers.ShownHero = &ShownHero;
    // UpdateBadge and SetBadge share one signature, so swapping these two pointers would still
    // compile and turn a change into a total.
    answers.UpdateBadge = &UpdateBadge;
    answers.SetBadge = &SetBadge;
    EquipmentViewRequests::Answer(answers);
}

} // namespace Brevane::UI
