/*
 * Shows one of three child nodes as the face of a button, chosen by its enabled and pressed state.
 * A change of image or state ends in updateImages(), which shows the node getShownImage() picks
 * and hides the others. describe() asks the same method, so the dump agrees with the screen.
 */
#include "engine/ui/ImageButton.h"

#include "engine/scene/JsonWriter.h"

namespace engine {

namespace {
// Images lie under the button's own children (labels added by the game).
constexpr int kNormalZ = -3;
constexpr int kPressedZ = -2;
constexpr int kDisabledZ = -1;
} // namespace

ImageButton* ImageButton::create(Node* normal, Node* pressed, Node* disabled, Callback callback)
{
    auto* button = new ImageButton();
    return autoreleased(button, button->initWithImages(normal, pressed, disabled, std::move(callback)));
}

ImageButton* ImageButton::create(Node* normal, Node* pressed, Callback callback)
{
    return create(normal, pressed, nullptr, std::move(callback));
}

bool ImageButton::initWithImages(Node* normal, Node* pressed, Node* disabled, Callback callback)
{
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setPressedImage(pressed);
    setDisabledImage(disabled);
    return true;
}

void ImageButton::replaceImage(Node*& slot, Node* image, int z)
{
    // Setting the same image again must stop here, because removing it first could free the node
    // about to be added back.
    if (slot == image) return;
    if (slot != nullptr) removeChild(slot, true);
    slot = image;
    if (image != nullptr) {
        image->setAnchorPoint({0.f, 0.f});
        image->setPosition(0.f, 0.f);
        addChild(image, z);
    }
    // Needed for null as well: removing the pressed image during a press brings the normal one
    // back into view.
    updateImages();
}

void ImageButton::setNormalImage(Node* image)
{
    replaceImage(normal_, image, kNormalZ);
    // The button is as big as its normal picture (scaled as it is).
    setContentSize(normal_ ? normal_->getBoundingBox().size : Size());
}

void ImageButton::setPressedImage(Node* image) { replaceImage(pressed_, image, kPressedZ); }

void ImageButton::setDisabledImage(Node* image) { replaceImage(disabled_, image, kDisabledZ); }

void ImageButton::selected()
{
    MenuItem::selected();
    // Comes after the base call, since the choice of image reads the state that call changes.
    updateImages();
}

void ImageButton::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void ImageButton::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

Node* ImageButton::getShownImage() const
{
    // Being disabled outranks being pressed: a selected but disabled button shows its disabled
    // image or, lacking one, the normal image, never the pressed one.
    if (!isEnabled()) return disabled_ ? disabled_ : normal_;
    if (isSelected() && pressed_) return pressed_;
    return normal_;
}

void ImageButton::updateImages()
{
    Node* shown = getShownImage();
    for (Node* image : {normal_, pressed_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

void ImageButton::describe(JsonWriter& json) const
{
    MenuItem::describe(json);
    const Node* shown = getShownImage();
    const char* name = "normal";
    // Null must be tested first; otherwise a button without images would match its null disabled_
    // and report "disabled".
    if (shown == nullptr) name = "none";
    else if (shown == disabled_) name = "disabled";
    else if (shown == pressed_) name = "pressed";
    json.value("image", name);
}

} // namespace engine
