#include <gtest/gtest.h>

#include "ecs/entity.h"
#include "presentation/battle_view_requests.h"
#include "ui/battle/battle_view_answers.h"

namespace {

using Brevane::BattleViewRequests;

// Without the views' answers (a rules-only run) every request is a no-op that finds nothing, and
// the answers come back unchanged when the views give them again.
TEST(BattleViewRequestsTest, UnansweredRequestsDoNothingAndFindNothing) {
    BattleViewRequests::Answer({});
    const auto unit = OstrumEcs::MakeEntity();

    EXPECT_FALSE(BattleViewRequests::HidePauseDialog());
    EXPECT_FALSE(BattleViewRequests::ShowHexEmpty(unit));
    EXPECT_EQ(BattleViewRequests::FindHealthViews(unit), nullptr);
    EXPECT_FALSE(BattleViewRequests::ShowLoading());
    BattleViewRequests::ResetBattleViews();
    BattleViewRequests::SetLoadingTarget(40);
    BattleViewRequests::HideLoading();

    // With the answers given and no view in the scene, the requests still find nothing.
    Brevane::AnswerBattleViewRequests();
    EXPECT_FALSE(BattleViewRequests::ShowHexEmpty(unit));
    EXPECT_EQ(BattleViewRequests::FindHealthViews(nullptr), nullptr);
}

} // namespace
