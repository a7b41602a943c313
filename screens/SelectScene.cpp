/*
 * Builds the stage picker of one mode and turns a press into a scene change. init runs the set-up
 * steps in a fixed order: the lower background and the mode title record their edges in stageBgTop
 * and titleBottom, and setStages places the button grid from those two values. Parts are found
 * again by tag instead of being kept in fields, so callers handle a null result. PagingLayer moves
 * the pages and reports back through afterPaging, which updates the arrows. Pressing a stage
 * button or home replaces the running scene with a faded-in new one.
 */
#include "screens/SelectScene.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/NativeInterface.h"
#include "common/ButtonKeys.h"
#include "common/CommonFunction.h"
#include "common/Fonts.h"
#include "common/GreyTwinButton.h"
#include "common/PressPulse.h"
#include "common/PrivateUserDefault.h"
#include "common/ScreenSheet.h"
#include "common/StretchedBackground.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapLabel.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "play/GameScene.h"
#include "puzzle/StageList.h"
#include "screens/PagingLayer.h"
#include "screens/ModeNames.h"
#include "screens/SelectMenu.h"
#include "screens/TitleScene.h"

namespace {

constexpr const char* kSheet = "stage_gameimage";
constexpr int kLockedPicture = 4;

constexpr float kShortWindowHeight = 480.f;
// The lower background sits 50 points above the bottom; on short windows it
// is lowered by 0.3333 of its height.
constexpr float kStageBgLift = 50.f;
constexpr float kShortWindowDrop = 0.3333f;
// Home: 10 points from the left, 20 below the top. Mode title: 90 below the top.
constexpr float kHomeLeft = 10.f;
constexpr float kHomeTop = 20.f;
constexpr float kTitleTop = 90.f;
// Landscape windows are too low for the grid under a title 90 points down:
// the title sits 20 points down and the grid hangs 8 points below it.
constexpr float kLandscapeTitleTop = 20.f;
constexpr float kLandscapeGridGap = 8.f;

// The grid, in points (not scaled): five columns by four rows.
constexpr int kColumns = 5;
constexpr float kCell = 45.f;
constexpr float kGap = kCell * 0.15f;
constexpr float kPitch = kCell + kGap;
// A number label may take at most this share of its button's width.
constexpr float kLabelShare = 0.8f;

constexpr double kSceneFade = 0.8;
constexpr int kIconAdSelect = 3;
constexpr int kIconAdHide = 0;

// A stage button's picture with its number centred on it, shrunk to fit.
engine::Sprite* numberedPicture(const std::string& frame, int stage, bool grey)
{
    engine::Sprite* picture =
        grey ? GreyTwinButton::createGreySprite(frame) : engine::Sprite::createWithSpriteFrameName(frame);
    if (!picture) return nullptr;
    engine::BitmapLabel* label = engine::BitmapLabel::create(std::to_string(stage), NUMBER_FONT);
    const engine::Size box = picture->getContentSize();
    label->setPosition(box.width * 0.5f, box.height * 0.5f);
    const float width = label->getContentSize().width;
    // The width is the label's unscaled one, so the quotient is the final scale: on a picture 50
    // wide the limit is 40, and a label 50 wide gets 0.8. Narrower labels keep their size.
    if (width > box.width * kLabelShare) label->setScale(box.width * kLabelShare / width);
    // As a child placed in the picture's own coordinates, the number moves and scales with the
    // picture.
    picture->addChild(label);
    return picture;
}

} // namespace

engine::Scene* SelectScene::createScene(_GameMode mode)
{
    engine::Scene* wrapper = engine::Scene::create();
    // When create gives null the wrapper is still returned, only without a child under kSceneTag.
    if (SelectScene* select = create(mode)) wrapper->addChild(select, 0, kSceneTag);
    return wrapper;
}

SelectScene* SelectScene::create(_GameMode mode)
{
    auto* select = new SelectScene();
    return engine::autoreleased(select, select->init(mode));
}

// The sheet is loaded here because init already creates sprites by frame name; the destructor
// gives it back.
SelectScene::SelectScene() { ScreenSheet::load(kSheet); }

