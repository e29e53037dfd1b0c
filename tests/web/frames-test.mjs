// How the web version draws its frames, on a phone of 390×844 CSS px at one and at three
// device pixels each. The still parts of the screen are composed ahead into a texture and
// each frame copies it: the main menu shows what it shows when every frame is drawn whole
// (?draw=whole), within one level of a colour channel on a few pixels, which is how
// differently the browser's software WebGL rounds a blend into a texture and into the
// canvas itself. A step of the game's loop slower than a frame leaves a measure on the
// page's timeline with where its time went: the first frame at three device pixels, which
// draws the sky from its SVG, is one. Through a new game's story to its first card the
// WebAssembly heap stays within 96 MB.
//
//   node tests/web/frames-test.mjs SITE_FOLDER
import { resolve } from 'node:path';
import { Browser } from './Browser.mjs';
import { Checks } from './Checks.mjs';
import { NEW_GAME } from './Journeys.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const site = resolve(process.argv[2] ?? 'build/web');
const checks = new Checks('frames test');
const check = (what, ok, detail) => checks.check(what, ok, detail);

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;

// The menu settled, as a screenshot of the page, and the game's slow steps so far.
async function menu(scale, query) {
  const browser = await Browser.launch({ width: 390, height: 844, touch: true, scale });
  try {
    await browser.goto(url + query);
    await browser.waitUntil('window.hopeColony && (window.hopeColony.started || !!window.hopeColony.failed)',
      60000, 'the game starting');
    await browser.evaluate('window.hopeColony.run("wait 3")');
    const { data } = await browser.page('Page.captureScreenshot', { format: 'png' });
    const steps = await browser.evaluate(`performance.getEntriesByName('hope step')
      .map((m) => ({ ms: m.duration, ...m.detail }))`);
    return { browser, data, steps };
  } catch (err) {
    checks.broke(err, browser);
    await browser.close();
    return null;
  }
}

// Channel by channel, how many values of two screenshots differ and by how much at most,
// decoded by the browser itself.
function compare(browser, a, b) {
  return browser.evaluate(`(async () => {
    const load = async (png) => {
      const blob = await (await fetch('data:image/png;base64,' + png)).blob();
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    };
    const a = await load(${JSON.stringify(a)});
    const b = await load(${JSON.stringify(b)});
    if (a.length !== b.length) return { sizes: [a.length, b.length] };
    let differ = 0;
    let most = 0;
    for (let i = 0; i < a.length; i++) {
      const d = Math.abs(a[i] - b[i]);
      if (d > 0) { ++differ; most = Math.max(most, d); }
    }
    return { values: a.length, differ, most };
  })()`);
}

try {
  for (const scale of [1, 3]) {
    const composed = await menu(scale, '');
    if (!composed) continue;
    const whole = await menu(scale, '?draw=whole');
    if (whole) {
      const d = await compare(composed.browser, composed.data, whole.data);
      check(`at ${scale} device pixels a CSS pixel, the menu composed ahead is the menu drawn whole`,
        !d.sizes && d.most <= 1 && d.differ * 1000 < d.values, JSON.stringify(d));
      await whole.browser.close();
    }
    if (scale === 3) {
      // The heap grows by a few megabytes at a time, as the game needs them: through the
      // story to the first card, its pictures drawn for 1170×2532 pixels.
      await composed.browser.evaluate(`window.hopeColony.run(${JSON.stringify(NEW_GAME)})`);
      const heapMb = await composed.browser.evaluate('wasmMemory.buffer.byteLength / 1048576');
      check('at three device pixels a new game keeps the WebAssembly heap within 96 MB',
        heapMb <= 96, `${heapMb} MB`);
      // The sky's SVG drawn for a canvas of 1170×2532 pixels takes longer than a frame.
      const slow = composed.steps.find((s) => s.svgs > 0);
      check('a slow step is measured on the page, with its SVGs and the time each part took',
        slow !== undefined && slow.ms >= 20 && slow.render > 0 && slow.render <= slow.ms &&
        slow.game >= 0 && slow.present >= 0 && slow.pictures >= slow.svgs,
        JSON.stringify(composed.steps));
    }
    await composed.browser.close();
  }
} catch (err) {
  checks.fail(err.message);
} finally {
  server.close();
}
checks.finish();
