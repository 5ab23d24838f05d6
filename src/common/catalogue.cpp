// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/catalogue.h"

#include <algorithm>
#include <cctype>

#include "common/files.h"
#include "common/language.h"
#include "common/utf8.h"

namespace kesh {

namespace {

// The grammar gettext's plural rules use, C's operators on unsigned long: ?: || && == != < > <= >= + - *
// / % ! ( ) n and decimal numbers.
class plural_parser {
  public:
    // The nodes go straight into the caller's vector, and the text is only viewed, so both must
    // outlive the parser.
    plural_parser(std::string_view text, std::vector<plural_rule::node>& nodes)
        : text_(text), nodes_(nodes) {}

    // Recursive descent, one method per kind of expression, returning the index of the root node
    // or -1. Operands are added before their operator: "n != 1" becomes node 0 for n, node 1 for
    // the number and node 2 for the comparison, which is the root. A child's index is thus lower
    // than its parent's, and evaluation must end.
    int parse(std::string* why) {
        const int root = conditional(0);
        skip();
        // A valid start is not enough: "n 1" parses as n and is refused for the text left over.
        if (root < 0 || at_ != text_.size()) {
            if (why && error_.empty()) error_ = TE("unexpected text");
            if (why) *why = error_;
            return -1;
        }
        return root;
    }

  private:
    // Bounds on the nesting and the size, so that the parse and every evaluation stay shallow.
    static constexpr int kDepthMax = 32;
    // A chain such as n+n+n deepens the tree by one level per operator without raising the depth
    // counted in the parser, so there it is this bound that limits the recursion of evaluate.
    static constexpr std::size_t kNodesMax = 256;

    void skip() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n'))
            ++at_;
    }
    // Consumes the operator only when it is next. On failure at most blanks have been passed, so
    // the caller can try another operator from the same place.
    bool take(std::string_view op) {
        skip();
        if (text_.substr(at_, op.size()) != op) return false;
        // "<" is not the start of "<=", "!" not that of "!=".
        if (op.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
            (op == "<" || op == ">" || op == "!" || op == "="))
            return false;
        at_ += op.size();
        return true;
    }
    // Returns the new node's index, or -1. A failed first operand is passed on here; callers check
    // the second and third themselves. The leaves 'n' and '#' have no operands, so their -1 is no
    // failure.
    int add(char op, char op2, std::uint64_t value, int a, int b = -1, int c = -1) {
        if (a < 0 && op != 'n' && op != '#') return -1;
        if (nodes_.size() >= kNodesMax) {
            error_ = TE("too long");
            return -1;
        }
        nodes_.push_back({op, op2, value, a, b, c});
        return static_cast<int>(nodes_.size() - 1);
    }
    // Asked by conditional and unary, through which nesting passes. binary hands its depth on
    // unchanged, as its own recursion ends after the last level.
    bool deep(int depth) {
        if (depth <= kDepthMax) return false;
        error_ = TE("nested too deeply");
        return true;
    }

    int conditional(int depth) {
        if (deep(depth)) return -1;
        const int test = binary(0, depth);
        if (test < 0 || !take("?")) return test;
        const int yes = conditional(depth + 1);
        if (yes < 0 || !take(":")) return -1;
        // Parsing a whole conditional here makes the operator group to the right: in "n==1 ? 0 :
        // n==2 ? 1 : 2" the second test belongs to the first one's last branch.
        const int no = conditional(depth + 1);
        if (no < 0) return -1;
        return add('?', 0, 0, test, yes, no);
    }

