/*
 * Checks that plist text becomes the right Value, that bad input is reported, and that what
 * PlistWriter produces reads back the same. PlistReader::parse takes the text and a name that is
 * used in its log lines; readAsset finds the file through a FileSystem, and readPath takes a path
 * directly. Failure shows as a null Value plus an error line, so the failure tests check both,
 * with a LogCapture created before the reader is called. The writer tests mostly go through the
 * reader, so a fault in either one can make them fail.
 */
#include <gtest/gtest.h>

#include "engine/base/FileSystem.h"
#include "engine/base/PlistReader.h"
#include "engine/base/PlistWriter.h"
#include "tests/engine_base/CaseName.h"
#include "tests/engine_base/LogCapture.h"
#include "tests/engine_base/TempDir.h"

namespace {

using engine::PlistReader;
using engine::PlistWriter;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// The body is pasted in unescaped, so a test can pass broken markup and still have a proper header
// and closing tag around it.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

TEST(PlistReader, ReadsEveryTypeNested)
{
    slidora_test::LogCapture log;
    const Value v = PlistReader::parse(plist(R"(
<dict>
  <key>int</key><integer> -42 </integer>
  <key>real</key><real>2.5</real>
  <key>text</key><string>h&amp;llo 日本</string>
  <key>blank</key><string>  </string>
  <key>empty</key><string/>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>when</key><date>2026-01-02T03:04:05Z</date>
  <key>list</key>
  <array>
    <integer>1</integer>
    <dict><key>inner</key><array><string>x</string></array></dict>
    <array/>
  </array>
</dict>)"), "test");

    // Stops here if parsing failed, so one failure with the log is shown instead of a mismatch for
    // each lookup below.
    ASSERT_TRUE(v.isMap()) << log.text();
    // Blanks around a number are trimmed, while the "blank" string below keeps its two spaces.
    EXPECT_EQ(v["int"], Value(-42));
    EXPECT_EQ(v["real"], Value(2.5));
    EXPECT_EQ(v["text"], Value("h&llo 日本"));
    EXPECT_EQ(v["blank"], Value("  "));
    EXPECT_EQ(v["empty"], Value(""));
    EXPECT_EQ(v["yes"], Value(true));
    EXPECT_EQ(v["no"], Value(false));
    // There is no date type in Value; the text is kept as written, and without a warning, as the
    // last check shows.
    EXPECT_EQ(v["when"], Value("2026-01-02T03:04:05Z"));
    ASSERT_EQ(v["list"].size(), 3u);
    EXPECT_EQ(v["list"][0], Value(1));
    EXPECT_EQ(v["list"][1]["inner"][0], Value("x"));
    EXPECT_TRUE(v["list"][2].isArray());
    EXPECT_EQ(log.countAtLeast(engine::LogPriority::Warn), 0u) << log.text();
}

TEST(PlistReader, DataIsKeptAsTextWithAWarning)
{
    slidora_test::LogCapture log;
    const Value v = PlistReader::parse(plist("<array><data> AAEC </data></array>"), "blob.plist");
    // The surrounding blanks are trimmed but the content is not decoded.
    EXPECT_EQ(v[0], Value("AAEC"));
    EXPECT_TRUE(log.has(engine::LogPriority::Warn, {"blob.plist", "<data>"})) << log.text();
}

TEST(PlistReader, WideIntegerBecomesARealWithAWarning)
{
    slidora_test::LogCapture log;
    const Value v = PlistReader::parse(plist("<integer>5000000000</integer>"), "wide");
    // 5000000000 is past the largest 32-bit int, 2147483647. Value equality compares types too, so
    // this also proves the result is a real.
    EXPECT_EQ(v, Value(5e9));
    EXPECT_TRUE(log.has(engine::LogPriority::Warn, {"wide", "5000000000"}));
}

// A true value inside `depth` arrays; depth 2 gives <array><array><true/></array></array>.
std::string nestedArrays(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    s += "<true/>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s;
}

// One malformed text and the words its error must contain. The text is a std::string because the
// table builds it with plist(), whose temporary result would not outlive a bare pointer.
struct BadCase {
    const char* label;
    std::string text;
    const char* reason; // part of the log line that says what is wrong
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as BadCase.
// Failures then show the label rather than the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

class MalformedPlist : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedPlist, LogsFileAndReasonAndGivesNull)
{
    slidora_test::LogCapture log;
    // The text comes from the table; this file name is only passed along to appear in the log
    // line.
    const Value v = PlistReader::parse(GetParam().text, "bad_stage.plist");
    EXPECT_TRUE(v.isNull());
    EXPECT_TRUE(log.hasError({"bad_stage.plist", GetParam().reason})) << log.text();
}

// Labels become test names through caseName, "not xml" giving not_xml, so two labels must not map
// to the same name. The numbers show that the reader is strict: "12abc" fails the whole document
// instead of reading as 12. The 300 nested arrays are well formed and fail for their depth alone.
INSTANTIATE_TEST_SUITE_P(Table, MalformedPlist, ::testing::Values(
    BadCase{"unclosed tag", plist("<dict><key>a</key><integer>1</integer>"), "offset"},
    BadCase{"not xml", "just words", "offset"},
    BadCase{"empty text", " \n", "empty"},
    BadCase{"wrong root", "<html/>", "<html>"},
    BadCase{"empty plist", plist(""), "holds no value"},
    BadCase{"value without key", plist("<dict><integer>1</integer></dict>"), "where a <key> belongs"},
    BadCase{"key without value", plist("<dict><key>lonely</key></dict>"), "\"lonely\" has no value"},
    BadCase{"bad integer", plist("<array><integer>12abc</integer></array>"), "\"12abc\""},
    BadCase{"bad real", plist("<real>two</real>"), "\"two\""},
    BadCase{"unknown element", plist("<array><color/></array>"), "<color>"},
    BadCase{"too deep", plist(nestedArrays(300)), "nesting deeper"}),
    slidora_test::LabelName());

TEST(PlistReader, MissingFileIsLoggedAndGivesNull)
{
    slidora_test::LogCapture log;
    slidora_test::TempDir dir;
    engine::FileSystem files;
    files.setRoot(dir.path());

    EXPECT_TRUE(PlistReader::readAsset("STAGES_9.plist", &files).isNull());
    EXPECT_TRUE(log.hasError({"STAGES_9.plist"})) << log.text();
    // Cleared so that the next check can only be met by the line readPath logs.
    log.clear();
    EXPECT_TRUE(PlistReader::readPath(dir.path("nowhere.plist")).isNull());
    EXPECT_TRUE(log.hasError({"nowhere.plist"})) << log.text();
}

TEST(PlistReader, MalformedFileLogNamesThePath)
{
    slidora_test::LogCapture log;
    slidora_test::TempDir dir;
    const std::string path = dir.write("data/broken.plist", plist("<dict><key>a</key>"));
    engine::FileSystem files;
    files.setRoot(dir.path());
    files.setSearchPaths({"data"});

    EXPECT_TRUE(PlistReader::readAsset("broken.plist", &files).isNull());
    // The log must hold the full path found through data/, not just the asset name that was asked
    // for.
    EXPECT_TRUE(log.hasError({path, "offset"})) << log.text();
}

TEST(PlistWriter, RoundTripsEveryType)
{
    Value root;
    // Asking a null Value for its map turns it into one, and the entries below are added in place
    // through this reference.
    ValueMap& m = root.map();
    m["int"] = Value(-7);
    // The comparison is exact, so the writer must give enough digits for 0.1 and 1e300 to read
    // back as the same doubles.
    m["real"] = Value(0.1);
    m["big"] = Value(1e300);
    m["text"] = Value("<tag> & \"quotes\" 日本");
    m["spaces"] = Value("  padded  ");
    m["line\r\nends\r"] = Value("carriage\rreturn\r\n"); // XML would read a bare CR as LF
    m["empty"] = Value("");
    m["flag"] = Value(true);
    m["off"] = Value(false);
    // array() turns the new null entry into an array in the same way. The empty array must come
    // back as an array, not as null.
    m["nested"].array() = ValueVector{Value(1), Value(ValueMap{{"k", Value("v")}}), Value(ValueVector{})};
    m["emptyMap"] = Value(ValueMap{});

    slidora_test::LogCapture log;
    EXPECT_EQ(PlistReader::parse(PlistWriter::toXml(root), "round trip"), root) << PlistWriter::toXml(root);
    EXPECT_EQ(log.countAtLeast(engine::LogPriority::Warn), 0u) << log.text();
}

TEST(PlistWriter, NullsHaveNoFormAndAreDropped)
{
    Value root;
    root.map()["gone"] = Value();
    root.map()["kept"] = Value(ValueVector{Value()});
    const Value back = PlistReader::parse(PlistWriter::toXml(root), "nulls");
    EXPECT_FALSE(back.contains("gone"));
    // A null inside an array is written as an empty string, so later elements keep their index; a
    // null map entry is left out with its key.
    EXPECT_EQ(back["kept"][0], Value(""));
    // A null root is written as an empty map, which still makes a document the reader accepts.
    EXPECT_EQ(PlistReader::parse(PlistWriter::toXml(Value()), "null root"), Value(ValueMap{}));
}

TEST(PlistWriter, WritesAFileThatReadsBack)
{
    slidora_test::TempDir dir;
    const Value root(ValueVector{Value(ValueMap{{"LEVEL", Value(1)}, {"0", Value(3)}})});
    const std::string path = dir.path("STAGES_1.plist");
    ASSERT_TRUE(PlistWriter::writePath(root, path));
    EXPECT_EQ(PlistReader::readPath(path), root);
    // The writer's temporary file, next to the target, must be gone after success.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(PlistWriter, UnwritablePathIsLoggedAndLeavesTheOldFile)
{
    slidora_test::LogCapture log;
    slidora_test::TempDir dir;
    // Parent folders are not created; a missing one makes the write fail.
    EXPECT_FALSE(PlistWriter::writePath(Value(1), dir.path("no/such/folder/x.plist")));
    EXPECT_TRUE(log.hasError({"no/such/folder/x.plist"})) << log.text();

    // A folder in the way of the rename: the write fails and the folder stays.
    std::filesystem::create_directories(dir.path("taken.plist/inside"));
    EXPECT_FALSE(PlistWriter::writePath(Value(1), dir.path("taken.plist")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path("taken.plist/inside")));
    // A failed write must clean up its temporary file as well.
    EXPECT_FALSE(std::filesystem::exists(dir.path("taken.plist.tmp")));
}

} // namespace
