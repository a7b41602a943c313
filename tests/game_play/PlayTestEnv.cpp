/*
 * Builds and takes down the surroundings of a play test: a scratch asset root, silent sound, a
 * view 320 points wide and a captured log. SetUp comes before everything else, as it sets the
 * folder that writeStages fills and the search paths that lead there; writeStages then has to run
 * before selectStage opens the catalogue. Frames pass when runScene or advance steps the director,
 * so a test decides how much time goes by between its touches and its checks. TearDown resets the
 * shared instances and compares the number of live engine objects with the count taken at the
 * start.
 */
#include "tests/game_play/PlayTestEnv.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "app/NativeCallRecord.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileSystem.h"
#include "engine/base/PlistWriter.h"
#include "engine/base/Ref.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/storage/SettingsStore.h"
#include "puzzle/StageList.h"
#include "puzzle/rules/StageFile.h"
#include "puzzle/rules/StageRecord.h"
#include "tests/support/ResetInstances.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameStep = 1.0 / 60.0;

// Has to be called while a test runs, since gtest gives a null test info outside one.
std::string testName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterized tests carry a slash in their names, as in "Moves/0", which would add a folder
    // level to the scratch path.
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

std::string builtAssetRoot()
{
    const char* binary = std::getenv("SLIDORA_BINARY_DIR");
    return (fs::path(binary ? binary : ".") / "assets").string();
}

// A position past the end of the row reads as 0, so short rows are filled up with wildcards. The
// character itself is not checked and has to be a digit.
int digit(const std::string& row, std::size_t i) { return i < row.size() ? row[i] - '0' : 0; }

// A stage record of the layout, with the goal in its top-left corner.
void fillRecords(const GoalRows& goal, int level, rules::StageRecord& stage, rules::NumberRecord& numbers)
{
    stage.level = level;
    stage.height = static_cast<int>(goal.rows.size());
    // The first row alone sets the width: longer rows after it are cut off there, shorter ones are
    // filled with 0.
    stage.width = goal.rows.empty() ? 0 : static_cast<int>(goal.rows.front().size());
    for (int gy = 0; gy < stage.height; ++gy) {
        // rows[0] is the top row of the pattern, layout row 5.
        const std::size_t r = static_cast<std::size_t>(stage.height - 1 - gy);
        for (int x = 0; x < std::min(stage.width, kBoardCells); ++x) {
            // Moves the pattern up to the top edge. A goal of two rows has gy 0 on layout row 4,
            // read from rows[1], and gy 1 on row 5, read from rows[0]. The goal may have at most
            // kBoardCells rows, or the layout row turns negative.
            const auto index = static_cast<std::size_t>(rules::cellIndex(x, kBoardCells - stage.height + gy));
            stage.cells[index] = digit(goal.rows[r], static_cast<std::size_t>(x));
            const std::string numberRow = r < goal.numbers.size() ? goal.numbers[r] : std::string();
            numbers.cells[index] = digit(numberRow, static_cast<std::size_t>(x));
            // Set for the cells inside the pattern even where the number is 0; cells outside it
            // keep their default.
            numbers.present[index] = true;
        }
    }
}

} // namespace

CubeTable boardFrom(const std::vector<std::string>& rows, const std::vector<std::string>& numbers)
{
    CubeTable board{};
    for (int y = 0; y < kBoardCells; ++y) {
        // Text runs from the top and y from the bottom: y = 5 reads rows[0], y = 0 reads rows[5].
        const std::size_t r = static_cast<std::size_t>(kBoardCells - 1 - y);
        for (int x = 0; x < kBoardCells; ++x) {
            // The board is indexed column first, the text row first, so x and y change places
            // here.
            _CubeData& cell = board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            cell.color = r < rows.size() ? digit(rows[r], static_cast<std::size_t>(x)) : 0;
            cell.number = r < numbers.size() ? digit(numbers[r], static_cast<std::size_t>(x)) : 0;
        }
    }
    return board;
}

