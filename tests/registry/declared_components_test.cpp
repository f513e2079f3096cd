// Every component type the game declares, against the registry table.
#include <set>
#include <string>
#include <utility>

#include "registry/declared/comp-a.h"
#include "registry/declared/comp-b.h"
#include "registry/declared/comp-c.h"
#include "registry/declared/comp-d.h"
#include "tests/registry/component_test_support.h"
#include "tests/registry/declared_components_parts.h"

namespace Brevane {
namespace {

template <std::size_t... Parts>
void CheckAllDeclaredComponents(std::set<int16_t>& declared, std::index_sequence<Parts...>) {
    (CheckDeclaredComponents<Parts>(declared), ...);
}

// Not declared by the catalogue: the stub component is the framework's own, and the entity
// cache's components come with the cache.
const std::set<int16_t> DECLARED_ELSEWHERE = {0, 177, 178};

using DeclaredComponents = ComponentTest;

// Each type stands under its own id, name and clone kind, a fresh instance clones as its kind says,
// and every row of the table has its type.
TEST_F(DeclaredComponents, MatchTheRegistryTable) {
    std::set<int16_t> declared;
    CheckAllDeclaredComponents(declared, std::make_index_sequence<DECLARED_COMPONENT_PARTS>());
    for (const auto& row : Registry::COMPONENTS)
        if (!DECLARED_ELSEWHERE.count(row.Id)) EXPECT_TRUE(declared.count(row.Id)) << row.Name;
}

// A clone of any group component owns a new group and keeps the owner flag; a child joins the
// original's group as a member.
template <class G>
class GroupComponents : public ComponentTest {};
using GroupTypes = ::testing::Types<BuffGroupComponent, ItemGroupComponent, UnitGroupComponent,
                                    SkillsGroupComponent, UserGroupComponent, UIGroupComponent>;
TYPED_TEST_SUITE(GroupComponents, GroupTypes);

TYPED_TEST(GroupComponents, ClonesOwnNewGroupsAndChildrenJoin) {
    TypeParam owner;
    EXPECT_TRUE(owner.IsGroupOwner);
    auto copy = CloneOf(owner);
    EXPECT_NE(copy->GroupId, owner.GroupId);
    EXPECT_TRUE(copy->IsGroupOwner);
    auto child = owner.CloneAsChildOf();
    EXPECT_EQ(child->GroupId, owner.GroupId);
    EXPECT_FALSE(child->IsGroupOwner);

    TypeParam member(77, false);
    auto memberCopy = CloneOf(member);
    EXPECT_NE(memberCopy->GroupId, 77u);
    EXPECT_FALSE(memberCopy->IsGroupOwner);
}

} // namespace
} // namespace Brevane
