const CHANNELS = 32;

/** Sound through Web Audio. Browsers keep a page silent until the player has touched it. */
export class Speaker {
    #context = null;
    #master = null;
    #masterVolume = 1;
    #buffers = new Map();
    #playing = new Set();

    constructor() {
        // Not just once: a phone call or another app may suspend the sound again.
        for (const gesture of ['touchend', 'mousedown', 'keyup']) {
            addEventListener(gesture, () => this.#unlock());
        }
    }

    /** `samples` is a view of the app's memory, good only during this call. */
    play(name, samples, sampleRate, volume, loops, startSample) {
        // A suspended context would keep the sounds and later play them all at once.
        if (this.#context?.state !== 'running' || this.#playing.size >= CHANNELS) return;
        if (!this.#buffers.has(name)) {
            const buffer = this.#context.createBuffer(1, samples.length, sampleRate);
            buffer.getChannelData(0).set(samples);
            this.#buffers.set(name, buffer);
        }
        const buffer = this.#buffers.get(name);
        const start = startSample / sampleRate;
        const source = new AudioBufferSourceNode(this.#context, {
            buffer, loop: loops > 0, loopStart: start, loopEnd: buffer.duration,
        });
        source.connect(new GainNode(this.#context, { gain: volume })).connect(this.#master);
        source.onended = () => this.#playing.delete(source);
        source.start(0, start, (buffer.duration - start) * (loops + 1));
        this.#playing.add(source);
    }

    stopAll() {
        for (const source of this.#playing) source.stop();
        this.#playing.clear();
    }

    setMasterVolume(volume) {
        this.#masterVolume = volume;
        if (this.#master) this.#master.gain.value = volume;
    }

    #unlock() {
        if (!this.#context) {
            this.#context = new AudioContext();
            this.#master = new GainNode(this.#context, { gain: this.#masterVolume });
            this.#master.connect(this.#context.destination);
        }
        // Without a sound device this fails, and the app plays on in silence.
        if (this.#context.state !== 'running') this.#context.resume().catch(() => {});
    }
}
