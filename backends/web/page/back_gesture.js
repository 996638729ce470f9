const GUARD = 'brivomar-guard';

const isGuarded = () => history.state === GUARD;

/**
 * Turns the phone's Back gesture into a key. The page stands on an extra history entry, the guard,
 * so Back only drops it to its own first entry, from where it returns unless the app has ended.
 */
export class BackGesture {
    #leaving = false;

    constructor(onBack) {
        const guard = () => isGuarded() || history.pushState(GUARD, '');
        guard();
        // With no earlier page to leave for, the app stays and the player may simply play on.
        addEventListener('pointerup', guard);
        addEventListener('popstate', () => {
            if (isGuarded()) return;
            this.#leaving = false;
            onBack();
            // Browsers skip entries that were pushed without a touch, so the old guard is reused.
            if (!this.#leaving) history.forward();
        });
    }

    /** A page cannot close itself: where it was the first, the next Back does that. */
    leavePage() {
        this.#leaving = true;
        history.go(isGuarded() ? -2 : -1);
    }
}
