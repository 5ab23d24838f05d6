// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1250, the encoding of the files that hold text: the clauses file (read only) and the hall
// of fame's names. Every text in memory is UTF-8: a file's text is converted once where it is read, and
// back where it is written, so that the files keep their bytes. The other files hold names the editor
// typed, which are ASCII and so the same in both.
#pragma once

#include <string>
#include <string_view>

namespace kesh {

// Windows-1250 to UTF-8, every byte: ASCII stays ASCII, each byte above 127 becomes its character of the
// code page, and the five bytes the code page leaves undefined become the control characters of the same
// number (U+0081, U+0083, U+0088, U+0090, U+0098), as Windows reads them, so that nothing is lost.
std::string to_utf8(std::string_view cp1250);

// UTF-8 to Windows-1250, the reverse of the above, so that a text read with to_utf8 is written back byte
// for byte. A character the code page lacks, and each byte of an invalid sequence, becomes '?'.
std::string from_utf8(std::string_view utf8);

}  // namespace kesh