std::string rowOf(const CubeTable& board, int y)
{
    std::string row;
    for (int x = 0; x < kBoardCells; ++x)
        row += static_cast<char>('0' + board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].color);
    return row;
}

std::string columnOf(const CubeTable& board, int x)
{
    // Reads upwards from y = 0, against the order of boardFrom: rows beginning 1, 2, 3, 4, 5, 6
    // from the top give "654321" for column 0.
    std::string column;
    for (int y = 0; y < kBoardCells; ++y)
        column += static_cast<char>('0' + board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].color);
    return column;
}

void PlayTest::SetUp()
{
    // Objects still waiting in the pool from earlier work would be counted as alive, then vanish
    // during the test and upset the comparison in TearDown.
    drainPool();
    liveAtStart_ = engine::Ref::liveCount();
    // The sink holds `this`, so it has to be replaced before the fixture is destroyed; TearDown
    // does so.
    oldSink_ = engine::setLogSink([this](const engine::LogLine& line) { log_.push_back(line); });
    engine::setLogToStderr(false);

    // An asset root of the test's own: its stage files in data/, the built
    // pictures, font and sounds linked in beside them.
    // The process id keeps apart the suites of two builds run at once.
    const fs::path scratch =
        fs::path(::testing::TempDir()) / ("play_" + std::to_string(::getpid()) + "_" + testName());
    // A folder left by an interrupted run would make the creation of the links below fail.
    fs::remove_all(scratch);
    scratch_ = scratch.string();
    const fs::path root = scratch / "assets";
    fs::create_directories(root / "data");
    // data/ is a real folder while these three are links, so stage files written by a test stay
    // out of the built assets.
    for (const char* folder : {"fonts", "images", "sounds"})
        fs::create_directory_symlink(fs::path(builtAssetRoot()) / folder, root / folder);
    stageDir_ = (root / "data").string();
    settingsPath_ = (scratch / "settings.xml").string();

    engine::FileSystem& files = *engine::FileSystem::getInstance();
    files.setRoot(root.string());
    files.setSearchPaths({"data", "fonts", "images", "sounds"});
    engine::SettingsStore::getInstance()->setPath(settingsPath_);
    engine::AudioEngine::getInstance()->selectBackend(engine::AudioEngine::Backend::Silent);

    engine::Director* director = engine::Director::getInstance();
    engine::View* view = engine::View::create("play test", {640.f, 960.f});
    // With the width fixed at 320 points, the 640 x 960 frame gives a scale of 2 and a height of
    // 480 points.
    view->setDesignResolutionSize(320.f, 480.f, engine::ResolutionPolicy::FixedWidth);
    director->setView(view);
    director->setContentScaleFactor(2.f);
    // A failure here makes gtest skip the test body, but TearDown still runs.
    ASSERT_TRUE(engine::FrameCache::getInstance()->addFramesWithFile("main_gameimage.plist"))
        << "the built asset tree is missing under " << builtAssetRoot();
}

void PlayTest::TearDown()
{
    // Resets the instances first, so that objects they hold are released before the live count is
    // compared below.
    slidora_test::resetAllInstances();
    engine::setLogToStderr(true);
    engine::setLogSink(oldSink_);
    // remove_all deletes the links themselves and does not follow them into the built assets.
    fs::remove_all(scratch_);
    EXPECT_EQ(engine::Ref::liveCount(), liveAtStart_) << "engine objects left alive by the test";
}