    // The binary operators by precedence, loosest first; each level is left-associative.
    int binary(int level, int depth) {
        // Rows with fewer than four operators are filled up with empty views, which the loop below
        // passes over.
        static constexpr std::string_view kLevels[][4] = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"},
        };
        if (level == static_cast<int>(std::size(kLevels))) return unary(depth);
        int left = binary(level + 1, depth);
        for (;;) {
            if (left < 0) return -1;
            std::string_view found;
            for (std::string_view op : kLevels[level]) {
                if (!op.empty() && take(op)) {
                    found = op;
                    break;
                }
            }
            if (found.empty()) return left;
            // The right side is read one level tighter, so a further operator of this level is
            // left to the loop: "10 - 3 - 2" becomes (10 - 3) - 2, which is 5.
            const int right = binary(level + 1, depth);
            if (right < 0) return -1;
            // The first character tells the operators apart, except "<" from "<=" and ">" from
            // ">=", for which evaluate looks at the second.
            left = add(found[0], found.size() > 1 ? found[1] : 0, 0, left, right);
        }
    }

    int unary(int depth) {
        if (deep(depth)) return -1;
        if (take("!")) {
            const int operand = unary(depth + 1);
            // Stored as 'N' because '!' as a node's operator already means "!=".
            return operand < 0 ? -1 : add('N', 0, 0, operand);
        }
        if (take("(")) {
            // Parentheses add no node, they only decide the grouping, but they do count towards
            // the depth.
            const int inner = conditional(depth + 1);
            if (inner < 0 || !take(")")) return -1;
            return inner;
        }
        skip();
        if (at_ < text_.size() && text_[at_] == 'n') {
            ++at_;
            return add('n', 0, 0, -1);
        }
        if (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            std::uint64_t v = 0;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
                const auto digit = static_cast<std::uint64_t>(text_[at_++] - '0');
                // Tests before multiplying, so v never wraps. The largest value,
                // 18446744073709551615, still passes: at its last digit both sides are
                // 1844674407370955161. With a final 6 the right side is one less and the number is
                // refused.
                if (v > (UINT64_MAX - digit) / 10) {
                    error_ = TE("a number too large");
                    return -1;
                }
                v = v * 10 + digit;
            }
            return add('#', 0, v, -1);
        }
        // No message of its own: parse reports "unexpected text" for it.
        return -1;
    }

    std::string_view text_;
    // Only moves forward; the parser never goes back over text it has consumed.
    std::size_t at_ = 0;
    std::vector<plural_rule::node>& nodes_;
    std::string error_;
};

// Builds the value by shifts, so the result does not depend on the machine's byte order: unswapped
// reads the lowest byte first, swapped the highest. The caller must have checked that four bytes
// exist at this place. The cast to unsigned char keeps bytes from 0x80 up from spreading their
// sign into the upper bits.
std::uint32_t word(std::string_view bytes, std::size_t at, bool swapped) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const auto b =
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + (swapped ? 3 - k : k)]));
        v |= b << (8 * k);
    }
    return v;
}

// A field of the catalogue's header ("Plural-Forms: ..."), its value up to the line's end.
std::string_view header_field(std::string_view header, std::string_view name) {
    // The name must match in case and be followed directly by the colon. The value keeps its
    // leading blank, a last line without a newline counts too, and a missing field gives an empty
    // view. The result points into the header.
    for (std::size_t at = 0; at < header.size();) {
        const std::size_t end = std::min(header.find('\n', at), header.size());
        const std::string_view line = header.substr(at, end - at);
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':')
            return line.substr(name.size() + 1);
        at = end + 1;
    }
    return {};
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The cast above is needed because tolower is undefined for negative characters, which bytes
    // of UTF-8 can be.
    return out;
}

}  // namespace

// The parser fills the rule's own nodes, so a failed parse discards them together with the rule
// and returns null.
std::unique_ptr<plural_rule> plural_rule::parse(std::string_view expression, std::string* why) {
    auto rule = std::unique_ptr<plural_rule>(new plural_rule());
    plural_parser parser(expression, rule->nodes_);
    rule->root_ = parser.parse(why);
    if (rule->root_ < 0) return nullptr;
    return rule;
}

