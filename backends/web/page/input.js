const MAIN_BUTTON = 0;

/** Passes touches, the mouse and a hardware keyboard on to the app. */
export function listenToInput(app, loop, painter) {
    const at = (event) => painter.toStage(event.clientX, event.clientY);

    addEventListener('pointerdown', (event) => {
        if (event.button !== MAIN_BUTTON) return;
        loop.run(() => app.pointerDown(...at(event), event.pointerId));
    });
    addEventListener('pointerup', (event) => {
        if (event.button !== MAIN_BUTTON) return;
        loop.run(() => app.pointerUp(...at(event), event.pointerId));
    });
    addEventListener('pointercancel', (event) => {
        loop.run(() => app.pointerCancel(event.pointerId));
    });
    addEventListener('pointermove', (event) => {
        if (event.pointerType !== 'mouse') return;
        document.body.style.cursor = app.wantsHand(...at(event)) ? 'pointer' : '';
    });
    // A finger that rests on a button must not bring up the browser's menu.
    addEventListener('contextmenu', (event) => event.preventDefault());

    addEventListener('keydown', (event) => {
        const isShortcut = event.ctrlKey || event.metaKey || event.altKey;
        if (isShortcut && !event.getModifierState('AltGraph')) return;
        if (event.key === 'Escape') {
            if (!event.repeat) loop.run(() => app.back());
        } else if (event.key === 'Backspace') {
            loop.run(() => app.backspace());
        } else if (event.key.length === 1) {
            loop.run(() => app.type(event.key));
        } else {
            return;
        }
        event.preventDefault();
    });
}
