/*
 * Turns the command line into one run and its exit status: a parse error, then help, then version
 * end it early, and otherwise the headless or windowed runner takes over.
 */
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/StartMarks.h"

int main(int argc, char** argv) {
  castle::start_marks::Mark("main");
  const std::vector<std::string> args(argv + 1, argv + argc);
  const castle::OptionsResult parsed = castle::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << castle::kProgramName << ": " << parsed.error << "\n\n" << castle::UsageText();
    return castle::kExitUsage;
  }
  const castle::Options& options = parsed.options;
  if (options.help) {
    std::cout << castle::UsageText();
    return castle::kExitOk;
  }
  if (options.version) {
    std::cout << castle::kProgramName << " " << CASTLE_VERSION << "\n";
    return castle::kExitOk;
  }
  if (options.headless) {
    // No window and no sound device: the offscreen and dummy drivers of SDL.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The last argument, 0, keeps a driver the environment already names, here and above. Both are
    // set before the run, as SDL reads them when it starts.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return castle::RunHeadless(options, std::cout, std::cerr);
  }
  return castle::RunWindowed(options, std::cerr);
}
