/*
 * Builds the statistics panel as scene objects: a background, the view, and a caption and value
 * pair for each row of a table. The loop creates the value texts and stores them in the view's
 * fields through member pointers, so the view can write to them later. The layout supplies the
 * positions, sizes and colours, and the returned struct gives the caller the parts it still has to
 * work with.
 */
#include "ui/battle/battle_statistics_ui_builder.h"

#include "platform/art/art_library.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/battle/battle_screen_components.h"

namespace Brevane {

using Platform::SceneObject;

using namespace PanelBuilding;

StatisticsPanel BuildStatisticsPanel(SceneObject* parent, const StatisticsPanelLayout& layout) {
    StatisticsPanel out;
    out.root = Place("BattleStatistics", parent, layout.position, layout.size);
    auto* back = out.root->AddBehaviour<Platform::Image>();
    back->sprite = Platform::Art::ArtLibrary::GetSprite(layout.panelSprite);
    auto* holder = out.root->AddBehaviour<BattleStatisticsUIComponent>();
    out.view = out.root->AddBehaviour<BattleStatisticsUI>();
    holder->BattleStatisticsUI = out.view;

    // Row order is the order on screen. A view field left out of this table would get no text, and
    // its figure would be skipped without notice.
    struct Line {
        const char* key;
        Platform::Ref<Platform::Text> BattleStatisticsUI::*text;
    } lines[] = {
        {"battle.statistics.time", &BattleStatisticsUI::timeText},
        {"battle.statistics.healing", &BattleStatisticsUI::healingText},
        {"battle.statistics.hps", &BattleStatisticsUI::hpsText},
        {"battle.statistics.overheal", &BattleStatisticsUI::overhealText},
        {"battle.statistics.dead-units", &BattleStatisticsUI::deadUnitsCountText},
        {"battle.statistics.boss-damage", &BattleStatisticsUI::damageDealtText},
        {"battle.statistics.dispelled", &BattleStatisticsUI::debuffsCountText},
    };
    // With the default layout the seven lines run from 180 down to -180 in steps of 60.
    float y = layout.firstLineY;
    for (const Line& line : lines) {
        SceneObject* caption = Place("Caption", out.root, {layout.captionX, y}, layout.captionSize);
        out.captions.emplace_back(line.key,
                                  AddText(caption, layout.fontSize, layout.captionColor, Platform::Text::Alignment::Left));
        SceneObject* value = Place("Value", out.root, {layout.valueX, y}, layout.valueSize);
        out.view->*line.text = AddText(value, layout.fontSize, layout.valueColor, Platform::Text::Alignment::Right);
        y -= layout.lineStep;
    }

    // Attached last, when the holder points to the view and the view has its texts, so whatever
    // reacts to the new entity finds a complete panel.
    out.entity = AttachEntity(out.root, "BattleStatistics", {holder});
    return out;
}

} // namespace Brevane
