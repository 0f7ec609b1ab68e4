// The generator checks its input and fails with file:line messages: duplicate ids, unknown types,
// column clashes, finder statements that do not prepare, broken relationships. A good model
// generates, and a second run rewrites nothing.
#include "support/BuiltProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
namespace FILE_LOCAL {

const char* kPackage = R"(package GEN
  prefix SUP_GEN
  database GEN1_0
  versionedPrefix GEN:1.0
  tablePrefix gen_1_0_
  deviceTablePrefix co_gen_1_0_
  name GENDB
)";

const char* kGood = R"(entity A changeable
  classId 1
  group G
  attribute KEY  10 string length=10
  attribute NAME 11 string? length=20
  surrogateKey 12
  operationTexts 90 91 92 93
  finder findByKey one (KEY string)
    where x."a" = ?
  operation CREATE_A create
)";

// What one run leaves behind: the exit code, then the text of stderr and of stdout.
struct GeneratorRun {
    int status;
    std::string errors;
    std::string output;
};

// Writes both inputs into the directory, runs the built generator through the shell and collects
// its result. A second call with the same directory keeps the earlier out folder, which the
// rewrite test needs.
GeneratorRun generate(const testsupport::TempDir& dir, const std::string& model, const std::string& package = kPackage) {
    // Each stream is a temporary, destroyed at the end of its statement, so the file is flushed
    // and closed before the generator starts.
    std::ofstream(dir / "package.mbo") << package;
    std::ofstream(dir / "a.mbo") << model;
    // The redirections truncate their files, so a repeated run in one directory reports its own
    // messages only.
    const std::string cmd = testsupport::builtProgram(MBOGEN_EXECUTABLE) + " --package " + (dir / "package.mbo").string() +
                            " --out " + (dir / "out").string() + " --root " + dir.path().string() + " " +
                            (dir / "a.mbo").string() + " > " + (dir / "stdout.txt").string() + " 2> " +
                            (dir / "stderr.txt").string();
    int status = std::system(cmd.c_str());
    // A file that cannot be opened reads as an empty string.
    auto read = [&](const char* f) {
        std::ifstream in(dir / f);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // The value from system is a wait status; WEXITSTATUS takes the exit code out of it, so that
    // the tests can compare with 0 and 1.
    return {WEXITSTATUS(status), read("stderr.txt"), read("stdout.txt")};
}

TEST(GeneratorTest, BadModelsFailWithFileAndLine) {
    struct Case {
        const char* what;
        std::string model;
        // A part of the message that stderr must contain, so a case may leave out the position, as
        // the column clash does.
        const char* expected;
    } cases[] = {
        {"duplicate attribute id",
         std::string(kGood) + "entity B local\n  classId 2\n  group G\n  attribute X 11 string\n  surrogateKey 20\n",
         "a.mbo:14: error: attribute id 11 of B.X is already used by NAME (a.mbo:5)"},
        {"unknown type", "entity B local\n  classId 2\n  group G\n  attribute X 11 strng\n  surrogateKey 20\n",
         "a.mbo:4: error: unknown type 'strng'"},
        {"column clash",
         "entity B local\n  classId 2\n  group G\n  attribute X 11 string\n  attribute Y 13 string column=a\n  surrogateKey 20\n",
         "is already the column of"},
        {"finder that does not prepare", std::string(kGood) + "  finder findBroken\n    where x.\"zz\" = 1\n",
         "a.mbo:11: error: finder findBroken of A does not prepare: no such column: x.zz"},
        {"placeholders that do not match",
         std::string(kGood) + "  finder findTwo (NAME string?)\n    where x.\"b\" = ? AND x.\"a\" = ?\n",
         "a.mbo:11: error: finder findTwo declares 1 parameters but its statement has 2 placeholders"},
        {"bound values that do not match the placeholders",
         std::string(kGood) +
             "  finder findDay (NAME string?, OTHER string?)\n    where x.\"b\" = ? AND x.\"a\" = ?\n    binds NAME\n",
         "a.mbo:11: error: finder findDay declares 1 parameters but its statement has 2 placeholders"},
        {"a bound value that is no parameter",
         std::string(kGood) + "  finder findDay (NAME string?)\n    where x.\"b\" = ?\n    binds DAY\n",
         "a.mbo:11: error: finder findDay binds 'DAY', which is none of its parameters"},
        {"refusals that do not match the operations", std::string(kGood) + "  refuses delete\n",
         "a.mbo:1: error: 'refuses' does not match the operations: they imply refuses delete update"},
        {"an update over a header without a default update", std::string(kGood) + "  updatesOverHeader update\n",
         "a.mbo:1: error: 'updatesOverHeader' needs a default update operation"},
        {"an update over a header that is not an update",
         std::string(kGood) + "  operation UPDATE_A update\n  updatesOverHeader CREATE_A\n",
         "a.mbo:1: error: 'updatesOverHeader' names 'update' or the default update operation, not 'CREATE_A'"},
        {"duplicate class id", std::string(kGood) + "entity B local\n  classId 1\n  group G\n  surrogateKey 20\n",
         "a.mbo:11: error: class id 1 is already the id of A"},
        {"a child without its parent's list",
         "entity B changeable\n  classId 2\n  group G\n  surrogateKey 20\n  operationTexts 94 95 96 97\n"
         "  parent A1 21 A list=Bs fk=22 valid=23\n" +
             std::string(kGood),
         "a.mbo:6: error: A has no child list Bs of B with inverse=A1"},
        {"visibility over an entity without pending changes",
         std::string(kGood) + "  finder findOdd\n    tail WHERE x.\"a\" IN (SELECT y.\"a\" FROM \"gen_1_0_b\" y WHERE {V y=B})\n"
                              "entity B local\n  classId 2\n  group G\n  attribute X 30 string\n  surrogateKey 31\n",
         "a.mbo:11: error: {V} needs an entity with pending changes: B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so no output of an earlier case can be found in it.
        testsupport::TempDir dir;
        GeneratorRun r = generate(dir, c.model);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.errors.find(c.expected), std::string::npos) << r.errors;
        // A refused model must leave no generated header behind.
        EXPECT_FALSE(std::filesystem::exists(dir / "out" / "SUP_GENA.h"));
    }
}

TEST(GeneratorTest, BadDatabaseOperationsFailWithFileAndLine) {
    struct Case {
        const char* what;
        const char* lines;
        const char* expected;
    } cases[] = {
        {"unknown return type", "  operation synchronize nothing\n", "package.mbo:8: error: unknown return type 'nothing'"},
        {"unknown parameter type", "  operation synchronize void (p0 text)\n",
         "package.mbo:8: error: unknown parameter type 'text'"},
        {"the same form twice", "  operation synchronize void (p0 string)\n  operation synchronize void (p1 string)\n",
         "package.mbo:9: error: operation synchronize with 1 parameters is declared twice"},
        {"no return type", "  operation synchronize\n",
         "package.mbo:8: error: write 'operation NAME RETURNS (PARAMETER TYPE, ...)'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        GeneratorRun r = generate(dir, kGood, std::string(kPackage) + c.lines);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.errors.find(c.expected), std::string::npos) << r.errors;
    }
    // Both forms of a name, told apart by their parameters, generate.
    testsupport::TempDir dir;
    // One parameter against none makes two distinct forms, so this is accepted.
    EXPECT_EQ(
        generate(dir, kGood, std::string(kPackage) + "  operation synchronize void (p0 string)\n  operation synchronize void\n")
            .status,
        0);
}

// Both runs share one directory, so the second meets the files of the first.
TEST(GeneratorTest, AGoodModelGeneratesOnceAndThenRewritesNothing) {
    testsupport::TempDir dir;
    GeneratorRun first = generate(dir, kGood);
    ASSERT_EQ(first.status, 0) << first.errors;
    std::ifstream in(dir / "out" / "SUP_GENA.h");
    std::string line;
    std::getline(in, line);
    // The banner is assembled here so that this test file is not itself taken for generated output.
    const std::string banner = std::string("// generated from a.mbo, ") + "do not " + "edit";
    // Compared whole, so the banner must name the source as plain a.mbo, without the temporary
    // directory in front.
    EXPECT_EQ(line, banner);
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "SUP_GENPackage.cpp"));
    // Taken before the second run, to be compared with the time after it.
    const auto stamp = std::filesystem::last_write_time(dir / "out" / "SUP_GENA.cpp");
    // This writes the input files again with the same text, so their times may be newer; the
    // output must stay untouched all the same.
    GeneratorRun second = generate(dir, kGood);
    ASSERT_EQ(second.status, 0);
    EXPECT_NE(second.output.find("0 file(s) written"), std::string::npos) << second.output;
    EXPECT_EQ(std::filesystem::last_write_time(dir / "out" / "SUP_GENA.cpp"), stamp);
}

}  // namespace FILE_LOCAL
}  // namespace
