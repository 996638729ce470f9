// The project's own programs, started for one test and stopped after it.

import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

export const ROOT = fileURLToPath(new URL('../../..', import.meta.url));
export const SITE = join(ROOT, 'build/web');
export const SEED = 7;

const PROGRAMS = process.env.BRIVOMAR_PROGRAMS ?? join(ROOT, 'build');
const scratch = mkdtempSync(join(tmpdir(), 'brivomar-web-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));

export const newFolder = () => mkdtempSync(join(scratch, 'folder-'));

function start(t, name, options) {
    const child = spawn(join(PROGRAMS, name), options, { stdio: ['pipe', 'pipe', 'inherit'] });
    const ended = once(child, 'exit');
    const stop = () => {
        child.kill();
        return ended;
    };
    t.after(stop);
    const lines = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
    const readLine = async () => {
        const { done, value } = await lines.next();
        if (done) throw new Error(`${name} has ended`);
        return value;
    };
    return { input: child.stdin, readLine, stop };
}

export async function startServer(t, site = SITE) {
    const { readLine, stop } = start(t, 'brivomar-server', [
        '--db', join(newFolder(), 'scores.db'), '--listen', '127.0.0.1:0', '--web', site,
    ]);
    return { address: await readLine(), stop };
}

/** Headers that belong to one connection, or to a body as it was sent, and are not passed on. */
const HOP_HEADERS = ['connection', 'content-encoding', 'content-length', 'host', 'keep-alive',
    'transfer-encoding', 'accept-encoding'];

const passedOn = (headers) => Object.fromEntries(
    Object.entries(headers).filter(([name]) => !HOP_HEADERS.includes(name.toLowerCase())));

/**
 * A server in front of `target` that passes every request on, and lengthens the reply to each
 * post by `padding` spaces, as a host that wraps replies might. Answers its address.
 */
export async function startPaddingProxy(t, target, padding) {
    const proxy = createServer(async (request, reply) => {
        const chunks = [];
        for await (const chunk of request) chunks.push(chunk);
        const post = request.method === 'POST';
        try {
            const answer = await fetch(target + request.url, {
                method: request.method,
                headers: passedOn(request.headers),
                body: post ? Buffer.concat(chunks) : undefined,
                redirect: 'manual',
            });
            const body = Buffer.from(await answer.arrayBuffer());
            reply.writeHead(answer.status, passedOn(Object.fromEntries(answer.headers)));
            reply.end(post ? Buffer.concat([body, Buffer.alloc(padding, ' ')]) : body);
        } catch {
            reply.writeHead(502).end();
        }
    }).listen(0, '127.0.0.1');
    t.after(() => {
        proxy.close();
        proxy.closeAllConnections();
    });
    await once(proxy, 'listening');
    return `http://127.0.0.1:${proxy.address().port}`;
}

/** The desktop app without a window: a function from a command to its answer. */
export function startDriver(t, server) {
    const { input, readLine } = start(t, 'brivomar-drive', [
        '--data-dir', newFolder(), '--seed', String(SEED), '--server', server.address,
    ]);
    return async (command) => {
        input.write(`${command}\n`);
        const answer = JSON.parse(await readLine());
        if (!answer.ok) throw new Error(`${command}: ${answer.error}`);
        return answer;
    };
}
