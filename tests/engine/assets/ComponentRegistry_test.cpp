/*
 * Checks a two-way table between component types and names: a name gives a factory, and a
 * component gives back its name. Each test fills its own registry, so registrations cannot leak
 * between them.
 */
#include "engine/assets/ComponentRegistry.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

class Mover : public engine::Component
{
};
// Derived from Mover so that a lookup by static type and one by dynamic type give different names.
class FastMover : public Mover
{
};
class Spinner : public engine::Component
{
};

TEST(ComponentRegistry, MapsNamesToFactoriesAndComponentsBackToNames)
{
    engine::ComponentRegistry registry;
    registry.Register<Mover>("Mover");
    registry.Register<FastMover>("FastMover");

    test::TestEngine t;
    auto& object = t.Scene().CreateObject("Car");
    auto add = registry.Find("FastMover");
    ASSERT_NE(add, nullptr);
    engine::Component& added = add(object);
    EXPECT_NE(dynamic_cast<FastMover*>(&added), nullptr);
    EXPECT_EQ(object.GetComponent<FastMover>(), &added) << "the factory attaches the component to the object";

    EXPECT_EQ(registry.NameOf(added), "FastMover") << "the dynamic type decides, not the static one";
    EXPECT_EQ(registry.NameOf<Mover>(), "Mover");
    EXPECT_EQ(registry.NameOf<Spinner>(), "");
    // An unknown name gives a null factory, so callers must check before calling it.
    EXPECT_EQ(registry.Find("Spinner"), nullptr);
    // Sorted by name, since Mover was registered first.
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"FastMover", "Mover"}));
}

TEST(ComponentRegistry, RepeatsAreHarmlessAndClashesAreProgrammingErrors)
{
    engine::ComponentRegistry registry;
    registry.Register<Mover>("Mover");
    EXPECT_NO_THROW(registry.Register<Mover>("Mover"));
    EXPECT_THROW(registry.Register<Spinner>("Mover"), std::logic_error) << "a name belongs to one type";
    EXPECT_THROW(registry.Register<Mover>("Walker"), std::logic_error) << "a type has one name";
    EXPECT_THROW(registry.Register<Spinner>(""), std::logic_error);
    // The rejected registrations must leave no trace behind.
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Mover"}));
}

} // namespace
