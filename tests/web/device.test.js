// What the page does for the app, tried in the browser without a game in the way.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { once } from 'node:events';
import { appendFileSync, cpSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import test from 'node:test';
import { gzipSync } from 'node:zlib';

import { Phone, eventually } from './support/phone.js';
import { ROOT, SITE, newFolder, startServer } from './support/programs.js';

async function openPage(t, site) {
    const phone = await Phone.switchOn(t);
    await phone.open((await startServer(t, site)).address);
    return phone;
}

/** A server on another origin that lets the page read its replies. Answers the origin. */
async function startOtherServer(t, answer) {
    const server = createServer((request, reply) => {
        reply.setHeader('Access-Control-Allow-Origin', '*');
        answer(request, reply);
    }).listen(0, '127.0.0.1');
    t.after(() => {
        server.close();
        server.closeAllConnections();
    });
    await once(server, 'listening');
    return `http://127.0.0.1:${server.address().port}`;
}

test('the whole page is at most 1 MB to download', (t) => {
    const bytes = readdirSync(SITE)
        .reduce((sum, file) => sum + gzipSync(readFileSync(join(SITE, file))).length, 0);
    t.diagnostic(`${bytes} bytes, compressed`);
    assert.ok(bytes <= 1_000_000);
});

test('a new build replaces the one that was kept', async (t) => {
    const site = newFolder();
    cpSync(SITE, site, { recursive: true });
    const phone = await openPage(t, site);
    await phone.keptForOffline();

    appendFileSync(join(site, 'main.js'), 'document.title = "newer";');
    const writeWorker = join(ROOT, 'backends/web/service_worker.cmake');
    execFileSync('cmake', [`-DSITE=${site}`, '-P', writeWorker]);
    const builds = () => phone.page.evaluate(() => caches.keys());
    const [oldBuild] = await builds();
    await phone.page.evaluate(async () => {
        await (await navigator.serviceWorker.ready).update();
    });
    await eventually(async () => (await builds()).includes(oldBuild), false);

    await phone.reload();
    assert.equal(await phone.page.title(), 'newer');
    assert.deepEqual(phone.errors, []);
});

test('a page file changed after its build is not kept, and the next start tries again', async (t) => {
    const site = newFolder();
    cpSync(SITE, site, { recursive: true });
    const phone = await openPage(t, site);
    await phone.keptForOffline();
    const builds = () => phone.page.evaluate(() => caches.keys());
    const [oldBuild] = await builds();

    const script = join(site, 'main.js');
    appendFileSync(script, 'document.title = "newer";');
    const built = readFileSync(script);
    execFileSync('cmake', [`-DSITE=${site}`, '-P', join(ROOT, 'backends/web/service_worker.cmake')]);
    // As a copy that a deploy was still writing, or a file swapped on the way.
    writeFileSync(script, built.subarray(0, built.length - 10));
    const update = () => phone.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        await registration.update().catch(() => {});
        return registration;
    });
    await update();
    const settled = () => phone.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !registration.installing && !registration.waiting;
    });
    await eventually(settled);
    assert.deepEqual(await builds(), [oldBuild]);
    await phone.reload();
    assert.equal(await phone.page.title(), 'Brivomar');

    writeFileSync(script, built);
    await update();
    await eventually(async () => (await builds()).includes(oldBuild), false);
    await phone.reload();
    assert.equal(await phone.page.title(), 'newer');
});

test('a damaged store is set aside, never over an earlier one', async (t) => {
    const phone = await openPage(t);
    const kept = await phone.page.evaluate(async () => {
        const { storage } = await import('./storage.js');
        localStorage.clear();
        for (const text of ['{first', '{second']) {
            storage.write('scores', text);
            storage.setAside('scores');
        }
        return [storage.read('scores'), ...Object.values(localStorage).sort()];
    });
    assert.deepEqual(kept, [null, '{first', '{second']);
});

test('sharing, copying and opening wait until the finger lifts', async (t) => {
    const phone = await openPage(t);
    await phone.page.evaluate(async () => {
        const system = new (await import('./system.js')).System();
        window.calls = [];
        const record = (what) => calls.push([what, window.event?.type]);
        navigator.share = ({ title, text }) => record(`${title}: ${text}`);
        navigator.clipboard.writeText = record;
        window.open = record;
        addEventListener('pointerdown', () => {
            system.share('title', 'shared');
            system.copy('copied');
            system.open('market://details?id=app');
        });
    });

    await phone.press(1, 1);
    await phone.release();
    await eventually(() => phone.page.evaluate(() => calls), [
        ['title: shared', 'pointerup'],
        ['copied', 'pointerup'],
        ['market://details?id=app', 'pointerup'],
    ]);
});

test('a request ends in its bytes or in a failure, whatever the server does', async (t) => {
    const replies = {
        '/bytes': (reply) => reply.end(Buffer.from([0, 200, 255])),
        '/empty': (reply) => reply.writeHead(204).end(),
        '/refused': (reply) => reply.writeHead(500).end('no'),
        '/too-long': (reply) => reply.write('x'.repeat(2000)),
        '/to-a-file': (reply) => reply.writeHead(302, { Location: 'file:///etc/passwd' }).end(),
        '/silent': () => {},
    };
    const origin = await startOtherServer(t, (request, reply) => replies[request.url](reply));
    const phone = await openPage(t);

    await phone.page.evaluate(async ([origin, paths]) => {
        window.outcomes = {};
        const { Requests } = await import('./requests.js');
        const requests = new Requests((id, body) => outcomes[id] = body && [...body]);
        for (const path of paths) requests.start(path, origin + path, null, 1000, 15_000);
        requests.start('not http', 'data:,text', null, 1000, 15_000);
        requests.start('cancelled', `${origin}/bytes`, null, 1000, 15_000);
        requests.cancel('cancelled');
    }, [origin, Object.keys(replies)]);

    const outcomes = () => phone.page.evaluate(() => window.outcomes);
    const atOnce = {
        '/bytes': [0, 200, 255], '/empty': [], '/refused': null, '/too-long': null,
        '/to-a-file': null, 'not http': null,
    };
    await eventually(outcomes, atOnce);
    await phone.wait(15_000);
    await eventually(outcomes, { ...atOnce, '/silent': null });
});

test('a post ends once its whole reply is in, and no request asks to skip a cache', async (t) => {
    const heard = [];
    const origin = await startOtherServer(t, (request, reply) => {
        const { 'cache-control': cacheControl, pragma } = request.headers;
        heard.push({ method: request.method, cacheControl, pragma });
        reply.end('x'.repeat(2000));
    });
    const phone = await openPage(t);

    await phone.page.evaluate(async (origin) => {
        window.outcomes = {};
        const { Requests } = await import('./requests.js');
        const requests = new Requests((id, body) => outcomes[id] = body && [...body]);
        requests.start('get', `${origin}/loadAir.php?gameid=240`, null, 1000, 15_000);
        requests.start('post', `${origin}/submitAir.php`, 'score=7', null, 15_000);
    }, origin);

    const outcomes = () => phone.page.evaluate(() => window.outcomes);
    await eventually(async () => Object.keys(await outcomes()).sort(), ['get', 'post']);
    const byMethod = (one, other) => one.method.localeCompare(other.method);
    assert.deepEqual(heard.sort(byMethod), [
        { method: 'GET', cacheControl: undefined, pragma: undefined },
        { method: 'POST', cacheControl: undefined, pragma: undefined },
    ]);
    assert.deepEqual(await outcomes(), { get: null, post: [] });
});
