// The app played with a finger in a phone's browser.

import assert from 'node:assert/strict';
import test from 'node:test';

import { eventually } from './support/phone.js';
import { Twins } from './support/twins.js';

const FIRST_GAME_STORE = 'corvinels';
const LAUNCHER_STORE = 'brivomarsss';

async function startFirstGame(twins) {
    await twins.tap('g1');
    await twins.wait(1000);
    await twins.tap('btn2');
    await twins.wait(2000);
}

/** Says YES until that has won points, ends the game, and returns the score. */
async function scoreAndStop(twins) {
    let score = 0;
    while (score === 0) {
        await twins.tap('mcGuess.btnYes');
        await twins.wait(1500);
        score = Number((await twins.find('tf_score')).text);
    }
    await twins.tap('btnMenu');
    await twins.wait(1000);
    return score;
}

// The reply to a post only says that it arrived: one longer than any other reply may be is taken
// as well, and the table that follows a post shows.
const LONGER_THAN_ANY_REPLY = 2 ** 21;

test('a game is played and posted, whatever the reply, and is still there offline', async (t) => {
    const twins = await Twins.start(t, () => {}, { paddedPosts: LONGER_THAN_ANY_REPLY });
    const { phone, server } = twins;
    await twins.lookAlike('launcher');
    await startFirstGame(twins);
    await twins.lookAlike('game');
    const score = await scoreAndStop(twins);

    for (let letters = 'GUEST'.length; letters > 0; --letters) await twins.backspace();
    await twins.type('ANN');
    await twins.lookAlike('form');
    const posted = phone.page.waitForResponse(/submit/);
    await twins.tap('leader.btnSubmit');
    if (await twins.find('consent.btnYes')) await twins.tap('consent.btnYes');
    const post = new URLSearchParams((await posted).request().postData());
    const table = new URLSearchParams(await (await fetch(
        `${server.address}/loadAir.php?gameid=${post.get('gameid')}&mod=${post.get('gameMode')}`,
    )).text());
    assert.deepEqual([table.get('nick0'), table.get('score0')], ['ANN', String(score)]);
    await twins.wait(3000);
    await twins.lookAlike('table');

    await twins.back();
    assert.equal(await phone.whereabouts(), 'menu//');
    await twins.lookAlike('scored');

    await phone.keptForOffline();
    await server.stop();
    await phone.context.setOffline(true);
    await phone.reload();
    await phone.wait(5000);
    assert.equal((await phone.store(FIRST_GAME_STORE)).score, score);
    assert.equal((await phone.store(LAUNCHER_STORE)).score, score);
    await twins.lookAlike('offline');
    assert.deepEqual(phone.errors, []);
});

test('no frame is asked for while nothing moves', async (t) => {
    const twins = await Twins.start(t);
    const framesWhileWaiting = async () => {
        const before = await twins.phone.counts();
        await twins.wait(5000);
        return (await twins.phone.counts()).frames - before.frames;
    };
    assert.equal(await framesWhileWaiting(), 0);
    await startFirstGame(twins);
    assert.ok(await framesWhileWaiting() > 0);
    await twins.back();
    await twins.wait(1000);
    assert.equal(await framesWhileWaiting(), 0);
});

test('Back closes a panel, then a game, and leaves the page only from the menu', async (t) => {
    const twins = await Twins.start(t);
    await twins.tap('btnMore');
    await twins.lookAlike('more-games');
    await twins.back();
    await twins.tap('g1');
    await twins.wait(1000);
    await twins.lookAlike('game-menu');
    await twins.back();

    await twins.phone.back();
    await eventually(() => twins.phone.page.url(), 'about:blank');
});

test('without a share sheet the message is copied, and a link is handed on', async (t) => {
    const twins = await Twins.start(t, () => delete Navigator.prototype.share);
    const { context, devtools, page } = twins.phone;
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const { share } = (await twins.tap('btnShare')).find((event) => event.share);
    await eventually(() => page.evaluate(() => navigator.clipboard.readText()), share.message);

    await twins.wait(5000);
    const opened = [];
    devtools.on('Page.windowOpen', ({ url }) => opened.push(url));
    await devtools.send('Page.enable');
    const { open } = (await twins.tap('btnBest')).find((event) => event.open);
    await eventually(() => opened, [open]);
});

test('a touch unlocks the sound, and hiding the page silences it', async (t) => {
    const twins = await Twins.start(t);
    const soundsOfAnAnswer = async (hidden) => {
        await twins.phone.setHidden(hidden);
        const before = await twins.phone.counts();
        await twins.tap('mcGuess.btnYes');
        await twins.wait(1500);
        return (await twins.phone.counts()).sounds - before.sounds;
    };
    await startFirstGame(twins);
    await eventually(() => twins.phone.page.evaluate(() => window.speaker.state), 'running');
    assert.equal(await soundsOfAnAnswer(true), 0);
    assert.equal(await soundsOfAnAnswer(false), 1);
});

for (const [when, downBeforeHiding] of Object.entries({ 'is down as the page hides': true,
    'goes down while the page is hidden': false })) {
    test(`a finger that ${when} is let go of, and its lift does nothing`, async (t) => {
        const twins = await Twins.start(t);
        const { phone } = twins;
        await twins.tap('g1');
        await twins.wait(1500);
        // The game starts as its button is released. A browser may send no cancel as it hides a
        // page, and this thumb stays down until the page is back.
        const [x, y, width, height] = (await twins.find('btn2')).box;
        const thumb = [x + width / 2, y + height / 2, 1];
        const putDownTheThumb = async () => {
            await phone.touch('touchStart', [thumb]);
            await twins.desktop(`down ${thumb.join(' ')}`);
        };
        if (downBeforeHiding) await putDownTheThumb();
        await phone.setHidden(true);
        await twins.desktop('background');
        if (!downBeforeHiding) await putDownTheThumb();
        await phone.setHidden(false);
        await twins.desktop('foreground');
        await twins.wait(500);
        await phone.touch('touchEnd', [thumb]);
        await twins.desktop(`up ${thumb.join(' ')}`);
        await twins.wait(1500);
        assert.equal(await phone.whereabouts(), 'game/g1/menu');
        await twins.tap('btn2');
        await twins.wait(1500);
        assert.equal(await phone.whereabouts(), 'game/g1/game');
    });
}

test('nothing touched before the page hid keeps anything shut once it is back', async (t) => {
    const { phone } = await Twins.start(t);
    // Game 5's tile opens its menu as it is pressed, and START comes up under the finger.
    const tile = [141, 521];
    await phone.press(...tile);
    await phone.setHidden(true);
    await phone.release();
    // The page's timer fires once, late, and the app drops the time that it overslept.
    await phone.leap(10_000);
    await phone.setHidden(false);
    await phone.wait(100);
    assert.equal(await phone.whereabouts(), 'game/g5/menu');
    await phone.press(...tile);
    await phone.release();
    await phone.wait(1000);
    assert.equal(await phone.whereabouts(), 'game/g5/game');
});

for (const [trouble, prepare] of Object.entries({
    forbidden: () => Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('denied', 'SecurityError'); },
    }),
    full: () => {
        Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    },
})) {
    test(`play goes on when storage is ${trouble}`, async (t) => {
        const twins = await Twins.start(t, prepare);
        await startFirstGame(twins);
        await scoreAndStop(twins);
        await twins.back();
        await twins.lookAlike(`storage-${trouble}`);
        assert.deepEqual(twins.phone.errors, []);
    });
}
