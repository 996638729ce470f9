/*
 * Shows a list entry whose picture arrives later than the entry itself. `loadImage` stores the
 * address and asks for the picture; success puts the picture into `bc` and hides the placeholder,
 * while failure hides the whole entry. Derived classes choose with `opensLink` which parts take
 * the press.
 */
#include "promo/linked_picture.h"

#include "promo/addresses.h"
#include "runtime/stage.h"

namespace brivomar {
namespace {

// Owns the decoded picture for as long as it is shown, and stretches over the parent's whole area.
class PictureView : public Node {
public:
    PictureView(Node& parent, std::unique_ptr<Picture> picture)
        : Node(parent, "image", parent.area()), picture(std::move(picture)) {}

protected:
    void paint(Canvas& canvas) const override { canvas.drawPicture(*picture, area()); }

private:
    std::unique_ptr<Picture> picture;
};

}  // namespace

LinkedPicture::LinkedPicture(Node& parent, std::string name, Rect box, Point pictureOrigin)
    : Node(parent, std::move(name), box),
      bc(add<Node>("bc", Rect{pictureOrigin.x, pictureOrigin.y, kSide, kSide})),
      placeholder(bc.add<Patch>("bc", bc.area(), kSand, 13)) {}

void LinkedPicture::loadImage(const std::string& image, std::string link) {
    market = std::move(link);
    imageLoader.getPicture(image, kSide, [this](std::unique_ptr<Picture> picture) {
        if (picture) {
            loadComplete(std::move(picture));
        } else {
            hide();
        }
    });
}

void LinkedPicture::loadComplete(std::unique_ptr<Picture> picture) {
    bc.add<PictureView>(std::move(picture));
    placeholder.hide();
}

void LinkedPicture::opensLink(Node& part) {
    // `market` is read at the press and not here, so a derived constructor can call this before
    // `loadImage` has set the address.
    part.onPress([this] { openUntrusted(stage().platform.system, market); });
}

void LinkedPicture::paint(Canvas& canvas) const {
    constexpr double kRadius = 16;
    // A held entry is filled without its lip and moved down by one unit less than the lip's
    // height.
    if (held()) {
        // The shift stays in force for the children, which are drawn next.
        canvas.transform({0, kLip - 1}, 1);
        canvas.fillRect({0, 0, area().width, area().height - kLip}, kRadius, tint(kInk));
    } else {
        drawRaised(canvas, area(), kRadius, kWhite);
    }
}

}  // namespace brivomar
