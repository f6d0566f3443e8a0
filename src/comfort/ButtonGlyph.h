// The colour-blind glyph on a shot button: an image beside the button's label that shows its colour's shape while the option is on.
#pragma once

#include "engine/ui/Image.h"

class ButtonGlyph : public engine::Component {
    ENGINE_COMPONENT(ButtonGlyph)

    // The image on this object, shown or hidden with the option.
    engine::Ref<engine::Image> image;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    // The colour of the shot button above this object, read once it has been set up.
    void Refresh();
};
