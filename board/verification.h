// SPDX-License-Identifier: MIT
// Checks that a text is a board of this piece set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorel {

// What is wrong with the text, in French, or nothing when it is a board:
// 20 characters, each '*' or A..J, exactly two '*', and every letter on
// exactly the cells of its piece's shape, never wrapping across rows.
// The text is read as UTF-8: lengths and places count characters, and a
// byte that is not UTF-8 counts as one character, shown by its code. A
// character that would not show, or would change how a terminal shows the
// rest, is never quoted raw but named by its code point (U+000D); a wrong
// length names such characters and plain spaces, since a reader cannot
// count them.
std::optional<std::string> VerifiePosition(std::string_view texte);

}  // namespace vorel
