// The project's own programs, started for one test and stopped after it.

import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, rmSync } from 'node:fs';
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