std::uint64_t plural_rule::evaluate(std::uint64_t n) const {
    return root_ < 0 ? 0 : evaluate(root_, n);
}

// Walks the tree from the given node. For "n != 1" it gives 0 when n is 1, and 1 for any other
// number. Arithmetic is unsigned and wraps: "n - 1" at 0 gives the largest value, which
// find_plural then treats as naming no form.
std::uint64_t plural_rule::evaluate(int at, std::uint64_t n) const {
    const node& e = nodes_[static_cast<std::size_t>(at)];
    switch (e.op) {
        case 'n':
            return n;
        case '#':
            return e.value;
        case 'N':
            return evaluate(e.a, n) == 0;
        case '?':
            return evaluate(e.a, n) != 0 ? evaluate(e.b, n) : evaluate(e.c, n);
        default:
            break;
    }
    const std::uint64_t x = evaluate(e.a, n);
    // The logical operators evaluate their right side only when it decides.
    if (e.op == '|') return x != 0 || evaluate(e.b, n) != 0;
    if (e.op == '&') return x != 0 && evaluate(e.b, n) != 0;
    const std::uint64_t y = evaluate(e.b, n);
    switch (e.op) {
        case '=':
            return x == y;
        case '!':
            return x != y;
        case '<':
            return e.op2 == '=' ? x <= y : x < y;
        case '>':
            return e.op2 == '=' ? x >= y : x > y;
        case '+':
            return x + y;
        case '-':
            return x - y;
        case '*':
            return x * y;
        case '/':
            // A rule may well divide by zero, as "n / 0" parses, and in C++ that division is
            // undefined; here it yields 0, as does the remainder.
            return y == 0 ? 0 : x / y;
        case '%':
            return y == 0 ? 0 : x % y;
        default:
            return 0;
    }
}

