#pragma once

#include <string>
#include <vector>

#include "engine/platform/Application.h"

namespace screenpages {

// One picture of a page: a PNG file and its caption.
struct PageShot {
    std::string path;
    std::string caption;
};

// The page of one window size and language: its pictures side by side, four
// to a row, at one page pixel per picture pixel, each captioned, under a
// heading. All pictures have the size given.
class ScreenPageApplication : public engine::Application {
public:
    ScreenPageApplication(std::string heading, std::vector<PageShot> shots, int shotWidth, int shotHeight);

    int pageWidth() const;
    int pageHeight() const;

    bool didFinishLaunching() override;
    void didEnterBackground() override {}
    void willEnterForeground() override {}

private:
    int rows() const;

    std::string heading_;
    std::vector<PageShot> shots_;
    int shotWidth_;
    int shotHeight_;
};

} // namespace screenpages
