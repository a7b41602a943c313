#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// A button drawn by image nodes: the normal image, an optional pressed
// (selected) one and an optional disabled one. Any node can serve as an image
// (sprites, usually). The button takes the normal image's size; the images
// sit at its bottom-left corner. Without a pressed image the normal one is
// shown when pressed; without a disabled image, the normal one when disabled.
class ImageButton : public MenuItem {
public:
    static ImageButton* create(Node* normal, Node* pressed = nullptr, Node* disabled = nullptr,
                               Callback callback = {});
    static ImageButton* create(Node* normal, Node* pressed, Callback callback);
    bool initWithImages(Node* normal, Node* pressed, Node* disabled, Callback callback);
    const char* className() const override { return "ImageButton"; }

    // Each replaces (and removes) the old image; null leaves none.
    void setNormalImage(Node* image);
    void setPressedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getPressedImage() const { return pressed_; }
    Node* getDisabledImage() const { return disabled_; }

    // The image on show: the disabled one while disabled, the pressed one
    // while pressed, else the normal one (each when there is one).
    Node* getShownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // Adds "image": which of "normal", "pressed", "disabled" shows ("none"
    // without images).
    void describe(JsonWriter& json) const override;

protected:
    ImageButton() = default;

private:
    void replaceImage(Node*& slot, Node* image, int z);
    void updateImages();

    Node* normal_ = nullptr;   // children of the button
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
};

} // namespace engine
