// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the texts shown. Czech is the game's own language: its texts are written in the sources
// and need no catalogue. Another language comes from a GNU gettext catalogue (domain "kesh", read and
// checked by the game itself: common/catalogue.h). Every text is UTF-8 in every language (the sources',
// the catalogue's, names and numbers), so a translation shows every letter the fonts have. Files never
// hold a text that depends on the language, so they stay the same in every language; the clauses file and
// the hall of fame's names are Windows-1250, converted where they are read and written (common/cp1250.h).
//
//     TR("Nová hra")                       the text now, in the language in use
//     TX("Havíři") ... tr(table[i])        a text in a constant table, looked up where it is shown
//     TRN(n, "tah", "tahy", "tahů")        by the number, as by_count chooses (Czech) or the catalogue's
//                                          plural forms (a catalogue has the one and the few forms as the
//                                          singular and plural source)
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/numbers.h"

namespace kesh {

inline constexpr const char* kTextDomain = "kesh";

// A text of a constant table: its Czech source, which is also the catalogue's key.
struct Text {
    const char* utf8;
};

// Whether a catalogue is in use; false for Czech.
bool translated();
// Changes whenever the language is set again, so that texts kept in the language in use (the manual's
// paragraphs) are looked up again.
int language_generation();

const char* translate(const char* utf8);
inline const char* tr(const Text& t) {
    return translate(t.utf8);
}
const char* translate_n(Quantity n, const Text& one, const Text& few, const Text& many);
// A message of the standard error stream: written in English in the sources, translated when a catalogue
// is in use and has it.
const char* translate_message(const char* english);
// The text under a context (the catalogue's msgctxt), from its UTF-8 source; the source itself when the
// catalogue lacks it or none is in use.
const char* translate_context(const char* context, const char* utf8);

// Whether a --lang value is a language name ("en", "pt_BR", "sr@latin", "de_DE.UTF-8", a list joined by
// ':'), since it becomes part of the catalogue's path.
bool valid_language_code(std::string_view code);

// Which language the program starts in, and where its catalogues are, is the start-up's choice
// (shell/language_choice.h); how a text is shown is the drawing's (shown_utf8 in shell/draw.h).

// Uses the catalogue of `language` (a code or a colon-separated list, as LANGUAGE takes it: the first in
// it that is Czech or has a catalogue) from the folder `catalogues` (LANG/LC_MESSAGES/kesh.mo below it);
// Czech when the language is empty, Czech, or has no catalogue there. Nothing is reported for a language
// without a catalogue (it is simply Czech), nor for an element of the list that is no language name (it
// is passed over); a catalogue that fails its checks is refused with one line on the standard error
// stream, and the game speaks Czech. Returns whether a catalogue is in use. May be called again at any
// time (tests draw a screen in each language).
bool use_language(const std::string& language, const std::string& catalogues);

// A pattern with its values put in: "%s" takes the next value, "%N$s" the Nth (from 1), so that a
// translation may order them otherwise; "%%" is a percent sign. A value missing is left out.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace kesh

#define TR(s) ::kesh::translate(s)
#define TX(s) (::kesh::Text{s})
#define TE(s) ::kesh::translate_message(s)
#define TRN(n, one, few, many) ::kesh::translate_n(n, TX(one), TX(few), TX(many))
