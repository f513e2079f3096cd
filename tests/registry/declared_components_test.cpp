// Every component type the game declares, against the registry table.
#include <set>
#include <string>
#include <string_view>

#include "registry/declared/comp-a.h"
#include "registry/declared/comp-b.h"
#include "registry/declared/comp-c.h"
#include "registry/declared/comp-d.h"
#include "ecs/type_name.h"
#include "tests/registry/component_test_support.h"

namespace Brevane {
namespace {

template <class... Lists>
struct JoinLists;
template <class L>
struct JoinLists<L> {
    using type = L;
};
template <class A, class B, class... Rest>
struct JoinLists<A, B, Rest...> {
    using type = typename JoinLists<typename OstrumEcs::ListConcat<A, B>::type, Rest...>::type;
};

using AllDeclared =
    JoinLists<DeclaredComponents_A, DeclaredComponents_B, DeclaredComponents_C, DeclaredComponents_D>::type;

// Not declared by the catalogue: the stub component is the framework's own, and the entity
// cache's components come with the cache.
const std::set<int16_t> DECLARED_ELSEWHERE = {0, 177, 178};

using DeclaredComponents = ComponentTest;

// Each type stands under its own id, name and clone kind, a fresh instance clones as its kind says,
// and every row of the table has its type.
TEST_F(DeclaredComponents, MatchTheRegistryTable) {
    std::set<int16_t> declared;
    OstrumEcs::ForEachType<AllDeclared>([&]<class T>() {
        const std::string_view name = OstrumEcs::detail::TypeNameOf<T>();
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(declared.insert(T::TYPE_ID).second) << "declared twice";
        const auto* row = FindRow(T::TYPE_ID);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Name, name);
        T instance;
        EXPECT_EQ(instance.TypeId(), T::TYPE_ID);
        EXPECT_EQ(instance.GetCloneKind(), row->Clone);
        auto clone = instance.Clone();
        if (row->Clone == OstrumEcs::CloneKind::Copy) {
            ASSERT_NE(clone, nullptr);
            EXPECT_NE(clone.get(), static_cast<OstrumEcs::IComponent*>(&instance));
            EXPECT_NE(dynamic_cast<T*>(clone.get()), nullptr);
        } else {
            EXPECT_EQ(clone, nullptr);
        }
    });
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