SelectScene::~SelectScene() { ScreenSheet::unload(kSheet); }

bool SelectScene::init(_GameMode mode)
{
    if (!Scene::init()) return false;
    winSize = engine::Director::getInstance()->getWinSize();
    winCenter = winSize.toVec2() * 0.5f;
    gameMode = mode;
    // The order matters: setStages needs the paging layer, both recorded edges and the arrows, and
    // without the layer it returns before making a single button.
    setBG();
    setPagingLayer();
    setParts();
    setStages();
    return true;
}

void SelectScene::setBG()
{
    if (engine::Sprite* background = StretchedBackground::create())
        addChild(background, kTagBackground, kTagBackground);
    engine::Sprite* lower = engine::Sprite::createWithSpriteFrameName("stage_bg_2.png");
    if (!lower) return;
    const float height = lower->getBoundingBox().size.height;
    // The drop is negative and is added to the height. For a picture 300 high the centre lies at
    // 150 + 50 = 200, or at about 100 in a window of 480 points or less.
    const float drop = winSize.height <= kShortWindowHeight ? -height * kShortWindowDrop : 0.f;
    lower->setPosition(winCenter.x, height * 0.5f + kStageBgLift + drop);
    addChild(lower, kTagStageBackground, kTagStageBackground);
    // Taken only after positioning, since the grid is centred on this edge. It stays 0, the
    // window's bottom, when the picture is missing.
    stageBgTop = lower->getBoundingBox().maxY();
}

void SelectScene::setPagingLayer()
{
    PagingLayer* layer = PagingLayer::createWithDelegate(this);
    if (!layer) return;
    layer->setPosition(0.f, 0.f);
    addChild(layer, kTagPagingLayer, kTagPagingLayer);
    layer->setMinPage(0);
    // This is the node's own size. The distance of one turn is the separate getcontentSize, which
    // the layer set to the window size at its initialisation.
    layer->setContentSize(winSize);
}

void SelectScene::setParts()
{
    setHome();
    setModeTitle();
}

void SelectScene::setHome()
{
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("main_icon_home.png");
    if (!picture) return;
    auto* home = engine::ImageButton::create(picture, nullptr, [this](engine::MenuItem* button) {
        PressPulse::run(button, {.peakScale = 1.2f, .disablesFirst = true}, [this, button] { homeTouched(button); });
    });
    const engine::Size box = home->getBoundingBox().size;
    engine::Menu* menu = engine::Menu::createWithItems({home});
    menu->setPosition(box.width * 0.5f + kHomeLeft, winSize.height - (box.height * 0.5f + kHomeTop));
    menu->setEnabled(true);
    addChild(menu, kTagHome, kTagHome);
    // Escape is the home button.
    ButtonKeys::listen(this, [this](const engine::KeyEvent& key) {
        // The menu is looked up by tag at each key press, so no pointer to it is held here.
        return ButtonKeys::pressOnBack(key, ButtonKeys::onlyItem(getChildByTag(kTagHome)));
    });
}

void SelectScene::setModeTitle()
{
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(
        std::string("stage_") + modeName(gameMode) + ".png");
    // Without the title there are no arrows either, as they are placed from its box; getPager then
    // returns null.
    if (!title) return;
    const float height = title->getBoundingBox().size.height;
    const float top = isLandscape() ? kLandscapeTitleTop : kTitleTop;
    title->setPosition(winCenter.x, winSize.height - top - height * 0.5f);
    addChild(title, kTagModeTitle, kTagModeTitle);
    titleBottom = title->getBoundingBox().minY();
    setArrow(true, title);
    setArrow(false, title);
}

