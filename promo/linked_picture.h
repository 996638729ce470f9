#pragma once

#include <string>

#include "ui/shapes.h"

namespace brivomar {

/// Far more than a panel has room for: it only bounds what a hostile reply can cost.
inline constexpr int kMostListEntries = 1000;

/// An entry of a list from the server: an app's picture, and the address that the entry leads to.
/// An entry whose picture cannot be had hides itself.
class LinkedPicture : public Node {
public:
    static constexpr double kSide = 60;

    void loadImage(const std::string& image, std::string link);

protected:
    LinkedPicture(Node& parent, std::string name, Rect box, Point pictureOrigin);

    /// Makes a press on `part` open the entry's address.
    void opensLink(Node& part);
    void paint(Canvas& canvas) const override;

    Node& bc;

private:
    void loadComplete(std::unique_ptr<Picture> picture);

    Node& placeholder;
    std::string market;
    Request imageLoader = request();
};

}  // namespace brivomar
