/*
 * Times two sides of picture drawing, each in a World of its own with a RenderSystem attached:
 * redrawing a crowded scene whose pictures are ready, and turning SVG files into textures. The
 * first sets up its scene once and times repeated draws of it. The second goes through its content
 * folders again in each iteration, with new picture caches, so that the work is not answered from
 * an earlier pass. Both report a count beside the time, which tells whether two runs did
 * comparable work.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The repository, found from this file so the benchmark runs from any folder.
std::filesystem::path Repository() {
  // Three steps up, from bench/media/MediaBench.cpp to media, bench and then the root; moving this
  // file to another depth changes the number needed.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

std::filesystem::path DemoContent() {
  return Repository() / "tools" / "media_demo" / "content";
}

// A full frame at 1280 x 720 with the software renderer: 120 sprites over the view and 60
// labels, after a first frame has rasterised pictures and glyphs.
void DrawFrame(benchmark::State& state) {
  engine::World world;
  world.SetContent(engine::ContentSource::Folder(DemoContent()));
  world.CreateObject("Main Camera").AddComponent<engine::Camera>();
  const char* pictures[] = {"pictures/body.svg", "pictures/head.svg", "pictures/arm.svg",
                            "pictures/leg.svg", "pictures/skill.svg"};
  for (int i = 0; i < 120; ++i) {
    engine::GameObject& o = world.CreateObject("Sprite" + std::to_string(i));
    o.transform().SetPosition(
        {world.random().Range(-8.0f, 8.0f), world.random().Range(-4.5f, 4.5f)});
    o.transform().SetLocalRotation(world.random().Range(-30.0f, 30.0f));
    auto& s = o.AddComponent<engine::SpriteRenderer>(pictures[i % 5]);
    // Five pictures against seven orders: the pairing repeats only after 35 sprites, so each order
    // holds a mix of pictures.
    s.sortingOrder = i % 7;
  }
  engine::GameObject& ui = world.CreateObject("Canvas");
  ui.AddComponent<engine::Canvas>();
  for (int i = 0; i < 60; ++i) {
    engine::GameObject& o = world.CreateObject("Label" + std::to_string(i), &ui);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    // Six columns by ten rows, the row from integer division: label 59 is in column 5, row 9, at
    // (1160, 670). The steps of 210 and 70 leave 10 between labels of 200 x 60.
    rt.anchoredPosition = {110.0f + 210.0f * (i % 6), 40.0f + 70.0f * (i / 6)};
    rt.sizeDelta = {200, 60};
    // Each label has its own text, from "Gold 1000" to "Gold 3183", all of the same length.
    auto& text = o.AddComponent<engine::Text>("Gold " + std::to_string(1000 + i * 37));
    text.fontSize = 26;
    text.alignment = engine::Alignment::kMiddleCenter;
  }
  engine::RenderSystem& render = engine::AddRenderSystem(world, {});
  render.Draw();
  for (auto _ : state)
    render.Draw();
  state.counters["sprites"] = static_cast<double>(render.DrawnSprites());
}
BENCHMARK(DrawFrame)->Unit(benchmark::kMillisecond);

// Every SVG of the game's content and of the demo, rasterised at its own size as start-up does.
void RasteriseContentPictures(benchmark::State& state) {
  std::vector<std::pair<engine::ContentSource, std::vector<std::string>>> sources;
  for (const auto& root : {Repository() / "content", DemoContent()}) {
    engine::ContentSource source = engine::ContentSource::Folder(root);
    std::vector<std::string> files = source.List("", ".svg");
    if (!files.empty()) sources.emplace_back(std::move(source), std::move(files));
  }
  engine::World world;
  engine::RenderSystem& render = engine::AddRenderSystem(world, {});
  std::size_t count = 0;
  for (auto _ : state) {
    // Starts again each iteration, so the counter gives the pictures of one pass and not a total
    // that grows with the iterations.
    count = 0;
    for (const auto& [source, files] : sources) {
      world.SetContent(source);
      // Lives for one source in one pass; its making and destruction are inside the timed loop.
      engine::PictureCache cache(world, render.renderer());
      for (const std::string& file : files) {
        const auto size = cache.NaturalSize(file);
        // A picture without a natural size is neither rasterised nor counted.
        if (!size) continue;
        benchmark::DoNotOptimize(
            cache.Texture(file, static_cast<int>(size->x), static_cast<int>(size->y)));
        ++count;
      }
    }
  }
  state.counters["pictures"] = static_cast<double>(count);
}
BENCHMARK(RasteriseContentPictures)->Unit(benchmark::kMillisecond);

}  // namespace
