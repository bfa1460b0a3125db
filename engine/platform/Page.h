#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/Files.h"

// What a web page's own script asks of the game, and what the game tells it, outside the frames
// (a hidden tab gets no frames). On the desktop none of it is called and the handlers stay idle.
namespace engine::page {

// Whether the game runs as a web page.
#ifdef __EMSCRIPTEN__
inline constexpr bool kInPage = true;
#else
inline constexpr bool kInPage = false;
#endif

// The game's figures as JSON text, which the page's castle_state() returns (its test reads them).
void SetState(std::function<std::string()> state);
// Called with false when the tab is hidden and true when it is shown again.
void SetVisibility(std::function<void(bool visible)> changed);
// Called once the browser's storage holds the data folder as the last write left it, or with
// the reason when it could not take it (a full quota, a private window).
void SetStoreReport(std::function<void(bool stored, const std::string& error)> report);

// The data folder has changed: a page copies it into the browser's storage (IndexedDB), a copy
// at a time; a write counts as kept once the report that follows it says so. Nothing on the
// desktop, where the write itself keeps it.
void DataWritten();

// Whether a copy of the data folder into the browser's storage is under way or due (a tab closed
// meanwhile would lose the last write). Always false on the desktop.
bool Storing();

// Shows the player a notice of the page's own, over the game (a page only).
void ShowNotice(const std::string& text);

// Hands `bytes` to the browser as a download of a file named `name` (a page only).
void Download(const std::string& name, std::string_view bytes);
// Opens the browser's file chooser (a page only). `chosen` runs once the player has picked a
// file, with its bytes (kTooLarge past maxBytes, kFailed when the browser could not read it),
// its name and when it was last changed (seconds since 1970, as the browser tells it); never
// when the choice is cancelled. A later call replaces an unanswered one.
using UploadChosen =
    std::function<void(files::ReadResult read, const std::string& name, double modifiedSeconds)>;
void ChooseUpload(std::size_t maxBytes, UploadChosen chosen);

}  // namespace engine::page
