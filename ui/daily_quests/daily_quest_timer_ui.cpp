/*
 * Cuts a tick span into hours and minutes by whole-number division and puts the text, or a
 * rarity's picture, into the timer's widgets.
 */
#include "ui/daily_quests/daily_quest_timer_ui.h"

#include "interfaces/stored/date_time.h"

namespace Brevane::UI {

namespace {

constexpr int64_t TICKS_PER_MINUTE = 60 * ::Utils::DateTime::TICKS_PER_SECOND;
constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;

// The parts are taken before the sign is dropped, so the most negative span cannot overflow.
int64_t PartOf(int64_t spanTicks, int64_t unit, int64_t modulo) {
    // For 26 hours 5 minutes the hours are 26 % 24 = 2 and the minutes 1565 % 60 = 5, shown as
    // "02:05".
    const int64_t part = (spanTicks / unit) % modulo;
    return part < 0 ? -part : part;
}

// The value must lie in 0 to 99; the callers' moduli keep it at 59 or less.
void TwoDigits(std::string& out, int64_t value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

} // namespace

std::string FormatHoursMinutes(int64_t spanTicks) {
    std::string out;
    TwoDigits(out, PartOf(spanTicks, TICKS_PER_HOUR, 24));
    out.push_back(':');
    TwoDigits(out, PartOf(spanTicks, TICKS_PER_MINUTE, 60));
    return out;
}

void DailyQuestTimerUI::SetTime(int64_t spanTicks) {
    if (auto* text = timerText.Get()) text->SetText(FormatHoursMinutes(spanTicks));
}

void DailyQuestTimerUI::SetSprite(Rarity rarity) {
    if (auto* i = image.Get(); i && imageMap) i->sprite = imageMap->Get(rarity);
}

} // namespace Brevane::UI
