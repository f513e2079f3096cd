#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "battle/source_component.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "ecs/ecs.h"
#include "ecs/entity.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"
#include "registry/nodes/services.h"

namespace Brevane {

// What a roster-wide buff gave, to whom. Such a buff reaches every hero the player owns when it
// takes effect, but the roster changes while it lasts: a hero who joins later would go without,
// and a revert sent to the roster as it then stands would take from him what he never received.
// So each applied buff keeps the heroes it reached and what each received; its revert takes back
// exactly that, and a hero joining the roster receives his share of every buff already applied.
template <class T> class RosterBuffShares {
public:
    // Sends one hero the kind's own stat event.
    using Send = void (*)(const OstrumEcs::EntityPtr& hero, const std::vector<OstrumEcs::EntityPtr>& sources,
                          T delta);

    // Gives the buff's value at its level to every hero of the roster as it stands.
    template <class Node, class C> void Apply(Node& node, const std::vector<T> C::*values, Send send) {
        const T value = LevelUtils::GetLeveledValue(node.template Get<C>().*values,
                                                    node.template Get<LevelComponent>().Level);
        Apply(node.EntityPtr(), node.template Get<SourceComponent>().Sources, value, send);
    }

    void Apply(const OstrumEcs::EntityPtr& buff, std::vector<OstrumEcs::EntityPtr> sources, T value,
               Send send) {
        const uint64_t id = buff->Id();
        // Applied again without a revert between, the buff gives again; its revert takes back both.
        Applied& applied = applied_[id];
        applied.Buff = buff;
        applied.Value = value;
        for (const auto& node : OstrumEcs::Ecs::NodesOf<Nodes::SavingSystem_SelfHeroNode>()) {
            if (!node->IsBuilt()) continue;
            // A handler of an earlier hero's change may have ended the buff already.
            if (!Give(id, node->EntityPtr(), sources, send)) return;
        }
    }

    // Takes back from each hero what the buff gave it, and forgets the buff.
    template <class Node> void Revert(Node& node, Send send) {
        Revert(node.GetEntity().Id(), node.template Get<SourceComponent>().Sources, send);
    }

    void Revert(uint64_t buffId, const std::vector<OstrumEcs::EntityPtr>& sources, Send send) {
        const auto it = applied_.find(buffId);
        if (it == applied_.end()) return;
        const std::vector<Share> shares = std::move(it->second.Shares);
        applied_.erase(it);
        for (const Share& share : shares)
            if (const OstrumEcs::EntityPtr hero = share.Hero.lock())
                send(hero, sources, BuffDelta(share.Delta, true));
    }

    // Gives a hero who joins the roster the share of every applied buff that has not reached him.
    void GiveTo(const OstrumEcs::EntityPtr& hero, Send send) {
        std::vector<uint64_t> ids;
        for (const auto& [id, applied] : applied_)
            ids.push_back(id);
        for (const uint64_t id : ids) {
            const auto it = applied_.find(id);
            if (it == applied_.end()) continue;
            const OstrumEcs::EntityPtr buff = it->second.Buff.lock();
            // A buff that was destroyed without ending can give nothing more.
            if (!buff) {
                applied_.erase(it);
                continue;
            }
            ForgetGoneHeroes(it->second);
            if (Reached(it->second, *hero)) continue;
            const SourceComponent* sources = buff->Get<SourceComponent>();
            Give(id, hero, sources ? sources->Sources : std::vector<OstrumEcs::EntityPtr>{}, send);
        }
    }

private:
    struct Share {
        OstrumEcs::EntityWeak Hero;
        uint64_t HeroId = 0;
        T Delta{};
    };
    struct Applied {
        OstrumEcs::EntityWeak Buff;
        T Value{};
        std::vector<Share> Shares;
    };

    // Heroes that no longer exist have nothing left to take back.
    static void ForgetGoneHeroes(Applied& applied) {
        std::erase_if(applied.Shares, [](const Share& share) { return share.Hero.expired(); });
    }
    static bool Reached(const Applied& applied, const OstrumEcs::Entity& hero) {
        for (const Share& share : applied.Shares)
            if (share.HeroId == hero.Id()) return true;
        return false;
    }

    // Books the hero's share before sending it, so that a revert the change sets off takes it back
    // too. False when the buff is no longer applied.
    bool Give(uint64_t buffId, const OstrumEcs::EntityPtr& hero,
              const std::vector<OstrumEcs::EntityPtr>& sources, Send send) {
        const auto it = applied_.find(buffId);
        if (it == applied_.end()) return false;
        const T value = it->second.Value;
        it->second.Shares.push_back(Share{hero, hero->Id(), value});
        send(hero, sources, value);
        return true;
    }

    // By buff id, so in the order the buffs were made.
    std::map<uint64_t, Applied> applied_;
};

} // namespace Brevane
