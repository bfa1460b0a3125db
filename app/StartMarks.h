#pragma once

namespace castle::start_marks {

// The windowed start-up's steps timed for the start-up benchmark. With CASTLE_START_MARKS set to
// a file, each step notes when it ended on the steady clock (which the benchmark's own process
// shares, so it can count from the moment it started the game), and once the first frame is
// shown the marks and the processor time so far are written there and the game quits.
// Without the variable nothing is noted.
bool Enabled();
// `name` must outlive the run (a literal).
void Mark(const char* name);
// A step that ended at `seconds` of the steady clock.
void MarkAt(const char* name, double seconds);
// Writes "name seconds" lines, the processor time as "cpu"; false when the file cannot be written.
bool Write();

}  // namespace castle::start_marks