// Works in two passes, because the number of forms a plural text needs stands in the header, which
// is itself one of the texts. The first pass checks each string and finds the header; the second
// splits the translations and fills texts_. A refusal at any point gives null and a reason, never
// a partly filled catalogue.
std::unique_ptr<const catalogue> catalogue::parse(std::string bytes, std::string* why) {
    auto refuse = [&](std::string what) -> std::unique_ptr<const catalogue> {
        if (why) *why = std::move(what);
        return nullptr;
    };
    auto c = std::unique_ptr<catalogue>(new catalogue());
    c->bytes_ = std::move(bytes);
    // Viewed only after the move: the stored texts are pointers into bytes_, which must stay
    // unchanged as long as the catalogue lives.
    const std::string_view b = c->bytes_;
    if (b.size() > kCatalogueBytesMax)
        return refuse(fill(TE("larger than %1$s bytes"), {std::to_string(kCatalogueBytesMax)}));
    // Makes the fixed words read below, up to byte 19, certain to exist.
    if (b.size() < 28) return refuse(TE("too short for a catalogue"));
    bool swapped = false;
    // The magic number also tells the byte order: whichever reading matches is used for every
    // later word.
    if (word(b, 0, false) != 0x950412deu) {
        swapped = true;
        if (word(b, 0, true) != 0x950412deu)
            return refuse(TE("not a compiled catalogue (no .mo magic number)"));
    }
    const std::uint32_t revision = word(b, 4, swapped);
    // The major revision is the upper half of the word: 0 and 1 are accepted, with any minor
    // revision.
    if ((revision >> 16) > 1) return refuse(TE("an unknown revision of the catalogue format"));
    const std::uint32_t count = word(b, 8, swapped);
    const std::uint64_t originals = word(b, 12, swapped);
    const std::uint64_t translations = word(b, 16, swapped);
    if (count > kCatalogueTextsMax) return refuse(TE("holds too many texts"));
    // Each table entry is two words, a length and an offset. The sums are made in 64 bits, where
    // they cannot wrap past the check, and string_at relies on this check when it reads an entry.
    const std::uint64_t table = std::uint64_t{count} * 8;
    if (originals + table > b.size() || translations + table > b.size())
        return refuse(TE("its tables of texts reach past its end"));

    // One string of a table: within the file, ended by a NUL, within the bound of a text.
    auto string_at = [&](std::uint64_t table_at, std::uint32_t i, std::string_view& out) -> bool {
        const std::uint64_t length = word(b, static_cast<std::size_t>(table_at + 8ull * i), swapped);
        const std::uint64_t offset = word(b, static_cast<std::size_t>(table_at + 8ull * i + 4), swapped);
        // The length leaves out the closing NUL, hence ">=". In a file of 100 bytes, offset 90
        // with length 9 has its NUL at byte 99 and passes; length 10 does not.
        if (offset + length >= b.size() || b[static_cast<std::size_t>(offset + length)] != '\0') return false;
        out = b.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
        return true;
    };
    struct entry {
        std::string_view source, translation;
        bool plural;
    };
    std::vector<entry> entries;
    entries.reserve(count);
    std::string_view header;
    bool has_header = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Which text is wrong, in the sentence that says how.
        const std::string number = std::to_string(i + 1);
        const auto at = [&](const char* pattern) { return fill(pattern, {number}); };
        entry e{};
        if (!string_at(originals, i, e.source) || !string_at(translations, i, e.translation))
            return refuse(at(TE("text %1$s: its offset or length reaches past the end")));
        // A source holds its singular, and after a NUL its plural.
        const std::size_t nul = e.source.find('\0');
        e.plural = nul != std::string_view::npos;
        if (e.plural && e.source.find('\0', nul + 1) != std::string_view::npos)
            return refuse(at(TE("text %1$s: its source holds more than two forms")));
        // Bounds the strings as a whole, all forms together; the loop below then bounds each form
        // by itself.
        if (e.source.size() > kCatalogueTextMax || e.translation.size() > kCatalogueTextMax * kPluralFormsMax)
            return refuse(at(TE("text %1$s: longer than a screen can show")));
        std::string_view rest = e.source;
        for (std::string_view* s : {&rest, &e.translation}) {
            std::string_view left = *s;
            for (;;) {
                const std::size_t end = std::min(left.find('\0'), left.size());
                if (!valid_utf8(left.substr(0, end))) return refuse(at(TE("text %1$s: not valid UTF-8")));
                if (end > kCatalogueTextMax)
                    return refuse(at(TE("text %1$s: longer than a screen can show")));
                // The last form is the one with no NUL after it, so a string that ends in a
                // separator still has an empty form at its end.
                if (end == left.size()) break;
                left.remove_prefix(end + 1);
            }
        }
        // From here on the singular alone is the key, which is what both lookups search by. A
        // plain text and a plural one with the same singular therefore clash, and the second pass
        // refuses them.
        if (nul != std::string_view::npos) e.source = e.source.substr(0, nul);
        if (e.source.empty() && !e.plural) {
            header = e.translation;
            has_header = true;
        }
        entries.push_back(e);
    }
    if (!has_header) return refuse(TE("no header (the translation of the empty text)"));

    // Texts are drawn as UTF-8, and only UTF-8 is taken: the game converts nothing.
    const std::string type = lower(header_field(header, "Content-Type"));
    const std::size_t charset = type.find("charset=");
    if (charset == std::string::npos) return refuse(TE("its header names no character set"));
    // Skips the 8 characters of "charset=" and stops at the next separator: "text/plain;
    // charset=utf-8" gives "utf-8". ASCII is accepted below because it is a subset of UTF-8.
    std::string set = type.substr(charset + 8);
    set = set.substr(0, set.find_first_of("; \t"));
    if (set != "utf-8" && set != "utf8" && set != "ascii" && set != "us-ascii")
        return refuse(TE("its character set is not UTF-8"));

    // Without a rule, gettext's own: the singular for 1, the plural otherwise.
    std::string_view forms = header_field(header, "Plural-Forms");
    std::string plural = "n != 1";
    if (!forms.empty()) {
        const std::size_t np = forms.find("nplurals=");
        // Searching from behind "nplurals=" means the count must come before the rule.
        // "nplurals=2; plural=n != 1;" gives 2 and "n != 1".
        const std::size_t pl = forms.find("plural=", np == std::string_view::npos ? 0 : np + 9);
        if (np == std::string_view::npos || pl == std::string_view::npos)
            return refuse(TE("its Plural-Forms lacks nplurals or plural"));
        std::uint32_t n = 0;
        std::size_t k = np + 9;
        while (k < forms.size() && forms[k] == ' ')
            ++k;
        const std::size_t digits = k;
        // Stops at the first digit that takes n past the bound, so a long run of digits cannot
        // overflow and is still refused below.
        while (k < forms.size() && forms[k] >= '0' && forms[k] <= '9' && n <= kPluralFormsMax)
            n = n * 10 + static_cast<std::uint32_t>(forms[k++] - '0');
        if (k == digits || n < 1 || n > kPluralFormsMax)
            return refuse(fill(TE("its number of plural forms is not within 1 to %1$s"),
                               {std::to_string(kPluralFormsMax)}));
        c->nplurals_ = n;
        std::string_view expression = forms.substr(pl + 7);
        expression = expression.substr(0, expression.find(';'));
        plural = std::string(expression);
    }
    std::string rule_why;
    // Read even when the header gives no rule, so plural_ is set in every catalogue that is
    // returned and find_plural need not test it.
    c->plural_ = plural_rule::parse(plural, &rule_why);
    if (!c->plural_) return refuse(fill(TE("its plural rule cannot be read: %1$s"), {rule_why}));

    for (const entry& e : entries) {
        std::vector<const char*> texts;
        std::string_view left = e.translation;
        for (;;) {
            // Usable as a C string: each form ends at a separating NUL or at the closing one that
            // string_at insisted on.
            texts.push_back(left.data());
            const std::size_t end = left.find('\0');
            if (end == std::string_view::npos) break;
            left.remove_prefix(end + 1);
        }
        // The first form is always pushed, so no list is empty and both lookups may take the first
        // element unchecked.
        if (e.plural ? texts.size() != c->nplurals_ : texts.size() != 1)
            return refuse(fill(TE("the text \"%1$s\" has %2$s forms, not %3$s"),
                               {excerpt(e.source), std::to_string(texts.size()),
                                std::to_string(e.plural ? c->nplurals_ : 1)}));
        if (!c->texts_.emplace(e.source, std::move(texts)).second)
            return refuse(fill(TE("the text \"%1$s\" is in it twice"), {excerpt(e.source)}));
    }
    return c;
}

// Null when the text is not in the catalogue, which leaves the fallback to the caller. A text with
// plurals gives its first form. The pointer is good only while the catalogue lives.
const char* catalogue::find(std::string_view source) const {
    const auto found = texts_.find(source);
    return found == texts_.end() ? nullptr : found->second.front();
}

const char* catalogue::find_plural(std::string_view source, std::uint64_t n) const {
    const auto found = texts_.find(source);
    if (found == texts_.end()) return nullptr;
    // With "n != 1", 1 picks form 0 and 5 picks form 1.
    std::uint64_t form = plural_->evaluate(n);
    // As gettext does, a rule that names no form of the catalogue takes the first.
    if (form >= found->second.size()) form = 0;
    return found->second[static_cast<std::size_t>(form)];
}

// The size bound is handed to read_file as well, and a failure in either step gives null, with why
// passed on to both.
std::unique_ptr<const catalogue> read_catalogue(const std::string& path, std::string* why) {
    auto bytes = read_file(path, why, kCatalogueBytesMax);
    if (!bytes) return nullptr;
    return catalogue::parse(std::move(*bytes), why);
}

}  // namespace kesh
