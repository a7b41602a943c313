/*
 * Gives the director a view whose design size is the page in points, reusing a view that is
 * already set. Callers pass the page's pixel size divided by kPagePixelsPerPoint, so that points
 * and frame pixels agree.
 */
#include "tools/contactsheet/PageView.h"

#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace contactsheet {

void setUpPageView(engine::Size pagePoints)
{
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    if (view == nullptr) {
        view = engine::View::create("Slidora contact page"); // the host's frame size
        director->setView(view);
    }
    if (view != nullptr) {
        view->setDesignResolutionSize(pagePoints.width, pagePoints.height,
                                      engine::ResolutionPolicy::FixedWidth);
    }
    // Set even when no view could be made, so the scale doesn't depend on which branch ran.
    director->setContentScaleFactor(kPagePixelsPerPoint);
}

} // namespace contactsheet
