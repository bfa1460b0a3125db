/*
 * Checks the "repeat" form of a scene file, in which one object description is built once for each
 * row of values. The first test builds the same page from the repeated and the written-out form
 * and compares the two as text made by Tree. The second gives broken repeats to Refusal and
 * compares the whole message, including the path of the object at fault.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/scene/EngineReaders.h"
#include "game/scene/Prefab.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

// Holds a builder with only the engine readers, which is enough for the rectangles, sliders and
// texts used here.
class Repeats : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    RegisterEngineReaders(builder);
  }

  std::string Refusal(const std::string& text) {
    try {
      builder.BuildText(world, text, "scenes/cards.json", nullptr);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "accepted";
  }

  // Every object under `root` with what the readers made of it, one line each.
  static std::string Tree(const engine::GameObject& o, const std::string& at = "") {
    // The text must show everything the two forms could get wrong, since a difference that is not
    // printed here goes unnoticed by the comparison.
    std::ostringstream out;
    const std::string path = at + "/" + o.name();
    out << path << " active " << o.activeSelf() << " at " << o.transform().LocalPosition().x << ","
        << o.transform().LocalPosition().y << " components " << o.components().size();
    if (const auto* rect = o.GetComponent<engine::RectTransform>())
      out << " rect " << rect->anchoredPosition.x << "," << rect->sizeDelta.x;
    if (const auto* text = o.GetComponent<engine::Text>()) out << " text " << text->text;
    // Prints the path of the fill object, not merely that there is one, so a slider tied to
    // another card's fill would show as a difference.
    if (const auto* slider = o.GetComponent<engine::Slider>())
      out << " fill " << (slider->fillRect ? slider->fillRect->gameObject().Path() : "none");
    out << "\n";
    // Children follow in their own order, each with its parent's path in front, so a changed order
    // or nesting also changes the text.
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
      out << Tree(o.Child(i), path);
    return out.str();
  }

  PrefabBuilder builder;
};

// Three cards that differ in their name, position, text, activity, a whole component and a
// reference into their own copy; the third has a child the others lack, so its list of
// children differs as a whole.
constexpr const char* kWrittenOut = R"({"name": "Page", "children": [
  {"name": "Card0", "position": [0, 0], "components": [
     {"type": "RectTransform", "position": [10, 0], "size": [40, 40]},
     {"type": "Slider", "fillRect": "./Card0/Fill"}],
   "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]},
                {"name": "Label", "components": [{"type": "Text", "text": "zero"}]}]},
  {"name": "Card1", "position": [5, 0], "active": false, "components": [
     {"type": "RectTransform", "position": [20, 0], "size": [40, 40]},
     {"type": "Slider", "fillRect": "./Card1/Fill"}],
   "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]},
                {"name": "Label", "components": [{"type": "Text", "text": "one"}]}]},
  {"name": "Card2", "position": [9, 1], "components": [
     {"type": "RectTransform", "position": [30, 0], "size": [40, 40]},
     {"type": "Slider", "fillRect": "./Card2/Fill"}],
   "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]},
                {"name": "Label", "components": [{"type": "Text", "text": "two"}]},
                {"name": "Extra"}]}]})";

// Each {"$": n} is replaced by value n of the row. Row 1 gives the name "Card1", position [5, 0],
// active false and a rectangle at x 20, then a whole Slider component and a whole list of
// children. The rows for Card0 and Card2 say true where the written-out form leaves "active" out,
// so the two match only if objects are active by default.
constexpr const char* kRepeated = R"({"name": "Page", "children": [{"repeat":
  {"name": {"$": 0}, "position": {"$": 1}, "active": {"$": 2}, "components": [
     {"type": "RectTransform", "position": [{"$": 3}, 0], "size": [40, 40]},
     {"$": 4}],
   "children": {"$": 5}},
  "with": [
   ["Card0", [0, 0], true, 10, {"type": "Slider", "fillRect": "./Card0/Fill"},
    [{"name": "Fill", "components": [{"type": "RectTransform"}]},
     {"name": "Label", "components": [{"type": "Text", "text": "zero"}]}]],
   ["Card1", [5, 0], false, 20, {"type": "Slider", "fillRect": "./Card1/Fill"},
    [{"name": "Fill", "components": [{"type": "RectTransform"}]},
     {"name": "Label", "components": [{"type": "Text", "text": "one"}]}]],
   ["Card2", [9, 1], true, 30, {"type": "Slider", "fillRect": "./Card2/Fill"},
    [{"name": "Fill", "components": [{"type": "RectTransform"}]},
     {"name": "Label", "components": [{"type": "Text", "text": "two"}]},
     {"name": "Extra"}]]]}]})";

TEST_F(Repeats, ARepeatBuildsEachRowAsTheObjectWrittenOutWould) {
  // Both pages go into the same world under the same name; Tree walks only the object it is given,
  // so they do not mix.
  const std::string written = Tree(builder.BuildText(world, kWrittenOut, "a.json", nullptr));
  const std::string repeated = Tree(builder.BuildText(world, kRepeated, "b.json", nullptr));
  EXPECT_EQ(repeated, written);
  // Equal trees could still be equally wrong, so two lines are checked against known values: an
  // inactive card prints "active 0", and "./Card2/Fill" must lead to the fill inside Card2.
  EXPECT_NE(written.find("/Page/Card1 active 0 at 5,0"), std::string::npos) << written;
  EXPECT_NE(written.find("fill Page/Card2/Fill"), std::string::npos) << written;
}

TEST_F(Repeats, BrokenRepeatsAreRefusedNamingTheFileAndTheObject) {
  // Ends inside the quoted object path, so each case can close it at the page itself or go on to
  // "/A".
  const std::string at = "scenes/cards.json: object \"Page";
  // The row ["A"] has only value 0, so a marker for 1 finds nothing. As that marker was to supply
  // the name, the error can only name the page; where the name is known, the path goes down to
  // "/A". The last case shows that a reader's ordinary error inside a repeat also uses the
  // filled-in name.
  const struct {
    const char* children;
    std::string message;
  } cases[] = {
      {R"([{"repeat": {"name": {"$": 1}}, "with": [["A"]]}])",
       at + "\": repeat row 0 has no value for the marker {\"$\":1}"},
      {R"([{"repeat": {"name": "A", "components": [{"type": "Text", "text": {"$": "x"}}]},
            "with": [["a"]]}])",
       at + "/A\": repeat row 0 has no value for the marker {\"$\":\"x\"}"},
      {R"([{"repeat": {"name": {"$": 0}}}])",
       at + "\": a repeat needs \"with\": a list of rows of values"},
      {R"([{"repeat": {"name": {"$": 0}}, "with": ["A"]}])",
       at + "\": each row of a repeat's \"with\" must be a list of values"},
      {R"([{"repeat": "A", "with": [[]]}])", at + "\": \"repeat\" must be an object description"},
      {R"([{"repeat": {"name": {"$": 0}, "children": [{"repeat": {"name": "B"}, "with": [[]]}]},
            "with": [["A"]]}])",
       at + "/A\": a repeat cannot hold another repeat"},
      {R"([{"repeat": {"name": {"$": 0}, "components": [{"type": "Text", "fontSize": "big"}]},
            "with": [["A"]]}])",
       at + "/A\", component Text: \"fontSize\" must be a number"},
  };
  for (const auto& c : cases) {
    // The case supplies only the list of children; the page around it is the same each time, which
    // is why every message starts with the same path.
    EXPECT_EQ(Refusal(std::string(R"({"name": "Page", "children": )") + c.children + "}"),
              c.message)
        << c.children;
  }
}

}  // namespace
}  // namespace game::testing
