// Starts the compiled app and connects it to the browser.

import loadProgram from './brivomar.js';
import { BackGesture } from './back_gesture.js';
import { listenToInput } from './input.js';
import { Loop } from './loop.js';
import { Painter, loadTypeface } from './painter.js';
import { Requests } from './requests.js';
import { Speaker } from './speaker.js';
import { storage } from './storage.js';
import { System } from './system.js';

const [program] = await Promise.all([loadProgram(), loadTypeface()]);

const canvas = document.querySelector('canvas');
const painter = new Painter(canvas, program.stageWidth, program.stageHeight);
const backGesture = new BackGesture(() => loop.run(() => app.back()));
const device = {
    painter,
    storage,
    speaker: new Speaker(),
    requests: new Requests((id, body) => loop.run(() => app.deliver(id, body))),
    system: new System(() => backGesture.leavePage()),
};
const [seed] = crypto.getRandomValues(new Uint32Array(1));
const server = new URL('.', location.href).href.slice(0, -1);

export const app = new program.WebApp(device, seed, server);
const loop = new Loop(app, () => painter.frame(() => app.draw()));

listenToInput(app, loop, painter);
addEventListener('resize', () => loop.repaint());
// A phone may take the canvas's memory away while the page is in the background.
canvas.addEventListener('contextrestored', () => loop.repaint());
document.addEventListener('visibilitychange', () => {
    loop.run(() => app.setActive(!document.hidden));
});
canvas.hidden = false;
loop.repaint();

// Only https and loopback pages have service workers. Without one the app just needs the network
// to start.
navigator.serviceWorker?.register('service_worker.js').catch((error) => {
    device.system.trace(`cannot be kept for offline use: ${error}`);
});
