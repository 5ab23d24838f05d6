// Reading files within bounds.
#include <string>
#include <vector>

#include "common/files.h"
#include "test_support.h"

namespace kesh {
namespace {

TEST(ReadLines, KeepsWithinItsBounds) {
    test::TempDir dir;
    using lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string text;
        lines read;
        bool too_long;
        bool more;
    } cases[] = {
        {"empty", "", {}, false, false},
        {"line ends", "a\nb\r\n\nc", {"a", "b", "", "c"}, false, false},
        {"a carriage return at the end", "abcd\r", {"abcd"}, false, false},
        {"a lone carriage return stays", "a\rb\n", {"a\rb"}, false, false},
        {"as long as allowed", "abcd\r\nefgh\n", {"abcd", "efgh"}, false, false},
        {"one longer", "abcd\nefghi\nj\n", {"abcd"}, true, false},
        {"one longer with its return", "abcde\r\n", {}, true, false},
        {"the lines needed, the rest unread",
         "1\n2\n3\n4\nxxxxxxxxxxxxxxxxxx\n",
         {"1", "2", "3", "4"},
         false,
         true},
        {"exactly the lines needed", "1\n2\n3\n4\n", {"1", "2", "3", "4"}, false, false},
        {"an empty line beyond them", "1\n2\n3\n4\n\n", {"1", "2", "3", "4"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = read_lines(dir.write("f", c.text), 4, 4);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->lines, c.read);
        EXPECT_EQ(got->too_long, c.too_long);
        EXPECT_EQ(got->more, c.more);
    }
    EXPECT_FALSE(read_lines(dir.path() + "/none", 4, 4));
}

}  // namespace
}  // namespace kesh
