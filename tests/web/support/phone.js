import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { chromium } from 'playwright-core';

import { SEED } from './programs.js';

const PATIENCE_MILLIS = 60_000;
const POLL_MILLIS = 20;
const STAGE_WIDTH = 480;

/** Waits until `probe` answers `expected`. A probe that throws, as during a reload, is retried. */
export async function eventually(probe, expected = true) {
    const deadline = Date.now() + PATIENCE_MILLIS;
    for (;;) {
        try {
            return assert.deepEqual(await probe(), expected);
        } catch (error) {
            if (Date.now() > deadline) throw error;
        }
        await sleep(POLL_MILLIS);
    }
}

function findChromium() {
    return process.env.CHROMIUM ??
        execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
            .toString().trim();
}

/** Runs in the page, before the app: fixes its seed, and watches its frames and sounds. */
function instrument(seed) {
    crypto.getRandomValues = (numbers) => numbers.fill(seed);
    window.counts = { frames: 0, sounds: 0 };
    const count = (owner, method, counter) => {
        const real = owner[method];
        owner[method] = function (...parameters) {
            ++window.counts[counter];
            return real.apply(this, parameters);
        };
    };
    count(window, 'requestAnimationFrame', 'frames');
    count(AudioBufferSourceNode.prototype, 'start', 'sounds');
    window.AudioContext = class extends AudioContext {
        constructor() {
            super();
            window.speaker = this;
        }
    };
}

/** Chromium with a phone's screen and fingers. Its clock moves only in `wait`. */
export class Phone {
    errors = [];

    static async switchOn(t) {
        const browser = await chromium.launch({
            executablePath: findChromium(), args: ['--disable-gpu', '--mute-audio'],
        });
        t.after(() => browser.close());
        const phone = new Phone();
        phone.context = await browser.newContext({
            viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true,
            hasTouch: true,
        });
        phone.context.setDefaultTimeout(PATIENCE_MILLIS);
        await phone.context.clock.install({ time: 0 });
        await phone.context.clock.pauseAt(24 * 60 * 60 * 1000);
        await phone.context.addInitScript(instrument, SEED);
        phone.page = await phone.context.newPage();
        phone.page.on('pageerror', (error) => phone.errors.push(String(error)));
        phone.page.on('console', (message) => {
            if (message.type() === 'error') phone.errors.push(message.text());
        });
        phone.devtools = await phone.context.newCDPSession(phone.page);
        return phone;
    }

    async open(address) {
        await this.page.goto(address);
        await this.#started();
    }

    async reload() {
        await this.page.reload();
        await this.#started();
    }

    wait(millis) {
        return this.context.clock.runFor(millis);
    }

    /** Lets time pass in one leap, as for a page in the background: what falls due fires once. */
    leap(millis) {
        return this.context.clock.fastForward(millis);
    }

    /** Puts a finger on a point of the stage. */
    press(x, y) {
        return this.touch('touchStart', [[x, y]]);
    }

    /** Lifts every finger. */
    release() {
        return this.touch('touchEnd', []);
    }

    /**
     * Sends a touch event of `type` for these fingers, each [x, y, id] on the stage. touchStart and
     * touchMove put each finger down there, or move it there if it is down already; touchEnd lifts
     * them there, or lifts every finger when none is listed. Fingers not listed stay as they are.
     */
    async touch(type, fingers) {
        const box = await this.page.locator('canvas').boundingBox();
        const scale = box.width / STAGE_WIDTH;
        await this.devtools.send('Input.dispatchTouchEvent', {
            type,
            touchPoints: fingers.map(([x, y, id = 0]) => (
                { x: box.x + x * scale, y: box.y + y * scale, id })),
        });
    }

    /** Hides the page or shows it again, as a phone does when another app comes up. */
    setHidden(hidden) {
        return this.page.evaluate((value) => {
            Object.defineProperty(document, 'hidden', { value, configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
    }

    /** The system's Back gesture. */
    async back() {
        const history = await this.devtools.send('Page.getNavigationHistory');
        const arrived = this.page.waitForEvent('framenavigated');
        await this.devtools.send('Page.navigateToHistoryEntry', {
            entryId: history.entries[history.currentIndex - 1].id,
        });
        await arrived;
    }

    historyEntry() {
        return this.page.evaluate(() => navigation.currentEntry.index);
    }

    whereabouts() {
        return this.page.evaluate(async () => (await import('./main.js')).app.whereabouts());
    }

    counts() {
        return this.page.evaluate(() => window.counts);
    }

    async store(name) {
        return JSON.parse(await this.page.evaluate((key) => localStorage[key], `brivomar/${name}`));
    }

    keptForOffline() {
        return eventually(() => this.page.evaluate(async () =>
            (await navigator.serviceWorker.getRegistration())?.active?.state), 'activated');
    }

    #started() {
        return eventually(() => this.page.locator('#notice').count(), 0);
    }
}
