// The web version in a phone-sized headless Chromium with touch: it loads, a new game
// starts and a choice is made, and after a reload the menu offers Continue, which brings
// back the same day; a second tab on the same save waits for the first. Screenshots go to
// the folder given (build/web-test/ by default).
//
//   node tests/web/browser-test.mjs SITE_FOLDER [SCREENSHOT_FOLDER]
import { mkdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import { Browser } from './Browser.mjs';
import { Checks } from './Checks.mjs';
import { NEW_GAME, chooseAnOption } from './Journeys.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const site = resolve(process.argv[2] ?? 'build/web');
const shots = resolve(process.argv[3] ?? 'build/web-test');
mkdirSync(shots, { recursive: true });

function object(dump, name) {
  const found = dump.objects.find((o) => o.name === name);
  if (!found) throw new Error(`the dump of scene ${dump.scene} has no object ${name}`);
  return found;
}

// The mean brightness (0..255) of each row of a screenshot, 8-bit RGB or RGBA.
function rowBrightness(file) {
  const png = readFileSync(file);
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = { 2: 3, 6: 4 }[png[25]];
  if (png[24] !== 8 || !channels || png[28] !== 0) throw new Error(`${file}: not a plain 8-bit PNG`);
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const data = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  let previous = Buffer.alloc(stride);
  const rows = [];
  for (let y = 0; y < height; y++) {
    const filter = data[y * (stride + 1)];
    const row = Buffer.from(data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? row[i - channels] : 0;
      const up = previous[i];
      const corner = i >= channels ? previous[i - channels] : 0;
      const p = left + up - corner;
      const paeth = Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - corner)
        ? left : Math.abs(p - up) <= Math.abs(p - corner) ? up : corner;
      row[i] = (row[i] + [0, left, up, (left + up) >> 1, paeth][filter]) & 255;
    }
    let sum = 0;
    for (let x = 0; x < width; x++) sum += row[x * channels] + row[x * channels + 1] + row[x * channels + 2];
    rows.push(sum / (width * 3));
    previous = row;
  }
  return rows;
}

