#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/component.h"
#include "ecs/entity_ptr.h"
#include "ecs/errors.h"
#include "ecs/type_name.h"

namespace OstrumEcs {

class Entity;
class Node;

// Field markers of node declarations: the key that starts the node, and excluded components.
template <class C>
struct Key {};
template <class C>
struct Not {};

namespace detail {
template <class F>
struct FieldOf {
    using type = F;
    static constexpr bool isKey = false;
    static constexpr bool isNot = false;
};
template <class C>
struct FieldOf<Key<C>> {
    using type = C;
    static constexpr bool isKey = true;
    static constexpr bool isNot = false;
};
template <class C>
struct FieldOf<Not<C>> {
    using type = C;
    static constexpr bool isKey = false;
    static constexpr bool isNot = true;
};
} // namespace detail

using NodePtr = std::shared_ptr<Node>;

// Highest number of node type ids the tables can hold (the game uses 0 to 566).
inline constexpr int16_t MAX_NODE_TYPES = 640;

// One bit per node type id: which nodes an entity holds, read by a dispatch before anything else.
struct NodeBits {
    static constexpr std::size_t WORDS = (static_cast<std::size_t>(MAX_NODE_TYPES) + 63) / 64;
    std::array<uint64_t, WORDS> words{};

    // The id must lie in the node table (checked when the registry is filled).
    bool Test(int16_t id) const {
        const auto i = static_cast<uint16_t>(id);
        return (words[i >> 6] >> (i & 63)) & 1u;
    }
    void Set(int16_t id) {
        const auto i = static_cast<uint16_t>(id);
        words[i >> 6] |= uint64_t{1} << (i & 63);
    }
    void Reset(int16_t id) {
        const auto i = static_cast<uint16_t>(id);
        words[i >> 6] &= ~(uint64_t{1} << (i & 63));
    }
};

using NodeFactory = NodePtr (*)();

// Per node type: what the builder needs to know. Copied by value wherever it is stored.
struct NodeMetaData {
    int16_t Id = 0;
    bool NeedsKey = false;
    int16_t KeyId = -1;
    NodeFactory CreateMethod = nullptr;
    int32_t ComponentFieldsCount = 0;
    std::vector<int16_t> NotFields;
    // Also kept for diagnostics and the registry checks.
    std::string_view Name;
    std::span<const int16_t> ComponentIds;

    bool IsNotField(int16_t componentId) const {
        for (int16_t id : NotFields)
            if (id == componentId) return true;
        return false;
    }
};

// A typed view of one entity, present while the entity holds all of the node's components and none
// of its excluded ones.
class Node {
public:
    virtual ~Node() = default;

    virtual std::string ToString() const;
    virtual int16_t NodeTypeId() const = 0;
    virtual std::span<const int16_t> Components() const = 0;
    virtual std::string_view TypeName() const = 0;
    // Slot of a component type in this node's fields, -1 when the node does not name it.
    virtual int FieldIndex(int16_t componentId) const = 0;
    virtual IComponent*& FieldSlot(int index) = 0;

    void SetField(int16_t componentId, IComponent* value) {
        int index = FieldIndex(componentId);
        if (index < 0) throw EcsError("node " + std::string(TypeName()) + " has no field for component " +
                                      std::to_string(componentId));
        FieldSlot(index) = value;
    }

    Entity& GetEntity() const;
    OstrumEcs::EntityPtr EntityPtr() const;
    bool IsBuilt() const { return built_; }

    template <class E>
    E& SendEvent(E& event);

    // Laid out so the fields a handler reads follow a short header: pointers first, then the
    // counts and flags packed together.
protected:
    IComponent** fieldSlots_ = nullptr; // the node's own fields, for the builder without a virtual call

private:
    friend class Ecs;
    friend class Entity;
    friend class NodesCollector;
    friend class NodeList;
    friend struct NodeIndex;
    Entity* entity_ = nullptr;

public:
    int32_t FieldsCount = 0;
    int32_t NotFieldsCount = 0;

private:
    uint32_t countedFields_ = 0; // bit per field: the field currently counts
    int32_t listIndex_ = -1;     // place in its type's list of built nodes
    int16_t indexSlot_ = -1;     // its slot in the entity's node index
    int16_t indexId_ = -1;       // its node type id, which the index compares

public:
    bool HasSettedKey = false;

protected:
    uint8_t fieldCount_ = 0; // how many fields there are

private:
    bool built_ = false;

    // The owning reference of a started node: the node holds it itself while its entity has it, so
    // the entity's index needs no reference counts beside the addresses. A copy of a node starts
    // unowned.
    struct Owner {
        NodePtr ptr;
        Owner() = default;
        Owner(const Owner&) noexcept {}
        Owner& operator=(const Owner&) noexcept { return *this; }
    };
    Owner self_;
};

// The built nodes of one type, in the order they were built. Each node knows its place, so adding
// and dropping one needs no search and no hashing; erasing leaves a hole until holes pile up.
// The list does not own its nodes: a built node is owned while its entity holds it, and leaves
// the list before its entity lets it go.
class NodeList {
public:
    // The type id is the list's place in the registry's table of lists; the list itself needs it not.
    constexpr explicit NodeList(int16_t = -1) {}

    std::size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }

    // f(entity id, node) for every node in build order. Walk Values() when handlers may run.
    template <class F>
    void ForEach(F&& f) const;
    std::vector<NodePtr> Values() const;
    const NodePtr* First() const;

