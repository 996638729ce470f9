/*
 * Plays the app without a user and saves pictures of it. One session taps its way into a fixed
 * list of games, plays each for some moves and puts one photo of each on a single sheet. A second
 * session takes the seeded tour, sorts what it meets by place and by set of controls, and writes a
 * sheet for each module. An exception from either ends the program with a message and a failure
 * code.
 */
#include <algorithm>
#include <iostream>
#include <set>

#include "runtime/text.h"
#include "tools/random_player/speller.h"
#include "tools/random_player/tour.h"
#include "tools/screenshots/contact_sheet.h"

namespace brivomar {
namespace {

namespace fs = std::filesystem;

constexpr double kScale = 0.625;
constexpr int kUsageError = 2;
constexpr std::string_view kUsage = R"(usage: brivomar-screenshots PICTURE FOLDER

Draws the README's picture into PICTURE, and every screen and panel into FOLDER, a sheet a module.
)";

/// A game for the README: what leads from its menu into play, and how long to play.
struct Scene {
    std::string caption;
    // Names of controls, tapped in this order from the launcher.
    std::vector<std::string> taps;
    int moves = 0;
};

// Stops early when the game ends or a panel covers it. The word is memorised before each move,
// because some games hide it by the time it is asked for. A turn without a good control still
// waits and counts as a move.
void playWell(Session& session, int moves) {
    Speller speller;
    for (int move = 0; move < moves && session.view().inPlay; ++move) {
        speller.watch(session.view());
        if (const StageObject* control = speller.bestMove(session.view())) session.tap(*control);
        session.wait(1300ms);
    }
}

void tapAll(Session& session, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        session.run("tap " + name);
        session.wait(100ms);
    }
}

/// Plays the first game a number of times, a little better as it goes, and opens its graph.
void makeHistory(Session& session) {
    // Each number is the most moves that one round may take, so eleven rounds go into the graph.
    for (const int moves : {4, 9, 7, 14, 12, 19, 16, 25, 31, 27, 38}) {
        tapAll(session, {"g1", "btn2"});
        playWell(session, moves);
        tapAll(session, {"btnMenu", "leader.btnClose2", "btnExit"});
        session.run("key back");
    }
    // Leaves the graph open, which the first photo depends on.
    tapAll(session, {"g1", "btnProgress"});
}

void drawReadmePicture(const fs::path& file) {
    const std::vector<Scene> scenes{{"Yes or No", {"g1", "btn2"}, 7},
                                    {"Eight Modes", {"g2", "btnType1", "btnStart"}, 6},
                                    {"Blank Letters", {"g3", "btn3", "btnStart"}, 14},
                                    {"Tick the Words", {"g4", "btnStart"}, 14},
                                    {"Level Judge", {"g5", "btnStart"}, 3},
                                    {"Letter Memory", {"g6", "btnStart", "btnGo"}, 9},
                                    {"Time Bar", {"g7", "btnStart"}, 6},
                                    {"Falling Tiles", {"g8", "btn1"}, 9}};
    ContactSheet sheet(kScale);
    Session session(kTourSeed, [](const std::string&) {});
    // Takes the photo before it presses back, so that the picture shows the game and the next
    // scene can start from the launcher. With no module open there is nothing to go back from.
    const auto take = [&](const std::string& caption) {
        Photo photo = sheet.take(session.driver().stage(), caption);
        if (!session.driver().app().moduleName().empty()) session.run("key back");
        return photo;
    };
    session.wait(2s);
    makeHistory(session);
    // Taken first, while the graph is still open, but placed last on the sheet.
    const Photo history = take("Your progress");
    std::vector<Photo> photos{take("The launcher")};
    for (const Scene& scene : scenes) {
        tapAll(session, scene.taps);
        playWell(session, scene.moves);
        photos.push_back(take(scene.caption));
    }
    photos.push_back(history);
    // The launcher, eight scenes and the graph make 10 photos, hence 5 columns and two rows.
    sheet.write(photos, static_cast<int>(photos.size()) / 2, file);
}

using Names = std::set<std::string>;
/// Whether the screen has stopped moving and loading, and then how many nodes it shows.
using Merit = std::pair<bool, std::size_t>;

/// One look of a place: the fullest that was seen with a certain set of controls.
struct Look {
    // Starts as false and 0, which any screen with a node beats.
    Merit merit;
    Photo photo;
};

/// The fullest look, and each further one that has a control which none before it had.
std::vector<Photo> distinctLooks(const std::map<Names, Look>& looks) {
    std::multimap<Merit, Names, std::greater<>> fullestFirst;
    for (const auto& [controls, look] : looks) fullestFirst.emplace(look.merit, controls);
    Names shown;
    std::vector<Photo> photos;
    for (const auto& [merit, controls] : fullestFirst) {
        const std::size_t before = shown.size();
        shown.insert(controls.begin(), controls.end());
        // After a look with controls a and b, one with only a is dropped, while one with a and c
        // is kept for its c. The first is kept even if it has no controls, so that every place
        // gets a picture.
        if (photos.empty() || shown.size() > before) photos.push_back(looks.at(controls).photo);
    }
    return photos;
}

void drawEveryScreen(const fs::path& folder) {
    ContactSheet sheet(kScale);
    std::map<std::string, std::map<Names, Look>> places;
    Session session(kTourSeed, [](const std::string&) {});
    tour(session, [&] {
        const View& view = session.view();
        Names controls;
        for (const StageObject& control : view.controls) controls.insert(control.node->name());
        Look& look = places[view.place][controls];
        // Pairs compare their first part first: a resting screen of 10 nodes beats a moving one of
        // 50. An equal merit keeps the earlier photo and saves the drawing.
        const Merit merit{view.resting && session.requests().empty(), view.nodes.size()};
        if (merit > look.merit) look = {merit, sheet.take(session.driver().stage(), view.place)};
    });

    std::map<std::string, std::vector<Photo>> modules;
    for (const auto& [place, looks] : places) {
        // The place "g1 over leader:2" goes to the sheet of "g1".
        std::vector<Photo>& photos = modules[place.substr(0, place.find(' '))];
        for (Photo& photo : distinctLooks(looks)) photos.push_back(std::move(photo));
    }
    constexpr int kColumns = 6;
    fs::create_directories(folder);
    for (const auto& [module, photos] : modules) {
        sheet.write(photos, kColumns, folder / (module + ".png"));
    }
    std::cout << places.size() << " screens and panels are in " << folder.string() << '\n';
}

}  // namespace
}  // namespace brivomar

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << brivomar::kUsage;
        return brivomar::kUsageError;
    }
    try {
        brivomar::drawReadmePicture(argv[1]);
        brivomar::drawEveryScreen(argv[2]);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "brivomar-screenshots: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
