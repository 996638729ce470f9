const FAMILY = 'Brivomar';
/** Large enough that a browser which rounds a letter's width to whole pixels loses nothing. */
const MEASURING_SIZE = 2048;

const fontOf = (size) => `${size}px ${FAMILY}`;
const cssColor = (rgba) => `#${rgba.toString(16).padStart(8, '0')}`;
const newContext = (width, height) =>
    Object.assign(document.createElement('canvas'), { width, height }).getContext('2d');

export async function loadTypeface() {
    document.fonts.add(await new FontFace(FAMILY, 'url(typeface.woff2)').load());
}

/** Draws the stage on a canvas that fits the window, at the device's own resolution. */
export class Painter {
    #canvas;
    #stageWidth;
    #stageHeight;
    #context;
    /** The groups that are being drawn, outermost first, and a spare canvas for each depth. */
    #groups = [];
    #layers = [];
    #ruler = newContext(1, 1);
    #advances = new Map();

    constructor(canvas, stageWidth, stageHeight) {
        this.#canvas = canvas;
        this.#stageWidth = stageWidth;
        this.#stageHeight = stageHeight;
        this.#context = canvas.getContext('2d', { alpha: false });
        this.#fitWindow();
    }

    /** The stage point under a point of the window. */
    toStage(clientX, clientY) {
        const { left, top, width, height } = this.#canvas.getBoundingClientRect();
        return [(clientX - left) / width * this.#stageWidth,
                (clientY - top) / height * this.#stageHeight];
    }

    /** Runs `draw` with the stage's units in place. */
    frame(draw) {
        this.#fitWindow();
        const scaleX = this.#canvas.width / this.#stageWidth;
        const scaleY = this.#canvas.height / this.#stageHeight;
        this.#context.setTransform(scaleX, 0, 0, scaleY, 0, 0);
        draw();
    }

    textWidth(text) {
        let width = 0;
        for (const letter of text) width += this.#advance(letter);
        return width;
    }

    /** Copies RGBA `pixels` into something that `drawPicture` takes. */
    makePicture(pixels, width, height) {
        const context = newContext(width, height);
        context.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
        return context.canvas;
    }

    save() {
        this.#context.save();
    }

    restore() {
        this.#context.restore();
    }

    transform(x, y, scale) {
        this.#context.transform(scale, 0, 0, scale, x, y);
    }

    clip(x, y, width, height) {
        this.#context.beginPath();
        this.#context.rect(x, y, width, height);
        this.#context.clip();
    }

    beginGroup(x, y, width, height) {
        const beneath = this.#context;
        const transform = beneath.getTransform();
        const box = this.#pixelBox(transform, x, y, width, height);
        this.#context = this.#layers[this.#groups.length] ??=
            newContext(this.#canvas.width, this.#canvas.height);
        this.#groups.push({ beneath, box });
        this.#context.save();
        this.#context.clearRect(...box);
        this.#context.setTransform(transform);
    }

    endGroup(alpha) {
        const layer = this.#context;
        const { beneath, box } = this.#groups.pop();
        layer.restore();
        this.#context = beneath;
        const [, , width, height] = box;
        if (width <= 0 || height <= 0) return;
        beneath.save();
        beneath.resetTransform();
        beneath.globalAlpha = alpha;
        beneath.drawImage(layer.canvas, ...box, ...box);
        beneath.restore();
    }

    fillRect(x, y, width, height, radius, color) {
        if (width <= 0 || height <= 0) return;
        const context = this.#context;
        context.fillStyle = cssColor(color);
        context.beginPath();
        context.roundRect(x, y, width, height, Math.max(radius, 0));
        context.fill();
    }

    fillPath(path, color) {
        this.#context.fillStyle = cssColor(color);
        this.#context.fill(path);
    }

    strokePath(path, lineWidth, color) {
        Object.assign(this.#context, {
            lineWidth, strokeStyle: cssColor(color), lineCap: 'round', lineJoin: 'round',
        });
        this.#context.stroke(path);
    }

    // Letter by letter, since not every browser can switch kerning and ligatures off, and a
    // learner must see "f" and "i" as two letters.
    drawText(text, x, y, size, color) {
        this.#context.font = fontOf(size);
        this.#context.fillStyle = cssColor(color);
        for (const letter of text) {
            this.#context.fillText(letter, x, y);
            x += this.#advance(letter) * size;
        }
    }

    drawPicture(picture, x, y, width, height) {
        this.#context.imageSmoothingQuality = 'high';
        this.#context.drawImage(picture, x, y, width, height);
    }

    #advance(letter) {
        if (!this.#advances.has(letter)) {
            this.#ruler.font = fontOf(MEASURING_SIZE);
            this.#advances.set(letter, this.#ruler.measureText(letter).width / MEASURING_SIZE);
        }
        return this.#advances.get(letter);
    }

    /** The whole pixels of the canvas that a box touches, as x, y, width and height. */
    #pixelBox(transform, x, y, width, height) {
        const from = transform.transformPoint({ x, y });
        const to = transform.transformPoint({ x: x + width, y: y + height });
        const left = Math.max(Math.floor(from.x), 0);
        const top = Math.max(Math.floor(from.y), 0);
        return [left, top, Math.min(Math.ceil(to.x), this.#canvas.width) - left,
                Math.min(Math.ceil(to.y), this.#canvas.height) - top];
    }

    // Size and place are whole device pixels, or the browser would blur the picture to fit.
    #fitWindow() {
        const canvas = this.#canvas;
        const roomWidth = document.body.clientWidth * devicePixelRatio;
        const roomHeight = document.body.clientHeight * devicePixelRatio;
        const scale = Math.min(roomWidth / this.#stageWidth, roomHeight / this.#stageHeight);
        const width = Math.max(Math.round(this.#stageWidth * scale), 1);
        const height = Math.max(Math.round(this.#stageHeight * scale), 1);
        if (canvas.width !== width || canvas.height !== height) {
            Object.assign(canvas, { width, height });
            this.#layers = [];
        }
        const css = (pixels) => `${Math.round(pixels) / devicePixelRatio}px`;
        Object.assign(canvas.style, {
            left: css((roomWidth - width) / 2), top: css((roomHeight - height) / 2),
            width: css(width), height: css(height),
        });
    }
}
