#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

namespace {

using engine::GameObject;
using engine::World;

class Body : public engine::Behaviour<Body> {};
class Walker : public engine::Behaviour<Walker, Body> {};
class Flyer : public engine::Behaviour<Flyer, Body> {};
class Other : public engine::Behaviour<Other> {};

// An interface beside Component, so that the found pointer sits at an offset from it.
class Hittable {
 public:
  virtual ~Hittable() = default;
  virtual int Strength() const = 0;
};
class Target : public engine::Behaviour<Target>, public Hittable {
 public:
  int Strength() const override { return 3; }
};

// Searches remember which types answer which: the answers must follow every add, destroy and
// object, whatever was asked before.
TEST(ComponentSearch, AnswersFollowAddsAndDestroysWhateverWasAskedBefore) {
  World world;
  GameObject& first = world.CreateObject("first");
  first.AddComponent<Other>();
  EXPECT_EQ(first.GetComponent<Body>(), nullptr);
  EXPECT_EQ(first.GetComponent<Hittable>(), nullptr);

  Walker& walker = first.AddComponent<Walker>();
  Flyer& flyer = first.AddComponent<Flyer>();
  EXPECT_EQ(first.GetComponent<Body>(), &walker);
  EXPECT_EQ(first.GetComponent<Flyer>(), &flyer);
  EXPECT_EQ(first.GetComponent<Walker>(), &walker);
  EXPECT_EQ(first.GetComponents<Body>(), (std::vector<Body*>{&walker, &flyer}));

  world.Destroy(walker);
  EXPECT_EQ(first.GetComponent<Body>(), &flyer);
  EXPECT_EQ(first.GetComponent<Walker>(), nullptr);

  // Another object, whose types were all learnt on the first.
  GameObject& second = world.CreateObject("second");
  Other& other = second.AddComponent<Other>();
  Target& target = second.AddComponent<Target>();
  EXPECT_EQ(second.GetComponent<Body>(), nullptr);
  EXPECT_EQ(second.GetComponent<Other>(), &other);
  Hittable* hittable = second.GetComponent<Hittable>();
  ASSERT_EQ(hittable, static_cast<Hittable*>(&target));
  EXPECT_EQ(hittable->Strength(), 3);
  EXPECT_EQ(second.GetComponent<Target>(), &target);
  EXPECT_EQ(first.GetComponent<Hittable>(), nullptr);
}

// An object remembers its last answers: one of none must give way to a component added later,
// and a found one to the next of its type once it is destroyed, and again once it is freed.
TEST(ComponentSearch, RememberedAnswersGiveWayToAddedAndDestroyedComponents) {
  World world;
  GameObject& object = world.CreateObject("object");
  EXPECT_EQ(object.GetComponent<Body>(), nullptr);
  EXPECT_EQ(object.GetComponent<Other>(), nullptr);
  Walker& walker = object.AddComponent<Walker>();
  EXPECT_EQ(object.GetComponent<Body>(), &walker);
  Flyer& flyer = object.AddComponent<Flyer>();
  Other& other = object.AddComponent<Other>();
  // Three types asked in turn, more than are remembered.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(object.GetComponent<Body>(), &walker);
    EXPECT_EQ(object.GetComponent<Other>(), &other);
    EXPECT_EQ(object.GetComponent<Flyer>(), &flyer);
  }
  world.Destroy(walker);
  EXPECT_EQ(object.GetComponent<Body>(), &flyer);
  world.Frame(1.0 / 60);
  EXPECT_EQ(object.GetComponent<Body>(), &flyer);
  EXPECT_EQ(object.GetComponent<Walker>(), nullptr);
  EXPECT_EQ(object.GetComponent<Other>(), &other);
  world.Destroy(flyer);
  EXPECT_EQ(object.GetComponent<Body>(), nullptr);
  Walker& again = object.AddComponent<Walker>();
  EXPECT_EQ(object.GetComponent<Body>(), &again);
  EXPECT_EQ(object.GetComponent<Walker>(), &again);
}

TEST(ComponentSearch, CopiesParentsAndChildrenAreFoundLikeTheirOriginals) {
  World world;
  GameObject& original = world.CreateTemplate("original");
  original.AddComponent<Walker>();
  GameObject& child = world.CreateObject("child", &original);
  child.AddComponent<Target>();
  EXPECT_NE(original.GetComponentInChildren<Hittable>(true), nullptr);

  for (int i = 0; i < 2; ++i) {
    GameObject& copy = world.Instantiate(original);
    EXPECT_NE(copy.GetComponent<Body>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Flyer>(), nullptr);
    GameObject& copiedChild = copy.Child(0);
    EXPECT_EQ(copiedChild.GetComponentInParent<Body>(), copy.GetComponent<Body>());
    EXPECT_EQ(copy.GetComponentsInChildren<Hittable>(true).size(), 1u);
    EXPECT_EQ(copy.GetComponentInChildren<Target>(true), copiedChild.GetComponent<Target>());
  }

  // Two worlds learn apart and answer alike.
  World another;
  GameObject& alone = another.CreateObject("alone");
  Flyer& flyer = alone.AddComponent<Flyer>();
  EXPECT_EQ(alone.GetComponent<Body>(), &flyer);
  EXPECT_EQ(alone.GetComponent<Walker>(), nullptr);
}

}  // namespace
