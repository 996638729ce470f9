// The app as the page sees it. page/main.js makes one `WebApp` and feeds it time and input.

#include <emscripten/bind.h>

#include "app/app.h"
#include "backends/web/web_canvas.h"
#include "backends/web/web_device.h"

namespace brivomar {
namespace {

using emscripten::val;

// Owns the devices and the app for as long as the page keeps its object. The devices are declared
// ahead of `app`, and C++ builds members in that order and destroys them in reverse, so each
// device exists before the app is handed it and outlasts the app.
class WebApp {
public:
    // The keys are the names of the page's device objects. A missing one reads as undefined and
    // fails at the first call on it, not here. `canvas` is passed twice because one object fills
    // two of the app's roles.
    WebApp(const val& device, std::uint32_t seed, const std::string& server)
        : canvas(device["painter"]),
          audio(device["speaker"]),
          storage(device["storage"]),
          http(device["requests"]),
          system(device["system"]),
          app({canvas, canvas, audio, storage, assets, http, system},
              {.seed = seed, .server = server}) {}

    void advance(double millis) { app.stage().advance(Millis(static_cast<Millis::rep>(millis))); }
    /// Milliseconds; null when only input can change anything.
    val nextWake() {
        // The test is on the optional and not on its value, so a wake of 0 ms goes out as the
        // number 0 and not as null.
        const std::optional<Millis> wake = app.stage().nextWake();
        return wake ? val(static_cast<double>(wake->count())) : val::null();
    }
    bool needsDraw() { return app.stage().needsDraw(); }
    // Draws whether or not `needsDraw` says so; the test is left to the caller.
    void draw() { app.stage().draw(canvas); }

    void pointerDown(double x, double y, int finger) { app.stage().pointerDown({x, y}, finger); }
    void pointerUp(double x, double y, int finger) { app.stage().pointerUp({x, y}, finger); }
    void pointerCancel(int finger) { app.stage().pointerCancel(finger); }
    // A point with no node under it counts as wanting no hand.
    bool wantsHand(double x, double y) {
        const Node* node = app.stage().nodeAt({x, y});
        return node != nullptr && node->wantsHand();
    }

    void back() { app.stage().keyDown(Key::Back); }
    void backspace() { app.stage().keyDown(Key::Backspace); }
    void type(const std::string& text) { app.stage().type(text); }
    void setActive(bool active) { app.stage().setActive(active); }
    // `id` is the one that `WebHttp::start` gave to the page. A null body arrives as no text at
    // all, while an empty one stays an empty text.
    void deliver(RequestId id, const val& body) { app.stage().deliver({id, optionalText(body)}); }

    /// Such as "game/g1/over": the launcher's screen, the module and its screen.
    std::string whereabouts() const {
        return app.launcherLabel() + '/' + app.moduleName() + '/' + app.screenLabel();
    }

private:
    WebCanvas canvas;
    WebAudio audio;
    WebStorage storage;
    EmbeddedAssets assets;
    WebHttp http;
    WebSystem system;
    App app;
};

}  // namespace

// The strings are the names that the page calls, so renaming a method in C++ leaves the page
// working as long as its string stays.
EMSCRIPTEN_BINDINGS(brivomar) {
    emscripten::constant("stageWidth", kStage.width);
    emscripten::constant("stageHeight", kStage.height);
    emscripten::class_<WebApp>("WebApp")
        .constructor<const val&, std::uint32_t, const std::string&>()
        .function("advance", &WebApp::advance)
        .function("nextWake", &WebApp::nextWake)
        .function("needsDraw", &WebApp::needsDraw)
        .function("draw", &WebApp::draw)
        .function("pointerDown", &WebApp::pointerDown)
        .function("pointerUp", &WebApp::pointerUp)
        .function("pointerCancel", &WebApp::pointerCancel)
        .function("wantsHand", &WebApp::wantsHand)
        .function("back", &WebApp::back)
        .function("backspace", &WebApp::backspace)
        .function("type", &WebApp::type)
        .function("setActive", &WebApp::setActive)
        .function("deliver", &WebApp::deliver)
        .function("whereabouts", &WebApp::whereabouts);
}

}  // namespace brivomar