    // Both run on every node built and taken down, so they stay inline; compaction is rare.
    [[gnu::always_inline]] void Insert(Node& node) {
        node.listIndex_ = static_cast<int32_t>(entries_.size());
        entries_.push_back(&node);
        ++count_;
    }
    [[gnu::always_inline]] void Erase(Node& node) {
        if (node.listIndex_ < 0) return;
        entries_[static_cast<std::size_t>(node.listIndex_)] = nullptr;
        node.listIndex_ = -1;
        // The last node of its type leaves every place free: the list empties at once.
        if (--count_ == 0) {
            entries_.clear();
            return;
        }
        while (!entries_.back()) entries_.pop_back();
        if (entries_.size() > 16 && count_ * 2 < entries_.size()) [[unlikely]]
            Compact();
    }
    void Clear() {
        for (Node* n : entries_)
            if (n) n->listIndex_ = -1;
        entries_.clear();
        count_ = 0;
    }

private:
    // The owning reference of a listed node.
    static const NodePtr& OwnerOf(const Node& node) { return node.self_.ptr; }
    [[gnu::noinline]] void Compact() {
        std::size_t kept = 0;
        for (Node* n : entries_)
            if (n) {
                n->listIndex_ = static_cast<int32_t>(kept);
                entries_[kept++] = n;
            }
        entries_.resize(kept);
    }

    std::vector<Node*> entries_;
    std::size_t count_ = 0;
};

template <class Self, int16_t Id, class... Fields>
class NodeOf : public Node {
    static constexpr std::size_t N = sizeof...(Fields);
    static_assert(N > 0 && N <= 32, "a node names 1 to 32 components");

    template <class C, std::size_t... I>
    static constexpr int IndexOfImpl(std::index_sequence<I...>) {
        int found = -1;
        ((std::is_same_v<typename detail::FieldOf<Fields>::type, C> ? (found = static_cast<int>(I)) : 0), ...);
        return found;
    }

public:
    NodeOf() {
        fieldSlots_ = fields_.data();
        fieldCount_ = static_cast<uint8_t>(N);
    }
    NodeOf(const NodeOf& other) : Node(other), fields_(other.fields_) { fieldSlots_ = fields_.data(); }
    NodeOf& operator=(const NodeOf& other) {
        Node::operator=(other);
        fields_ = other.fields_;
        fieldSlots_ = fields_.data();
        return *this;
    }

    static constexpr int16_t TYPE_ID = Id;
    static constexpr std::array<int16_t, N> COMPONENTS_IDS = {
        ComponentTypeIdOf<typename detail::FieldOf<Fields>::type>::value...};
    static constexpr int32_t COUNTED = (0 + ... + (detail::FieldOf<Fields>::isNot ? 0 : 1));
    static constexpr int KEYS = (0 + ... + (detail::FieldOf<Fields>::isKey ? 1 : 0));
    static_assert(KEYS <= 1, "a node has at most one key");
    static_assert(COUNTED > 0, "a node counts at least one field");
    static constexpr int16_t KEY_ID = [] {
        int16_t key = -1;
        ((detail::FieldOf<Fields>::isKey ? (key = ComponentTypeIdOf<typename detail::FieldOf<Fields>::type>::value)
                                         : 0),
         ...);
        return key;
    }();
    static constexpr std::array<bool, N> IS_NOT = {detail::FieldOf<Fields>::isNot...};
    static constexpr auto FIELD_INDEX = [] {
        std::array<int8_t, MAX_COMPONENT_TYPES> table{};
        table.fill(-1);
        for (std::size_t i = 0; i < N; ++i) table[COMPONENTS_IDS[i]] = static_cast<int8_t>(i);
        return table;
    }();

    template <class C>
    static constexpr int IndexOf() {
        return IndexOfImpl<C>(std::make_index_sequence<N>{});
    }

    // The node's component of class C. Excluded fields and fields read during removal may be
    // empty: use Find for those.
    template <class C>
    C& Get() const {
        constexpr int index = IndexOf<C>();
        static_assert(index >= 0, "the node does not name this component");
        return *static_cast<C*>(fields_[index]);
    }
    template <class C>
    C* Find() const {
        constexpr int index = IndexOf<C>();
        static_assert(index >= 0, "the node does not name this component");
        return static_cast<C*>(fields_[index]);
    }

    int16_t NodeTypeId() const override { return Id; }
    std::span<const int16_t> Components() const override { return COMPONENTS_IDS; }
    std::string_view TypeName() const override { return Name(); }
    int FieldIndex(int16_t componentId) const override {
        if (componentId < 0 || componentId >= MAX_COMPONENT_TYPES) return -1;
        return FIELD_INDEX[componentId];
    }
    IComponent*& FieldSlot(int index) override { return fields_[index]; }

    static constexpr std::string_view Name() {
        if constexpr (requires { Self::NAME; }) {
            return Self::NAME;
        } else {
            return detail::TypeNameOf<Self>();
        }
    }

    static NodePtr Create() { return std::make_shared<Self>(); }

    static NodeMetaData MetaData() {
        NodeMetaData m;
        m.Id = Id;
        m.NeedsKey = KEY_ID >= 0;
        m.KeyId = KEY_ID;
        m.CreateMethod = &Create;
        m.ComponentFieldsCount = COUNTED;
        for (std::size_t i = 0; i < N; ++i)
            if (IS_NOT[i]) m.NotFields.push_back(COMPONENTS_IDS[i]);
        m.Name = Name();
        m.ComponentIds = COMPONENTS_IDS;
        return m;
    }

private:
    std::array<IComponent*, N> fields_{};
};

} // namespace OstrumEcs