void SelectScene::setArrow(bool left, engine::Sprite* title)
{
    const char* frame = left ? "stage_l.png" : "stage_r.png";
    // No bounds are checked here: the layer itself refuses a turn past the first or last page or
    // during a slide.
    engine::ImageButton* arrow = GreyTwinButton::create(frame, [this, left](engine::MenuItem*) {
        PagingLayer* layer = getPagingLayer();
        if (!layer) return;
        if (left) layer->decreasePage();
        else layer->increasePage();
    });
    if (!arrow) return;
    // The arrow's centre lies one arrow width outside the title's edge.
    const engine::Rect box = title->getBoundingBox();
    const float width = arrow->getBoundingBox().size.width;
    engine::Menu* menu = engine::Menu::createWithItems({arrow});
    // With a title from x 100 to 220 and an arrow 30 wide, the centres are at 70 and 250, leaving
    // half an arrow width free on each side.
    menu->setPosition(left ? box.minX() - width : box.maxX() + width, title->getPositionY());
    const int tag = left ? kTagLeftArrow : kTagRightArrow;
    addChild(menu, tag, tag);
}

engine::MenuItem* SelectScene::stageButton(int stage, bool unlocked)
{
    // Modes 0 to 2 give pictures 1 to 3; picture 4 is the locked one in every mode.
    const std::string frame =
        "stage_btn_" + std::to_string(unlocked ? static_cast<int>(gameMode) + 1 : kLockedPicture) + ".png";
    engine::Sprite* normal = numberedPicture(frame, stage, false);
    if (!normal) return nullptr;
    auto* button = engine::ImageButton::create(normal, numberedPicture(frame, stage, true),
                                               [this](engine::MenuItem* pressed) { stageTouched(pressed); });
    // stageTouched reads the stage number back from this tag, so one callback serves all the
    // buttons.
    button->setTag(stage);
    // A locked stage shows its picture and does not react.
    if (!unlocked) button->setEnabled(false);
    return button;
}

void SelectScene::setStages()
{
    PagingLayer* layer = getPagingLayer();
    if (!layer) return;
    // getInstance takes no mode, so the list must be initialised for this one before its count is
    // read.
    StageList::initInstance(gameMode);
    const int count = StageList::getInstance()->getStagesCount();
    // 40 stages give last page 1, and 41 give 2. An empty list still gets page 0, with a menu that
    // has no buttons.
    const int lastPage = count > 0 ? (count - 1) / kStagesPerPage : 0;
    // Must come before goToPage below, which ignores a page outside the bounds.
    layer->setMaxPage(lastPage);
    const int unlockedStage = PrivateUserDefault::getUnlockedStage(gameMode);
    int startPage = 0;

    // The grid is centred midway between the lower background and the title
    // (in landscape: its top row just under the title).
    const float halfGrid = 1.5f * kPitch + 0.5f * kCell;
    // Measured from the grid's centre, halfGrid is 100.125. In landscape with the title's bottom
    // at 280, the centre is 171.875 and the top row's upper edge 272, 8 points below the title.
    const float middle =
        isLandscape() ? titleBottom - kLandscapeGridGap - halfGrid : (stageBgTop + titleBottom) * 0.5f;
    if (isLandscape()) lowerBackgroundUnder(middle - halfGrid);
    // x0 and y0 are the centre of the top left button: two pitches left of the middle and one and
    // a half above it.
    const float x0 = winCenter.x - (2.f * kCell + 2.f * kGap);
    const float y0 = middle + 1.5f * kCell + 1.5f * kGap;
    const float pageWidth = layer->getcontentSize().width;
    for (int page = 0; page <= lastPage; ++page) {
        std::vector<engine::MenuItem*> buttons;
        const int last = std::min(kStagesPerPage * (page + 1), count);
        for (int stage = kStagesPerPage * page + 1; stage <= last; ++stage) {
            if (stage == unlockedStage) startPage = page;
            engine::MenuItem* button = stageButton(stage, stage <= unlockedStage);
            // Cells follow from the stage number, so a skipped button leaves a hole and the others
            // keep their places.
            if (!button) continue;
            // Stage 27 on page 1 gets column 26 % 5 = 1 and row 26 / 5 - 4 = 1, the second button
            // of the second row.
            const int column = (stage - 1) % kColumns;
            const int row = (stage - 1) / kColumns - 4 * page;
            // The page offset is in the buttons' positions; the page menus all stay at the layer's
            // origin, and sliding the layer brings a page into view.
            button->setPosition(x0 + kPitch * static_cast<float>(column) + static_cast<float>(page) * pageWidth,
                                y0 - kPitch * static_cast<float>(row));
            buttons.push_back(button);
        }
        SelectMenu* menu = SelectMenu::createWithArray(buttons);
        if (!menu) continue;
        menu->setPosition(0.f, 0.f);
        layer->addChild(menu, kTagPageMenu, kTagPageMenu);
        // Being a child is not enough: only registered menus are told of a page turn, and without
        // that a swipe begun on a stage button would start the stage on release.
        layer->addMenu(menu);
    }
    layer->goToPage(startPage);
    // goToPage does not call afterPaging, so the arrows are set here by the same rule: on the
    // first page only the left one is hidden, even if that page is also the last.
    if (startPage == layer->getMinPage()) {
        if (engine::Menu* left = getPager(true)) left->setVisible(false);
    } else if (startPage == layer->getMaxPage()) {
        if (engine::Menu* right = getPager(false)) right->setVisible(false);
    }
}

