#pragma once

#include <string>

#include "engine/platform/Application.h"
#include "tools/contactsheet/ContactLayout.h"

namespace contactsheet {

// An application whose one scene shows every frame of one sprite sheet, as
// the game's frame cache loads it, laid out on a contact page with captions.
// The page is drawn one frame pixel per picture pixel (content scale 2 over
// a design size of half the frame), so it shows the pictures as packed.
class ContactSheetApplication : public engine::Application {
public:
    ContactSheetApplication(std::string plistName, ContactPage page);

    bool didFinishLaunching() override;
    void didEnterBackground() override {}
    void willEnterForeground() override {}

private:
    std::string plistName_;
    ContactPage page_;
};

} // namespace contactsheet
