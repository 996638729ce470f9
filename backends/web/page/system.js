/**
 * Opening, sharing and leaving. The app asks for the first two as a finger lands, but browsers
 * allow them only once it lifts, so they wait for that.
 */
export class System {
    #fingers = new Set();
    #waiting = [];

    constructor(exit) {
        this.exit = exit;
        // Capturing puts these ahead of the listeners that run the app.
        const listen = (type, listener) => addEventListener(type, listener, { capture: true });
        listen('pointerdown', (event) => {
            if (event.pointerType !== 'mouse') this.#fingers.add(event.pointerId);
        });
        listen('pointerup', (event) => {
            this.#fingers.delete(event.pointerId);
            for (const action of this.#waiting.splice(0)) this.#attempt(action);
        });
        listen('pointercancel', (event) => {
            this.#fingers.delete(event.pointerId);
            this.#waiting = [];
        });
    }

    open(address) {
        this.#inGesture(() => window.open(address, '_blank', 'noopener,noreferrer'));
    }

    /** False where the browser has no share sheet. */
    share(title, text) {
        if (!navigator.share) return false;
        this.#inGesture(() => navigator.share({ title, text }));
        return true;
    }

    /** False where the page has no clipboard, as over plain http. */
    copy(text) {
        if (!navigator.clipboard) return false;
        this.#inGesture(() => navigator.clipboard.writeText(text));
        return true;
    }

    trace(line) {
        console.debug(line);
    }

    #inGesture(action) {
        if (this.#fingers.size > 0) this.#waiting.push(action);
        else this.#attempt(action);
    }

    // Failing is ordinary here: closing the share sheet without choosing counts as a failure.
    async #attempt(action) {
        try {
            await action();
        } catch (error) {
            this.trace(String(error));
        }
    }
}
