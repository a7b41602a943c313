#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "puzzle/GameTypes.h"
#include "screens/PagingDelegate.h"

namespace engine {
class Menu;
class MenuItem;
class Sprite;
} // namespace engine

class PagingLayer;

// The stages of one mode as numbered buttons, 20 to a page (five columns,
// four rows), on pages that slide by swipe or by the two arrows beside the
// mode's title. Stages up to the highest unlocked one show the mode's button
// and start their stage; the others show the locked button and do nothing.
// Opens on the page of the highest unlocked stage; home leads to the title.
//
// Loads "stage_gameimage.plist" while it lives.
class SelectScene : public engine::Scene, public PagingDelegate {
public:
    // Children, z-order and tag alike; every page menu has kTagPageMenu in
    // the paging layer, and its buttons the stage number as tag.
    enum Tag : int {
        kTagBackground = 1,
        kTagStageBackground = 2,
        kTagPagingLayer = 3,
        kTagPageMenu = 4,
        kTagModeTitle = 5,
        kTagLeftArrow = 6,
        kTagRightArrow = 7,
        kTagHome = 8,
    };
    // The tag of the stage select inside its wrapper scene.
    static constexpr int kSceneTag = 3;
    static constexpr int kStagesPerPage = 20;

    // A plain scene holding a new stage select of `mode` under kSceneTag.
    static engine::Scene* createScene(_GameMode mode);
    static SelectScene* create(_GameMode mode);
    ~SelectScene() override;

    bool init(_GameMode mode);
    const char* className() const override { return "SelectScene"; }
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Adds what the screen shows of its state to the scene dump.
    void describe(engine::JsonWriter& json) const override;

    void setBG();
    void setPagingLayer();
    void setParts();
    void setStages();

    PagingLayer* getPagingLayer() const;
    // The left (tag 6) or right (tag 7) arrow's menu, or null.
    engine::Menu* getPager(bool left) const;

    void homeTouched(engine::MenuItem* sender);

    // PagingDelegate
    void beforeIncreasePage() override {}
    void beforeDecreasePage() override {}
    void afterPaging() override;

protected:
    SelectScene();
    using engine::Scene::init;

private:
    void setHome();
    void setModeTitle();
    void setArrow(bool left, engine::Sprite* title);
    engine::MenuItem* stageButton(int stage, bool unlocked);
    void stageTouched(engine::MenuItem* button);
    // Wider than high: title and grid closer to the top, the lower
    // background under the grid.
    bool isLandscape() const;
    void lowerBackgroundUnder(float gridBottom);

    engine::Size winSize;
    engine::Vec2 winCenter;
    _GameMode gameMode = GameModeEasy;
    float stageBgTop = 0.f;
    float titleBottom = 0.f;
};