const checks = new Checks('browser test');
const check = (what, ok, detail) => checks.check(what, ok, detail);

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await Browser.launch({ width: 390, height: 844, touch: true });
const started = 'window.hopeColony && (window.hopeColony.started || !!window.hopeColony.failed)';
try {
  await browser.goto(url);
  await browser.waitUntil(started, 20000, 'the game starting');
  check('the game starts', await browser.evaluate('window.hopeColony.started'),
    await browser.evaluate('window.hopeColony.failed'));
  const menu = await browser.evaluate('window.hopeColony.run("wait 0.5")');
  check('the first page is the main menu', menu.scene === 'MainMenu', menu.scene);
  check('a fresh browser offers no Continue',
    object(menu, 'ContinueButton').controls.interactable === false);
  check('the page has no quit button', !menu.objects.some((o) => o.name === 'QuitButton'));
  const canvas = await browser.evaluate(
    '(() => { const c = document.getElementById("canvas"); return [c.clientWidth, c.clientHeight]; })()');
  check('the canvas fills the phone screen', canvas[0] === 390 && canvas[1] === 844,
    JSON.stringify(canvas));
  await browser.screenshot(join(shots, 'menu.png'));
  // A 19.5:9 phone is taller than the game's screen: the sky and the quay go on above and
  // below it, with no black bar at either edge.
  const rows = rowBrightness(join(shots, 'menu.png'));
  const edges = [rows[0], rows[40], rows[rows.length - 41], rows[rows.length - 1]];
  check('the scene reaches the top and the bottom of a tall phone', edges.every((b) => b > 12),
    JSON.stringify(edges.map(Math.round)));

  const audioState = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';
  const silentAtFirst = await browser.evaluate(audioState);
  // A finger on "How to play": the logical screen (1080 wide) fills the phone's width and
  // sits in the middle of its height.
  const about = object(menu, 'AboutButton').rect;
  const scale = 390 / 1080;
  const top = (844 - 1920 * scale) / 2;
  await browser.tap((about[0] + about[2] / 2) * scale, top + (about[1] + about[3] / 2) * scale);
  await new Promise((r) => setTimeout(r, 500));
  const tapped = await browser.evaluate('window.hopeColony.run("frames 1")');
  check('a tap on How to play opens its panel',
    object(tapped, 'AçıklamaPanel').activeInHierarchy === true);
  await browser.screenshot(join(shots, 'about.png'));
  const afterTap = await browser.evaluate(audioState);
  check('sound waits for the first tap and starts with it',
    silentAtFirst === 'suspended' && afterTap === 'running', `${silentAtFirst} then ${afterTap}`);
  await browser.evaluate('history.back()');
  await new Promise((r) => setTimeout(r, 500));
  const back = await browser.evaluate('window.hopeColony.run("frames 1")');
  check('the back gesture closes it again, and the page stays',
    object(back, 'AçıklamaPanel').activeInHierarchy === false && back.scene === 'MainMenu');

  const arrived = await browser.evaluate(`window.hopeColony.run(${JSON.stringify(NEW_GAME)})`);
  check('a new game reaches the colony', arrived.scene === 'Game', arrived.scene);
  const game = await chooseAnOption(browser);
  const day = object(game, 'TimeText').controls.text;
  check('the choice moved the day on', day === '1', day);
  await browser.screenshot(join(shots, 'game.png'));
  const gameRows = rowBrightness(join(shots, 'game.png'));
  check('the colony too reaches both edges',
    gameRows[0] > 12 && gameRows[gameRows.length - 1] > 12,
    `${Math.round(gameRows[0])} and ${Math.round(gameRows[gameRows.length - 1])}`);

  let message = '';
  try {
    await browser.evaluate('window.hopeColony.run("frames 1\\nclick NoSuchButton")');
  } catch (err) {
    message = String(err.message);
  }
  check('a bad line rejects with the runner\'s message',
    message.includes('hopeColony.run:2: error: no object named "NoSuchButton"'), message);
  // The hook plays its frames as the browser draws them, not all at once.
  const took = await browser.evaluate(
    '(async () => { const t = performance.now(); await window.hopeColony.run("frames 30"); ' +
    'return performance.now() - t; })()');
  check('thirty frames of a script take thirty browser frames', took >= 250, `${took} ms`);

  await browser.waitUntil('!window.hopeColony.saving()', 10000, 'the save reaching IndexedDB');
  await browser.reload();
  await browser.waitUntil(started, 20000, 'the game starting again');
  const again = await browser.evaluate('window.hopeColony.run("wait 0.5")');
  check('after a reload the menu offers Continue',
    again.scene === 'MainMenu' && object(again, 'ContinueButton').controls.interactable === true);
  await browser.screenshot(join(shots, 'continue.png'));
  const continued = await browser.evaluate(
    'window.hopeColony.run("click ContinueButton\\nwait 1")');
  check('Continue brings back the same day',
    continued.scene === 'Game' && object(continued, 'TimeText').controls.text === day,
    `${continued.scene} day ${object(continued, 'TimeText').controls.text}`);
  await browser.screenshot(join(shots, 'continued.png'));

  // Two tabs on one save: the second waits, saying why, and takes the game up by itself
  // once the first is closed. (A tab that only goes to another address may keep its hold
  // for a while; a closed one lets go at once.) This tab steps aside meanwhile.
  await browser.waitUntil('!window.hopeColony.saving()', 10000, 'the save reaching IndexedDB');
  await browser.goto('about:blank');
  const first = await browser.openTab(url);
  await first.waitUntil(started, 30000, 'a new tab starting the game');
  const second = await browser.openTab(url);
  await second.waitUntil('window.hopeColony && window.hopeColony.elsewhere', 20000,
    'the second tab noticing the first');
  await new Promise((r) => setTimeout(r, 1000));
  const status = await second.evaluate('document.getElementById("status").textContent');
  check('a second tab on the same save does not start the game, and says why',
    !(await second.evaluate('window.hopeColony.started')) && status.includes('another tab'),
    status);
  await second.screenshot(join(shots, 'second-tab.png'));
  await first.closeTab();
  await second.page('Page.bringToFront', {});  // a tab out of sight draws no frames
  await second.waitUntil(started, 20000, 'the second tab starting once the first has closed');
  const taken = await second.evaluate('window.hopeColony.run("wait 0.5")');
  check('then it starts, with the same saved game',
    taken.scene === 'MainMenu' && object(taken, 'ContinueButton').controls.interactable === true);
  await second.closeTab();
  await browser.page('Page.bringToFront', {});
  await browser.goto(url);
  await browser.waitUntil(started, 20000, 'the first tab starting again');

  // Installed: the service worker holds every file, so the game starts with the server gone.
  const kept = await browser.evaluate(`(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    if (names.length !== 1) return 'caches: ' + names.join(', ');
    const cache = await caches.open(names[0]);
    for (const f of ['index.html', 'boot.js', 'hope-colony.js', 'hope-colony.wasm',
                     'hope-colony.data', 'manifest.webmanifest', 'icon.svg']) {
      if (!(await cache.match(f))) return 'not kept: ' + f;
    }
    return 'ok';
  })()`);
  check('the service worker keeps every file of the game', kept === 'ok', kept);
  const manifest = await browser.evaluate(
    'fetch("manifest.webmanifest").then((r) => r.json())');
  check('the manifest names the game and asks for portrait',
    manifest.name === 'Hope Colony' && manifest.orientation === 'portrait' &&
    manifest.icons.length > 0);
  await new Promise((r) => server.close(r));
  await browser.reload();
  await browser.waitUntil(started, 20000, 'the game starting offline');
  const offline = await browser.evaluate('window.hopeColony.run("wait 0.5")');
  check('without the server the game starts from the offline copy, the save kept',
    offline.scene === 'MainMenu' && object(offline, 'ContinueButton').controls.interactable);
} catch (err) {
  checks.broke(err, browser);
} finally {
  await browser.close();
  if (server.listening) server.close();
}
console.log(`Screenshots in ${shots}`);
checks.finish();