void SelectScene::lowerBackgroundUnder(float gridBottom)
{
    // Its cubes would peek out between the lowest buttons: it goes down
    // until its top lies just under the grid.
    engine::Node* lower = getChildByTag(kTagStageBackground);
    if (!lower) return;
    const float height = lower->getBoundingBox().size.height;
    // std::min means the picture is only ever lowered. With the grid's bottom at 71.75 and a
    // height of 200, its centre goes to -36.25 at most and its top to 63.75.
    const float y = std::min(lower->getPositionY(), gridBottom - kLandscapeGridGap - height * 0.5f);
    lower->setPosition(lower->getPositionX(), y);
    stageBgTop = lower->getBoundingBox().maxY();
}

// A square window counts as portrait.
bool SelectScene::isLandscape() const { return winSize.width > winSize.height; }

PagingLayer* SelectScene::getPagingLayer() const
{
    return dynamic_cast<PagingLayer*>(getChildByTag(kTagPagingLayer));
}

engine::Menu* SelectScene::getPager(bool left) const
{
    return dynamic_cast<engine::Menu*>(getChildByTag(left ? kTagLeftArrow : kTagRightArrow));
}

// Called by the layer once the slide has settled, so the arrows keep their old state while the
// page is moving.
void SelectScene::afterPaging()
{
    PagingLayer* layer = getPagingLayer();
    if (!layer) return;
    const int page = layer->getPage();
    const bool first = page == layer->getMinPage();
    if (engine::Menu* left = getPager(true)) left->setVisible(!first);
    if (engine::Menu* right = getPager(false)) right->setVisible(first || page != layer->getMaxPage());
}

void SelectScene::stageTouched(engine::MenuItem* button)
{
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    CommonFunction::stopBackPlayMusic();
    // Disabled before the fade starts, so that a second press cannot replace the scene again.
    button->setEnabled(false);
    const int stage = button->getTag();
    engine::Director::getInstance()->replaceScene(
        engine::FadeTransition::create(kSceneFade, GameScene::createScene(gameMode, stage)));
}

// Unlike stageTouched, this does not stop the music.
void SelectScene::homeTouched(engine::MenuItem*)
{
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(kSceneFade, TitleScene::scene()));
}

void SelectScene::onEnter()
{
    Scene::onEnter();
    NativeInterface::attachIconAd();
    NativeInterface::showIconAd(kIconAdSelect);
}

void SelectScene::onEnterTransitionDidFinish() { Scene::onEnterTransitionDidFinish(); }

void SelectScene::onExit()
{
    // Hidden before the base class exits, the reverse of the order in onEnter.
    NativeInterface::showIconAd(kIconAdHide);
    Scene::onExit();
}

void SelectScene::describe(engine::JsonWriter& json) const
{
    Scene::describe(json);
    // Only the mode is added here; the page number is written by the paging layer's own describe.
    json.value("mode", static_cast<int>(gameMode));
}
