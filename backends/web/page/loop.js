const FRAME_MILLIS = 17;

/** Gives the app its time, sleeps while it has nothing to do, and draws only after a change. */
export class Loop {
    #app;
    #draw;
    #fedUntil = Math.floor(performance.now());
    #timer = null;
    #frame = null;
    #pictureLost = false;

    constructor(app, draw) {
        this.#app = app;
        this.#draw = draw;
    }

    /** Brings the app up to the present, and then lets `event` happen to it. */
    run(event) {
        this.#catchUp();
        event?.();
        this.#schedule();
    }

    /** Draws again although the app has not changed. */
    repaint() {
        this.#pictureLost = true;
        this.run();
    }

    #catchUp() {
        const now = Math.floor(performance.now());
        this.#app.advance(now - this.#fedUntil);
        this.#fedUntil = now;
    }

    #schedule() {
        clearTimeout(this.#timer);
        const wake = this.#app.nextWake();
        if (wake !== null) this.#timer = setTimeout(() => this.run(), wake);
        if (this.#needsDraw()) this.#requestFrame();
    }

    #needsDraw() {
        return this.#pictureLost || this.#app.needsDraw();
    }

    #requestFrame() {
        this.#frame ??= requestAnimationFrame(() => {
            this.#frame = null;
            this.run(() => this.#drawChanges());
        });
    }

    #drawChanges() {
        if (!this.#needsDraw()) return;
        this.#pictureLost = false;
        this.#draw();
        // Something is moving. A timer that fired late would miss the display's next frame.
        if ((this.#app.nextWake() ?? Infinity) <= FRAME_MILLIS) this.#requestFrame();
    }
}
