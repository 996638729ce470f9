import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

import { Phone, eventually } from './phone.js';
import { ROOT, startDriver, startPaddingProxy, startServer } from './programs.js';

const INTRO_MILLIS = 5000;
const SHOTS = join(ROOT, 'build/web-shots');
/** Of 255, between blocks of 8 by 8 stage units. Two renderers' edges differ by less. */
const SHADE_TOLERANCE = 40;

/** Runs in the page: how far its canvas and a PNG file differ, in the block where they do most. */
async function largestDifference(png) {
    const shades = async (source) => {
        const size = { resizeWidth: 60, resizeHeight: 100, resizeQuality: 'high' };
        const context = new OffscreenCanvas(60, 100).getContext('2d');
        context.drawImage(await createImageBitmap(source, size), 0, 0);
        return context.getImageData(0, 0, 60, 100).data;
    };
    const ours = await shades(document.querySelector('canvas'));
    const theirs = await shades(await (await fetch(`data:image/png;base64,${png}`)).blob());
    return ours.reduce((most, shade, i) => Math.max(most, Math.abs(shade - theirs[i])), 0);
}

/**
 * The phone and the desktop app playing the same game: same seed, same touches at the same times,
 * each with a server of its own. The desktop one tells where the controls are and what should show.
 */
export class Twins {
    /**
     * Both on the launcher's menu. `prepare` runs in the page before the app does. With
     * `paddedPosts`, the phone's replies to posts come that many bytes longer than its server
     * sent them.
     */
    static async start(t, prepare = () => {}, { paddedPosts = 0 } = {}) {
        const twins = new Twins();
        twins.server = await startServer(t);
        twins.desktop = startDriver(t, await startServer(t));
        twins.phone = await Phone.switchOn(t);
        await twins.phone.context.addInitScript(prepare);
        const { address } = twins.server;
        await twins.phone.open(
            paddedPosts ? await startPaddingProxy(t, address, paddedPosts) : address);
        await twins.wait(INTRO_MILLIS);
        return twins;
    }

    async wait(millis) {
        await this.phone.wait(millis);
        await this.#mirror(`wait ${millis}`);
    }

    /** The topmost showing object whose path ends in `name`, if any. */
    async find(name) {
        const { objects } = await this.desktop('objects');
        return objects.findLast(({ path }) => `.${path}`.endsWith(`.${name}`));
    }

    /** Returns what the tap made the desktop app hand to its device. */
    async tap(name) {
        const object = await this.find(name);
        assert.ok(object, `${name} does not show`);
        const [x, y, width, height] = object.box;
        await this.phone.press(x + width / 2, y + height / 2);
        await this.phone.release();
        return this.#mirror(`tap ${name}`);
    }

    async type(text) {
        await this.phone.page.keyboard.type(text);
        await this.#mirror(`type ${text}`);
    }

    async backspace() {
        await this.phone.page.keyboard.press('Backspace');
        await this.#mirror('key backspace');
    }

    /** A Back that stays in the app. */
    async back() {
        const entry = await this.phone.historyEntry();
        await this.phone.back();
        await eventually(() => this.phone.historyEntry(), entry);
        await this.#mirror('key back');
    }

    /** Both pictures stay in build/web-shots, to be looked at. */
    async lookAlike(name) {
        mkdirSync(SHOTS, { recursive: true });
        const desktopShot = join(SHOTS, `${name}-desktop.png`);
        const { page } = this.phone;
        try {
            // Replies arrive in real time, and the frame that shows them needs the clock to move.
            await eventually(async () => {
                await this.desktop('settle');
                await this.wait(100);
                await this.desktop(`shot ${desktopShot} 1.5`);
                const png = readFileSync(desktopShot, 'base64');
                const difference = await page.evaluate(largestDifference, png);
                return difference <= SHADE_TOLERANCE || `${name} differs by ${difference}`;
            });
        } finally {
            await page.screenshot({ path: join(SHOTS, `${name}-phone.png`) });
        }
    }

    async #mirror(command) {
        const { launcher, module, screen, events } = await this.desktop(command);
        await eventually(() => this.phone.whereabouts(), `${launcher}/${module}/${screen}`);
        return events;
    }
}
