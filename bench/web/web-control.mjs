// The ceiling headless Chromium puts on any page at 390x844 CSS px and the given device
// pixels a CSS pixel: the frame rate of a bare WebGL canvas of the game's size (control.html)
// drawing one full-size textured quad a frame, and drawing it with SPRITES small blended
// quads over it, as many as snow's flakes at most, SIZE CSS px each (a flake's 34 of the
// game's 1080 across, on a phone 390 CSS px wide). Prints one line of JSON.
//
//   node bench/web/web-control.mjs DPR [SPRITES [SIZE]]
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser } from '../../tests/web/Browser.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const scale = Number(process.argv[2] ?? 1);
const sprites = Number(process.argv[3] ?? 1600);
const size = Number(process.argv[4] ?? 12);
const server = await serve(dirname(fileURLToPath(import.meta.url)));
const url = `http://127.0.0.1:${server.address().port}/control.html`;
const result = { dpr: scale, sprites, size };

async function rate(query) {
  const browser = await Browser.launch({ width: 390, height: 844, touch: true, scale });
  try {
    await browser.goto(url + query);
    await browser.waitUntil('window.controlFrames && window.controlFrames() > 5', 20000,
      'the control page drawing');
    await new Promise((r) => setTimeout(r, 2000));
    const seconds = 5;
    const a = [await browser.evaluate('window.controlFrames()'), Date.now()];
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const b = [await browser.evaluate('window.controlFrames()'), Date.now()];
    return (1000 * (b[0] - a[0])) / (b[1] - a[1]);
  } finally {
    await browser.close();
  }
}

try {
  result.quadFps = await rate('');
  result.spritesFps = await rate(`?sprites=${sprites}&size=${size}`);
} finally {
  server.close();
}
console.log(JSON.stringify(result));
