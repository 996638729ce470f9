/** Background requests. `deliver` gets each one's id, and its bytes or null for a failure. */
export class Requests {
    #deliver;
    #underWay = new Map();

    constructor(deliver) {
        this.#deliver = deliver;
    }

    /** A GET has `form` null; a post has `maxBytes` null, since its reply is not kept. */
    async start(id, address, form, maxBytes, silenceMillis) {
        const controller = new AbortController();
        this.#underWay.set(id, controller);
        let watchdog = null;
        const heard = () => {
            clearTimeout(watchdog);
            watchdog = setTimeout(() => controller.abort(), silenceMillis);
        };

        heard();
        const body = await send(address, form, controller.signal)
            .then((response) => readBody(response, maxBytes, heard))
            .catch(() => null);
        clearTimeout(watchdog);
        if (body === null) controller.abort();
        if (this.#underWay.delete(id)) this.#deliver(id, body);
    }

    cancel(id) {
        this.#underWay.get(id)?.abort();
        this.#underWay.delete(id);
    }
}

// The browser itself follows redirects to http and https only.
async function send(address, form, signal) {
    if (!/^https?:\/\//i.test(address)) throw new Error('not a web address');
    const post = form !== null && {
        method: 'POST',
        body: form,
        headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
        keepalive: true,  // The score still arrives when the player closes the page at once.
    };
    const response = await fetch(address, { signal, ...post });
    if (!response.ok) throw new Error(`status ${response.status}`);
    return response;
}

/**
 * With `maxBytes` null the bytes are dropped as they come, however many: the reply to a post only
 * tells that the post arrived, once it has arrived in full.
 */
async function readBody(response, maxBytes, heard) {
    const reader = response.body?.getReader();
    const chunks = [];
    let size = 0;
    while (reader) {
        heard();
        const { done, value } = await reader.read();
        if (done) break;
        if (maxBytes === null) continue;
        size += value.length;
        if (size > maxBytes) throw new Error('the reply is too long');
        chunks.push(value);
    }
    return new Uint8Array(await new Blob(chunks).arrayBuffer());
}
