#pragma once
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "ecs/component.h"
#include "ecs/type_list.h"
#include "ecs/type_name.h"

namespace OstrumEcs {

// A configuration record's class: a bag of optional components, one property per component type,
// named exactly as that type. Read-only once its record has been read; never copied.
class Template {
public:
    Template() = default;
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;
    virtual ~Template() = default;

    // The present component values in property order: the record class's own properties first,
    // then its base's, a redeclared property once, at the derived class's place.
    virtual std::vector<ComponentPtr> PresentComponents() const { return {}; }
    // The names of all properties in the same order, present or not.
    virtual std::vector<std::string_view> PropertyNames() const { return {}; }
};

// Name of a component property: the component type's own name.
template <class C>
constexpr std::string_view PropertyNameOf() {
    return detail::TypeNameOf<C>();
}

// Template class Self deriving from Base (Template or another template) with its own component
// properties Cs in declaration order. A C that Base declares too is redeclared: Self's property
// takes its place and Base's stays empty.
template <class Self, class Base, class... Cs>
class TemplateOf : public Base {
public:
    using OwnProperties = TypeList<Cs...>;
    using BaseTemplate = Base;

    // The property of component type C: this class's own, else the nearest base's.
    template <class C>
    std::shared_ptr<C>& Property() {
        if constexpr ((std::is_same_v<C, Cs> || ...)) {
            return std::get<std::shared_ptr<C>>(own_);
        } else {
            return Base::template Property<C>();
        }
    }
    template <class C>
    const std::shared_ptr<C>& Property() const {
        return const_cast<TemplateOf*>(this)->template Property<C>();
    }
    template <class C>
    C* Get() const {
        return Property<C>().get();
    }

    // Visits the properties in property order, as visitor.template operator()<C>(name, slot).
    template <class V>
    void VisitProperties(V&& visitor) {
        VisitFrom<TypeList<>>(visitor);
    }

    template <class Skip, class V>
    void VisitFrom(V& visitor) {
        (VisitOne<Skip, Cs>(visitor), ...);
        if constexpr (requires { &Base::template VisitFrom<TypeList<>, V>; }) {
            Base::template VisitFrom<typename ListConcat<Skip, TypeList<Cs...>>::type>(visitor);
        }
    }

    std::vector<ComponentPtr> PresentComponents() const override {
        std::vector<ComponentPtr> out;
        auto self = const_cast<TemplateOf*>(this);
        self->VisitProperties([&]<class C>(std::string_view, std::shared_ptr<C>& slot) {
            if (slot) out.push_back(slot);
        });
        return out;
    }
    std::vector<std::string_view> PropertyNames() const override {
        std::vector<std::string_view> out;
        auto self = const_cast<TemplateOf*>(this);
        self->VisitProperties([&]<class C>(std::string_view name, std::shared_ptr<C>&) { out.push_back(name); });
        return out;
    }

private:
    template <class Skip, class C, class V>
    void VisitOne(V& visitor) {
        if constexpr (!ListContains<C, Skip>::value) {
            visitor.template operator()<C>(PropertyNameOf<C>(), std::get<std::shared_ptr<C>>(own_));
        }
    }

    std::tuple<std::shared_ptr<Cs>...> own_;
};

} // namespace OstrumEcs
