// A statement that leaves a parameter alone when it already holds the value must still store, run after run,
// exactly what each run asked for: every change of kind and value in turn, a caller's text rewritten in place, and
// a text bound from a copy whose source is overwritten before the run.
#include "mobile/db/BindingMemo.h"
#include "runtime/RuntimeFixture.h"

#include <string>
#include <vector>

using BindingMemoTest = RuntimeTest;

TEST_F(BindingMemoTest, EveryRunStoresWhatItBound) {
    enum class How { Null, Integer, Constant, Text, Repeatable, Owned };
    struct Run {
        How how;
        std::int64_t integer = 0;
        std::string text = {};  // written into one reused buffer (a constant binds the literal below instead)
        const char* stored;     // typeof(v) || ':' || v, as SQLite keeps it
    };
    static const char kOne[] = "uno";
    const std::vector<Run> runs = {
        {How::Null, 0, "", "null:"},
        {How::Null, 0, "", "null:"},
        {How::Integer, 5, "", "integer:5"},
        {How::Integer, 5, "", "integer:5"},
        {How::Integer, 6, "", "integer:6"},
        {How::Null, 0, "", "null:"},
        {How::Integer, 6, "", "integer:6"},
        {How::Constant, 0, "", "text:uno"},
        {How::Constant, 0, "", "text:uno"},
        {How::Null, 0, "", "null:"},
        {How::Constant, 0, "", "text:uno"},
        {How::Integer, 6, "", "integer:6"},
        {How::Constant, 0, "", "text:uno"},
        {How::Text, 0, "abc", "text:abc"},
        {How::Constant, 0, "", "text:uno"},
        {How::Text, 0, "abd", "text:abd"},
        {How::Null, 0, "", "null:"},
        {How::Repeatable, 0, "Madrid", "text:Madrid"},
        {How::Repeatable, 0, "Madrid", "text:Madrid"},
        {How::Repeatable, 0, "Madrix", "text:Madrix"},  // the same buffer, one letter changed
        {How::Repeatable, 0, "Madrix", "text:Madrix"},
        {How::Null, 0, "", "null:"},
        {How::Repeatable, 0, "Madrix", "text:Madrix"},
        {How::Integer, 6, "", "integer:6"},
        {How::Repeatable, 0, "Madrix", "text:Madrix"},
        {How::Text, 0, "Madrix", "text:Madrix"},
        {How::Repeatable, 0, "Sevilla", "text:Sevilla"},
        {How::Constant, 0, "", "text:uno"},
        {How::Repeatable, 0, "Sevilla", "text:Sevilla"},
        // Bound from a copy: the caller's buffer is overwritten before the run.
        {How::Owned, 0, "Cádiz", "text:Cádiz"},
        {How::Owned, 0, "Cádiz", "text:Cádiz"},
        {How::Repeatable, 0, "Cádiz", "text:Cádiz"},
        {How::Owned, 0, "Huelva", "text:Huelva"},
        {How::Null, 0, "", "null:"},
        {How::Owned, 0, "Huelva", "text:Huelva"},
        {How::Text, 0, "Jaén", "text:Jaén"},
        {How::Owned, 0, "Jaén", "text:Jaén"},
    };
    // A column that changes at every run is let go and tried again later: long enough to pass both ways.
    std::vector<Run> all = runs;
    for (int i = 0; i < 80; ++i) {
        const std::string t = i % 9 < 5 ? "Bilbao" : "Bilbao " + std::to_string(i);
        all.push_back({How::Repeatable, 0, t, nullptr});
    }

    std::lock_guard lock(db->dblock());
    db->writer().exec("CREATE TEMP TABLE probe (n INTEGER PRIMARY KEY, v)");
    {
        auto s = db->writer().prepare("INSERT INTO probe (n, v) VALUES (?1, ?2)");
        mobile::BindingMemo memo(2);
        std::string buffer;
        buffer.reserve(64);  // rewritten in place: the same storage under every text
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Run& r = all[i];
            memo.integer(s, 1, static_cast<std::int64_t>(i));
            buffer.assign(r.text);
            switch (r.how) {
                case How::Null:
                    memo.null(s, 2);
                    break;
                case How::Integer:
                    memo.integer(s, 2, r.integer);
                    break;
                case How::Constant:
                    memo.constant(s, 2, kOne);
                    break;
                case How::Text:
                    memo.text(s, 2, buffer);
                    break;
                case How::Repeatable:
                    memo.repeatable(s, 2, buffer);
                    break;
                case How::Owned:
                    memo.owned(s, 2, buffer);
                    buffer.assign("overwritten");
                    break;
            }
            s.runRewound();
        }
    }
    auto q = db->writer().prepare("SELECT n, typeof(v) || ':' || coalesce(v, '') FROM probe ORDER BY n");
    std::size_t seen = 0;
    while (q.step()) {
        const auto n = static_cast<std::size_t>(q.int64(0));
        ASSERT_EQ(n, seen++);
        const Run& r = all[n];
        const std::string expected = r.stored ? std::string(r.stored) : "text:" + r.text;
        EXPECT_EQ(q.text(1), expected) << "run " << n;
    }
    EXPECT_EQ(seen, all.size());
}
