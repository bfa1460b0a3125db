/*
 * Stores one learnt cast answer, growing the table to reach its cell; cells passed over stay
 * unknown until asked for.
 */
#include "engine/core/ComponentCasts.h"

namespace engine {

void ComponentCasts::Learn(std::uint32_t wanted, std::uint32_t have, bool found) {
  if (answers_.size() <= wanted) answers_.resize(wanted + 1);
  std::vector<Answer>& row = answers_[wanted];
  if (row.size() <= have) row.resize(have + 1, Answer::kUnknown);
  row[have] = found ? Answer::kYes : Answer::kNo;
}

}  // namespace engine
