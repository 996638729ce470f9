/*
 * Builds progress bars from two rounded patches, a fixed track and a filling whose width follows a
 * share, and lets a tween drive one below a heading.
 */
#include "ui/bar.h"

namespace brivomar {

Bar::Bar(Node& parent, std::string name, Rect box, Color color, Color track)
    : Patch(parent, "", box, track, box.height / 2),
      filling(add<Patch>(std::move(name), Rect{0, 0, 0, box.height}, color, box.height / 2)) {}

void Bar::setFill(double share) {
    // In the bar of `GetReady`, 230 wide, a share of 0.25 fills 57.5.
    filling.setBox({0, 0, area().width * share, area().height});
}

GetReady::GetReady(Node& parent, std::string name, Point centre, Color accent, Millis length,
                   Action done)
    : Node(parent, std::move(name), Rect::around(centre, 400, 110)),
      heading(add<Label>("", Rect{0, 0, 400, 64}, TextStyle{42, accent}, "GET READY")) {
    auto& scaler = add<Bar>("scaler", Rect{85, 82, 230, 18}, accent);
    growth.start(
        length, [&scaler](double progress) { scaler.setFill(progress); }, std::move(done));
}

}  // namespace brivomar
