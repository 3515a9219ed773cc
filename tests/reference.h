// SPDX-License-Identifier: MIT
// The search written out plainly over position texts, rule by rule, as the
// yardstick of the solver's exact output: one generator frame with the table
// of tests and exchanges of each shape, a set of canonical texts, a queue of
// texts, records holding their parent's text, and the path looked up record
// by record. Nothing of it comes from solveur/.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vorel::test {

// The search from a board of the piece set: hands every line of the solver
// log to ligne, but for the two timing lines ("Solution trouvée en",
// "Durée de résolution:"), whose values no two runs share; returns
// SolutionCoups.
std::string RechercheReference(const std::string& depart, bool verbose,
                               const std::function<void(std::string_view)>& ligne);

}  // namespace vorel::test
