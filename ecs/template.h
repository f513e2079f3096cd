#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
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

// One component property of a template class: component type C, held by the template class D
// that declares it. Its accessors are shared by every class derived from D, so a family of
// templates costs one set of them per declared property.
template <class D, class C>
struct TemplateProperty {
    using Declaring = D;
    using Component = C;

    static constexpr std::string_view Name() { return PropertyNameOf<C>(); }
    static std::shared_ptr<C>& Slot(Template& tmpl) { return static_cast<D&>(tmpl).template OwnSlot<C>(); }
    static void* ErasedSlot(Template& tmpl) { return &Slot(tmpl); }
    static ComponentPtr Value(const Template& tmpl) { return static_cast<const D&>(tmpl).template OwnSlot<C>(); }
};

namespace detail {

template <class... Lists>
struct ConcatAll {
    using type = TypeList<>;
};
template <class... A, class... Rest>
struct ConcatAll<TypeList<A...>, Rest...> {
    using type = typename ListConcat<TypeList<A...>, typename ConcatAll<Rest...>::type>::type;
};

// The properties of a list whose component is not among the excluded ones.
template <class Properties, class Excluded>
struct WithoutComponents;
template <class... Ps, class Excluded>
struct WithoutComponents<TypeList<Ps...>, Excluded> {
    using type = typename ConcatAll<
        std::conditional_t<ListContains<typename Ps::Component, Excluded>::value, TypeList<>, TypeList<Ps>>...>::type;
};

template <class T>
struct PropertiesOf {
    using type = typename T::Properties;
};
template <>
struct PropertiesOf<Template> {
    using type = TypeList<>;
};

} // namespace detail

// Tables over a template class's properties, one entry per property in property order.
template <class Properties>
struct TemplatePropertyTable;
template <class... Ps>
struct TemplatePropertyTable<TypeList<Ps...>> {
    static constexpr std::size_t COUNT = sizeof...(Ps);
    static constexpr std::array<std::string_view, COUNT> NAMES = {Ps::Name()...};
    static constexpr std::array<ComponentPtr (*)(const Template&), COUNT> VALUES = {&Ps::Value...};
    static constexpr std::array<void* (*)(Template&), COUNT> SLOTS = {&Ps::ErasedSlot...};
};

// Template class Self deriving from Base (Template or another template) with its own component
// properties Cs in declaration order. A C that Base declares too is redeclared: Self's property
// takes its place and Base's stays empty.
template <class Self, class Base, class... Cs>
class TemplateOf : public Base {
public:
    using OwnProperties = TypeList<Cs...>;
    using BaseTemplate = Base;
    // Every property in property order: own first, then the base's not declared again here.
    using Properties = typename ListConcat<
        TypeList<TemplateProperty<TemplateOf, Cs>...>,
        typename detail::WithoutComponents<typename detail::PropertiesOf<Base>::type, OwnProperties>::type>::type;
    using Table = TemplatePropertyTable<Properties>;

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
        VisitList(visitor, static_cast<Properties*>(nullptr));
    }

    std::vector<ComponentPtr> PresentComponents() const override {
        std::vector<ComponentPtr> out;
        for (auto value : Table::VALUES)
            if (auto component = value(*this)) out.push_back(std::move(component));
        return out;
    }
    std::vector<std::string_view> PropertyNames() const override {
        return std::vector<std::string_view>(Table::NAMES.begin(), Table::NAMES.end());
    }

private:
    template <class, class>
    friend struct TemplateProperty;

    template <class V, class... Ps>
    void VisitList(V& visitor, TypeList<Ps...>*) {
        (visitor.template operator()<typename Ps::Component>(Ps::Name(), Ps::Slot(*this)), ...);
    }

    template <class C>
    std::shared_ptr<C>& OwnSlot() {
        return std::get<std::shared_ptr<C>>(own_);
    }
    template <class C>
    const std::shared_ptr<C>& OwnSlot() const {
        return std::get<std::shared_ptr<C>>(own_);
    }

    std::tuple<std::shared_ptr<Cs>...> own_;
};

} // namespace OstrumEcs