void PlayTest::writeStages(_GameMode mode, const std::vector<GoalRows>& stages)
{
    std::vector<rules::StageRecord> records(stages.size());
    std::vector<rules::NumberRecord> numbers(stages.size());
    for (std::size_t i = 0; i < stages.size(); ++i)
        fillRecords(stages[i], static_cast<int>(i) + 1, records[i], numbers[i]);
    const fs::path dir(stageDir_);
    if (mode == GameModeEasy) {
        // A failed assertion returns from this helper alone; the calling test is marked as failed
        // but carries on.
        ASSERT_TRUE(engine::PlistWriter::writePath(rules::stageRecordsToValue(records),
                                                   (dir / rules::stageFileName(1)).string()));
        return;
    }
    ASSERT_TRUE(engine::PlistWriter::writePath(rules::stageRecordsToValue(records),
                                               (dir / rules::stageFileName(2)).string()));
    ASSERT_TRUE(engine::PlistWriter::writePath(rules::numberRecordsToValue(numbers),
                                               (dir / rules::stageFileName(3)).string()));
}

_StageData PlayTest::selectStage(_GameMode mode, int stage)
{
    // Drops the list of an earlier call, so that a test can switch modes or rewrite its files and
    // select again.
    StageList::destroyInstance();
    StageList::initInstance(mode);
    StageList* list = StageList::getInstance();
    // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(list->initStage(stage));
    if (mode == GameModeHard) {
        EXPECT_TRUE(list->initNumbers(stage));
    }
    return list->getStage(stage);
}

void PlayTest::runInScene(engine::Node* node)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(node);
    runScene(scene);
}

void PlayTest::runScene(engine::Scene* scene)
{
    engine::Director::getInstance()->runWithScene(scene);
    // One frame has already passed when this returns, before any time a test spends with advance.
    engine::Director::getInstance()->mainLoop(kFrameStep);
}

void PlayTest::advance(double seconds)
{
    // Rounds to the nearest whole frame: 0.42 s is 25.2 frames and runs 25. Plain truncation could
    // lose a frame when a quotient falls just below a whole number.
    const int frames = static_cast<int>(seconds / kFrameStep + 0.5);
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrameStep);
}

void PlayTest::down(int id, engine::Vec2 p) { engine::Director::getInstance()->touchBegan(id, p); }
void PlayTest::move(int id, engine::Vec2 p) { engine::Director::getInstance()->touchMoved(id, p); }
void PlayTest::up(int id, engine::Vec2 p) { engine::Director::getInstance()->touchEnded(id, p); }
void PlayTest::cancel(int id, engine::Vec2 p) { engine::Director::getInstance()->touchCancelled(id, p); }

std::vector<std::string> PlayTest::playedSounds() const
{
    std::vector<std::string> names;
    if (engine::SilentAudioBackend* silent = engine::AudioEngine::getInstance()->silentBackend()) {
        for (const engine::PlayedEffect& effect : silent->played()) names.push_back(effect.file);
    }
    return names;
}

void PlayTest::clearSounds()
{
    if (engine::SilentAudioBackend* silent = engine::AudioEngine::getInstance()->silentBackend())
        silent->clearRecord();
}

std::vector<std::string> PlayTest::logLinesWith(const std::string& part) const
{
    std::vector<std::string> lines;
    for (const engine::LogLine& line : log_)
        if (line.message.find(part) != std::string::npos) lines.push_back(line.message);
    return lines;
}

void PlayTest::drainPool() { engine::AutoreleasePool::getInstance()->drain(); }

void PlayTest::setWindow(engine::Size points)
{
    engine::View* view = engine::Director::getInstance()->getView();
    view->setFrameSize({points.width * 2.f, points.height * 2.f});
    view->setDesignResolutionSize(points.width, points.height, engine::ResolutionPolicy::FixedWidth);
}

engine::Vec2 PlayTest::centreOf(const engine::Node* node)
{
    // Half the content size is the centre in the node's own coordinates; the conversion then takes
    // in its ancestors' placement.
    return node->convertToWorldSpace(node->getContentSize().toVec2() * 0.5f);
}

std::vector<std::string> PlayTest::takeBridgeCalls()
{
    NativeCallRecord* record = NativeCallRecord::getInstance();
    // Copied before clear(), which empties the record the calls are read from.
    std::vector<std::string> calls(record->getCalls().begin(), record->getCalls().end());
    record->clear();
    return calls;
}
