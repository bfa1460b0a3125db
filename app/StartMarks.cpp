/*
 * Collects named times in memory and writes them out together at the end, so no file work falls
 * between the timed steps. Marking and writing share one static record, which reads its file name
 * from the environment at first use; without that name, nothing is noted or written.
 */
#include "app/StartMarks.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

namespace castle::start_marks {

namespace {

struct Marks {
  const char* file = std::getenv("CASTLE_START_MARKS");
  std::vector<std::pair<const char*, double>> marks;
};

Marks& TheMarks() {
  static Marks marks;
  return marks;
}

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

}  // namespace

bool Enabled() {
  return TheMarks().file != nullptr;
}

void Mark(const char* name) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  MarkAt(name, std::chrono::duration<double>(now).count());
}

void MarkAt(const char* name, double seconds) {
  Marks& m = TheMarks();
  if (m.file) m.marks.emplace_back(name, seconds);
}

bool Write() {
  const Marks& m = TheMarks();
  if (!m.file) return true;
  // The copy that drew the logo (LogoHelper) counts with the game: it is done and waited for.
  rusage usage{}, copies{};
  getrusage(RUSAGE_SELF, &usage);
  getrusage(RUSAGE_CHILDREN, &copies);
  std::ofstream out(m.file);
  // 17 significant digits let a double be read back exactly.
  out.precision(17);
  for (const auto& [name, seconds] : m.marks)
    out << name << ' ' << seconds << '\n';
  out << "cpu "
      << Seconds(usage.ru_utime) + Seconds(usage.ru_stime) + Seconds(copies.ru_utime) +
             Seconds(copies.ru_stime)
      << '\n';
  // A failed open or an earlier failed write leaves the stream failed, so this one check covers
  // them too.
  return static_cast<bool>(out.flush());
}

}  // namespace castle::start_marks
