// Runs the runner binary headless on small scripts and checks what it wrote.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string output;
};

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps apart the suites of two builds run at once.
        dir = fs::temp_directory_path() /
              ("slidora_runner_" + std::to_string(::getpid()) + "_" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes `script` and runs the runner on it with `extra` options.
    RunResult run(const std::string& script, const std::string& extra = "")
    {
        const fs::path scriptPath = dir / "test.script";
        std::ofstream(scriptPath) << script;
        return shell(std::string("'") + SLIDORA_RUNNER_PATH + "' --demo --headless --script '" + scriptPath.string() +
                     "' --out '" + (dir / "out").string() + "' " + extra + " 2>&1");
    }

    // Runs the runner with `--script -` reading standard input from `input`;
    // `output` is its standard output alone, the log goes to err.txt.
    RunResult runPiped(const std::string& input)
    {
        return shell(std::string("'") + SLIDORA_RUNNER_PATH + "' --demo --headless --script - --out '" +
                     (dir / "out").string() + "' < '" + input + "' 2>'" + (dir / "err.txt").string() + "'");
    }

    // The command's standard output and exit status.
    static RunResult shell(const std::string& cmd)
    {
        RunResult r;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return r;
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe)) r.output += buf;
        const int raw = pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }

    std::string log() const
    {
        std::ifstream in(dir / "err.txt");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<nlohmann::json> jsonLines(const std::string& output) const
    {
        std::vector<nlohmann::json> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }

    nlohmann::json readJson(const std::string& name)
    {
        std::ifstream in(dir / "out" / name);
        return nlohmann::json::parse(in, nullptr, false);
    }

    static const nlohmann::json* childWithTag(const nlohmann::json& node, int tag)
    {
        for (const auto& c : node["children"]) {
            if (c["tag"] == tag) return &c;
        }
        return nullptr;
    }

    fs::path dir;
};

TEST_F(HeadlessRun, ScreenshotAndDumpShowTheScene)
{
    const RunResult r = run("frames 1\ntap 100 200\nwait 0.5\nscreenshot shot.png\ndump tree.json\nquit\n");
    ASSERT_EQ(r.status, 0) << r.output;

    SDL_Surface* raw = IMG_Load((dir / "out" / "shot.png").string().c_str());
    ASSERT_NE(raw, nullptr) << "screenshot missing or unreadable";
    SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 960);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    std::set<std::array<int, 3>> colours;
    for (int y = 0; y < png->h; y += 8) {
        for (int x = 0; x < png->w; x += 8) colours.insert(pixel(x, y));
    }
    EXPECT_GT(colours.size(), 5u) << "the picture is nearly one colour";
    // The yellow marker glided to the tap: points (100, 200) are pixels (200, 560).
    const auto marker = pixel(200, 560);
    EXPECT_GT(marker[0], 150);
    EXPECT_LT(marker[2], 100);
    SDL_FreeSurface(png);

    const nlohmann::json tree = readJson("tree.json");
    ASSERT_FALSE(tree.is_discarded()) << "dump is not JSON";
    EXPECT_EQ(tree["class"], "DemoScene");
    EXPECT_EQ(tree["size"][0], 320);
    const auto* background = childWithTag(tree, 1);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ((*background)["class"], "ColorLayer");
    const auto* markerNode = childWithTag(tree, 2);
    ASSERT_NE(markerNode, nullptr);
    EXPECT_EQ((*markerNode)["class"], "Sprite");
    EXPECT_EQ((*markerNode)["frame"], "demo_tile.png");
    EXPECT_NEAR((*markerNode)["position"][0].get<double>(), 100.0, 1e-3);
    EXPECT_NEAR((*markerNode)["position"][1].get<double>(), 200.0, 1e-3);
}

TEST_F(HeadlessRun, FrameSizeDecidesThePictureAndTheWindowInPoints)
{
    const RunResult r = run("frames 1\nscreenshot s.png\ndump t.json\n", "--size 720x1280");
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* png = IMG_Load((dir / "out" / "s.png").string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 720);
    EXPECT_EQ(png->h, 1280);
    SDL_FreeSurface(png);
    const nlohmann::json tree = readJson("t.json");
    EXPECT_EQ(tree["size"][0], 320);
    EXPECT_NEAR(tree["size"][1].get<double>(), 568.889, 0.01);
}

TEST_F(HeadlessRun, NothingMovesInTheBackground)
{
    const RunResult r = run("frames 1\ntap 100 200\nbackground\nwait 1\ndump bg.json\n"
                            "foreground\nwait 0.5\ndump fg.json\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json bg = readJson("bg.json");
    const nlohmann::json fg = readJson("fg.json");
    const auto* inBackground = childWithTag(bg, 2);
    const auto* inForeground = childWithTag(fg, 2);
    ASSERT_NE(inBackground, nullptr);
    ASSERT_NE(inForeground, nullptr);
    EXPECT_NE((*inBackground)["position"][0].get<double>(), 100.0);
    EXPECT_NEAR((*inForeground)["position"][0].get<double>(), 100.0, 1e-3);
}

// The demo scene gives Escape no meaning: like a window's, the run ends
// there, and what follows is not played.
TEST_F(HeadlessRun, AnEscapeNothingUsesEndsTheRun)
{
    const RunResult r = run("down 0 10 10\nfocus-lost\nkey enter\nscreenshot before.png\nkey escape\n"
                            "screenshot after.png\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "out" / "before.png"));
    EXPECT_FALSE(fs::exists(dir / "out" / "after.png"));
}

TEST_F(HeadlessRun, ABadScriptFailsBeforeStartingAndNamesTheLine)
{
    const RunResult r = run("frames 1\nscreenshot a.png\nwiggle 3\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("test.script:3: unknown command \"wiggle\""), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "out" / "a.png")) << "nothing runs when a line is bad";
}

// A driving program writes lines and reads the answers: each dump and memory
// line comes out on standard output as one line of JSON, in order, the log
// stays apart, and nothing after `quit` runs.
TEST_F(HeadlessRun, AScriptFromAPipeAnswersLineByLine)
{
    const fs::path input = dir / "in.txt";
    std::ofstream(input) << "frames 2\ndump -\nmemory\ndown 0 10 10\nframes 1\ndump -\nquit\ndump -\n";
    const RunResult r = runPiped(input.string());
    EXPECT_EQ(r.status, 0) << log();
    const auto lines = jsonLines(r.output);
    ASSERT_EQ(lines.size(), 3u) << r.output;
    EXPECT_EQ(lines[0]["class"], "DemoScene");
    EXPECT_GT(lines[1]["residentKB"].get<long>(), 0);
    EXPECT_GT(lines[1]["liveObjects"].get<long>(), 0);
    EXPECT_TRUE(lines[1].contains("heapBytes"));
    EXPECT_EQ(lines[2]["class"], "DemoScene");
    EXPECT_EQ(log().find("{\"class\""), std::string::npos) << "no dump in the log";
}

// A bad line of a pipe stops the run where it stands, after what came
// before it; an endless line (no newline ever) is refused at its bound.
TEST_F(HeadlessRun, APipeStopsAtItsFirstBadLine)
{
    const fs::path input = dir / "in.txt";
    std::ofstream(input) << "frames 1\ndump -\nwiggle 3\ndump -\n";
    RunResult r = runPiped(input.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(jsonLines(r.output).size(), 1u) << r.output;
    EXPECT_NE(log().find("slidora: -:3: unknown command \"wiggle\""), std::string::npos) << log();

    r = runPiped("/dev/zero");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(log().find("slidora: -:1: the line is longer than 4096 bytes"), std::string::npos) << log();
}

} // namespace
