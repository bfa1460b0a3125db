/*
 * Throws from the handlers of a button, a toggle and a slider and checks that the exception goes
 * no further than the control. The caller notices nothing, and the world's log gains one line with
 * the event, the control, the object's path and the exception's text.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/InterfaceFixture.h"

namespace {

class ControlExceptionTest : public ui_test::InterfaceFixture, public ::testing::Test {};

TEST_F(ControlExceptionTest, AHandlerThatThrowsIsLoggedAndTheGameGoesOn) {
  // Keeps the expected errors out of the test output; the log still records them for Count.
  world_.log().SetEchoToStderr(false);
  engine::GameObject& start = Box("Start", 640, 360, 200, 100);
  start.AddComponent<engine::Image>();
  start.AddComponent<engine::Button>().AddListener([] { throw std::runtime_error("no save"); });
  engine::GameObject& music = Box("Music", 100, 100, 50, 50);
  auto& toggle = music.AddComponent<engine::Toggle>();
  toggle.onValueChanged.AddListener([](bool) { throw std::runtime_error("no mixer"); });
  engine::GameObject& volume = Box("Volume", 100, 300, 200, 20);
  auto& slider = volume.AddComponent<engine::Slider>();
  slider.onValueChanged.AddListener([](float) { throw std::runtime_error("no channel"); });

  // The button's handler runs within the frame that Tap steps, the other two directly inside
  // SetIsOn and SetValue, so both routes are covered.
  EXPECT_NO_THROW({
    Tap(640, 360);
    toggle.SetIsOn(!toggle.isOn());
    slider.SetValue(0.5f);
    world_.Frame(1.0 / 60.0);
  });
  for (const char* line : {"exception in onClick of Button on Canvas/Start: no save",
                           "exception in onValueChanged of Toggle on Canvas/Music: no mixer",
                           "exception in onValueChanged of Slider on Canvas/Volume: no channel"})
    EXPECT_EQ(world_.log().Count(line), 1u) << line;
}

}  // namespace
