// The page as a phone installs it and a screen reader uses it, in a headless Chromium of
// 390×844 CSS px at three pixels a point, with touch: its icons, its language, a pinch
// left to the browser, and the card and its answers in the accessibility tree, where a
// press of an answer's button plays the day. Screenshots go to the folder given.
//
//   node tests/web/page-test.mjs SITE_FOLDER [SCREENSHOT_FOLDER]
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { Browser } from './Browser.mjs';
import { Checks } from './Checks.mjs';
import { NEW_GAME } from './Journeys.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const site = resolve(process.argv[2] ?? 'build/web');
const shots = resolve(process.argv[3] ?? 'build/web-test');
mkdirSync(shots, { recursive: true });


function object(dump, name) {
  const found = dump.objects.find((o) => o.name === name && o.activeInHierarchy);
  if (!found) throw new Error(`the dump of scene ${dump.scene} has no object ${name} in view`);
  return found;
}

// The width, height and colour type of a PNG, from its header.
function pngHeader(bytes) {
  const b = Buffer.from(bytes);
  if (b.toString('latin1', 1, 4) !== 'PNG') return null;
  return { width: b.readUInt32BE(16), height: b.readUInt32BE(20), alpha: b[25] === 6 };
}

const checks = new Checks('page test');
const check = (what, ok, detail) => checks.check(what, ok, detail);

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await Browser.launch({ width: 390, height: 844, touch: true });
const started = 'window.hopeColony && (window.hopeColony.started || !!window.hopeColony.failed)';
const run = (script) => browser.evaluate(`window.hopeColony.run(${JSON.stringify(script)})`);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's accessibility tree as a screen reader gets it: each node that is not
// ignored, with its role, name and description.
async function tree() {
  const { nodes } = await browser.page('Accessibility.getFullAXTree', {});
  return nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role?.value, name: n.name?.value ?? '', description: n.description?.value ?? '',
    node: n.backendDOMNodeId,
  }));
}
const buttonsOf = (nodes) => nodes.filter((n) => n.role === 'button');
// Presses a button of the tree as a screen reader does: a click on its element.
async function press(node) {
  const { object: handle } = await browser.page('DOM.resolveNode', { backendNodeId: node.node });
  await browser.page('Runtime.callFunctionOn',
    { objectId: handle.objectId, functionDeclaration: 'function () { this.click(); }' });
}
// The page's reading follows the screen within a fifth of a second while it moves.
const settle = () => pause(400);
// The slips that explain the colony the first time, put away through their own buttons.
async function closeExplanations() {
  for (let explained = 0; explained < 3; ++explained) {
    await settle();
    const got = buttonsOf(await tree()).find((b) => b.name === 'Got it');
    if (!got) break;
    await press(got);
  }
}

try {
  await browser.page('Emulation.setDeviceMetricsOverride',
    { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
  await browser.page('Accessibility.enable', {});
  await browser.page('DOM.enable', {});
  await browser.goto(url);
  await browser.waitUntil(started, 20000, 'the game starting');
  check('the game starts', await browser.evaluate('window.hopeColony.started'),
    await browser.evaluate('window.hopeColony.failed'));

  // Installed: the icons a launcher and iOS look for, each the size it says.
  const manifest = await browser.evaluate('fetch("manifest.webmanifest").then((r) => r.json())');
  const icons = [];
  for (const icon of manifest.icons.filter((i) => i.type === 'image/png')) {
    const bytes = await browser.evaluate(
      `fetch(${JSON.stringify(icon.src)}).then((r) => r.arrayBuffer()).then((b) => [...new Uint8Array(b)])`);
    icons.push({ ...icon, png: pngHeader(bytes) });
  }
  const icon = (size, purpose) => icons.find((i) => i.sizes === `${size}x${size}` &&
    i.purpose.split(' ').includes(purpose) && i.png?.width === size && i.png?.height === size);
  check('the manifest lists PNG icons of 192 and 512 px, each that size',
    icon(192, 'any') && icon(512, 'any'), JSON.stringify(icons));
  const maskable = icons.find((i) => i.purpose === 'maskable');
  check('a maskable icon of its own, opaque to the edges as a mask needs',
    maskable && maskable.png?.width >= 512 && !maskable.png.alpha && !icon(512, 'any')?.purpose
      .includes('maskable'), JSON.stringify(maskable));
  const apple = await browser.evaluate(`(async () => {
    const link = document.querySelector('link[rel="apple-touch-icon"]');
    if (!link) return null;
    const b = await (await fetch(link.href)).arrayBuffer();
    return [...new Uint8Array(b)];
  })()`);
  const applePng = apple && pngHeader(apple);
  check('an apple-touch-icon of 180 px with no transparency for iOS to fill black',
    applePng?.width === 180 && applePng.height === 180 && !applePng.alpha, JSON.stringify(applePng));
  const kept = await browser.evaluate(`(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    const missing = [];
    for (const f of ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png',
                     'apple-touch-icon.png', 'reading.js']) {
      if (!(await cache.match(f))) missing.push(f);
    }
    return missing.join(', ');
  })()`);
  check('the offline copy keeps the icons and the reading', kept === '', kept);
  check('the page has a description',
    (await browser.evaluate('document.querySelector(\'meta[name="description"]\')?.content ?? ""'))
      .length > 40);

  // Zoom is the browser's: the viewport allows it, and a pinch begun on a button zooms the
  // page without pressing the button under the finger that stays.
  const viewport = await browser.evaluate('document.querySelector(\'meta[name="viewport"]\').content');
  check('the viewport no longer forbids zoom',
    !/user-scalable\s*=\s*(no|0)/.test(viewport) && !/maximum-scale\s*=\s*1(\D|$)/.test(viewport),
    viewport);
  const menu = await run('wait 0.5');
  const about = object(menu, 'AboutButton').rect;
  const scale = 390 / 1080;
  const top = (844 - 1920 * scale) / 2;
  const at = { x: (about[0] + about[2] / 2) * scale, y: top + (about[1] + about[3] / 2) * scale };
  const touch = (type, points) => browser.page('Input.dispatchTouchEvent',
    { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  // Two fingers on the button, the second moving away from the first, which stays; the
  // second lifts, then the first, where it came down.
  const pinch = async (spread) => {
    await touch('touchStart', [[at.x, at.y]]);
    await pause(50);
    await touch('touchStart', [[at.x, at.y], [at.x + 20, at.y + 20]]);
    for (let step = 1; step <= 10; ++step) {
      const d = 20 + spread * step;
      await touch('touchMove', [[at.x, at.y], [at.x + d, at.y + d]]);
      await pause(16);
    }
    await touch('touchMove', [[at.x, at.y]]);
    await pause(50);
    await touch('touchEnd', []);
    await pause(300);
  };
  const aboutOpen = async () =>
    (await run('frames 1')).objects.find((o) => o.name === 'AçıklamaPanel').activeInHierarchy;
  // The headless browser may leave the first two-finger gesture after a load unrecognised
  // (here about one load in three); it gets three tries.
  let zoom = 1;
  let pinchPressed = false;
  for (let attempt = 0; attempt < 3 && zoom <= 1.05; ++attempt) {
    await pinch(12);
    zoom = await browser.evaluate('window.visualViewport.scale');
    pinchPressed = pinchPressed || await aboutOpen();
  }
  check('a pinch zooms the page', zoom > 1.05, `scale ${zoom}`);
  const canvas = await browser.evaluate(
    '(() => { const c = document.getElementById("canvas"); return [c.clientWidth, c.clientHeight]; })()');
  check('the canvas still fills the phone screen', canvas[0] === 390 && canvas[1] === 844,
    JSON.stringify(canvas));
  await browser.screenshot(join(shots, 'page-pinched.png'));
  // Zoomed in, a tap still lands on what is drawn under it. (The protocol places a touch
  // in CSS pixels from the corner of what is in view.)
  const [viewLeft, viewTop] =
    await browser.evaluate('[visualViewport.offsetLeft, visualViewport.offsetTop]');
  await browser.tap(at.x - viewLeft, at.y - viewTop);
  await pause(300);
  check('zoomed in, a tap on How to play opens it', await aboutOpen());
  await run('key ESCAPE\nwait 0.5');
  await browser.page('Emulation.resetPageScaleFactor', {});
  // A pinch that has not yet begun to move: both fingers still, over the button.
  await pinch(0);
  check('a pinch, or two fingers held still, press nothing of the game',
    !pinchPressed && !(await aboutOpen()));

  // The colony: the card is read, its answers are buttons, and a press of one through the
  // page plays the day as a tap does.
  const arrived = await run(NEW_GAME);
  check('a new game reaches the colony', arrived.scene === 'Game', arrived.scene);
  await closeExplanations();
  await run('wait 2');  // the answers take a tap once the card has been in view a moment
  await settle();
  const game = await run('frames 1');
  await settle();
  const request = object(game, 'Request').controls.text;
  const answers = ['Option1Text', 'Option2Text'].map((n) => object(game, n).controls.text);
  let nodes = await tree();
  check("the accessibility tree holds the card's request",
    nodes.some((n) => n.role === 'StaticText' && n.name === request), request);
  const answerButtons = answers.map((a) => buttonsOf(nodes).find((b) => b.name === a));
  check('and a button named after each answer, with what it moves',
    answerButtons.every((b) => b && b.description.length > 0),
    JSON.stringify(buttonsOf(nodes).map((b) => [b.name, b.description])));
  check('the row of panels is there by name',
    ['Workers', 'Construction', 'Laws', 'Menu'].every((name) =>
      buttonsOf(nodes).some((b) => b.name === name)),
    JSON.stringify(buttonsOf(nodes).map((b) => b.name)));
  check('the card is a live region', await browser.evaluate(
    'document.getElementById("reading-card").getAttribute("aria-live") === "polite" && ' +
    `document.getElementById("reading-card").textContent.includes(${JSON.stringify(request)})`));
  await browser.screenshot(join(shots, 'page-game.png'));

  // Either answer may cost more than the new colony holds: the one it can pay moves the day.
  let day = object(game, 'TimeText').controls.text;
  for (const b of answerButtons) {
    if (!b || day !== '0') continue;
    await press(b);
    await run('wait 0.5');
    day = object(await run('frames 1'), 'TimeText').controls.text;
  }
  check("pressing an answer's button on the page moves the day on", day === '1', day);

  // The page speaks the game's language, and follows it when the player changes it.
  check('the page says English in an English game',
    (await browser.evaluate('document.documentElement.lang')) === 'en');
  await run('wait 2\nclick MenuButton\nwait 0.5\nclick TurkishButton\nwait 0.5');
  await settle();
  check('<html lang> turns Turkish with the game',
    (await browser.evaluate('document.documentElement.lang')) === 'tr');
  nodes = await tree();
  check('and the buttons are read in Turkish',
    buttonsOf(nodes).some((b) => b.name === 'English') &&
      buttonsOf(nodes).some((b) => b.name === 'Devam et'),
    JSON.stringify(buttonsOf(nodes).map((b) => b.name)));
  await run('click EnglishButton\nwait 0.5\nclick ResumeButton\nwait 0.5');
  await settle();
  check('and back to English', (await browser.evaluate('document.documentElement.lang')) === 'en');

  // A keyboard moves through the same buttons with Tab, and Space presses the one it is
  // on, and only that: the game's own Space key (a tester's gift of stores) stays out.
  const key = async (name, code, keyCode, text) => {
    await browser.page('Input.dispatchKeyEvent',
      { type: 'keyDown', key: name, code, windowsVirtualKeyCode: keyCode, text });
    await browser.page('Input.dispatchKeyEvent',
      { type: 'keyUp', key: name, code, windowsVirtualKeyCode: keyCode });
  };
  await closeExplanations();
  const before = await run('wait 1');
  await settle();
  let focused = '';
  for (let step = 0; step < 12 && focused !== 'Buttons[0]'; ++step) {
    await key('Tab', 'Tab', 9);
    focused = await browser.evaluate('document.activeElement.dataset.object ?? ""');
  }
  check('Tab reaches the row of panels', focused === 'Buttons[0]',
    `${focused}; the buttons: ` + await browser.evaluate(
      '[...document.querySelectorAll(".reading-button")].map((b) => b.dataset.object).join()'));
  await key(' ', 'Space', 32, ' ');
  const pressed = await run('wait 0.5');
  check('Space on the workers button opens the workers panel, and only that',
    pressed.objects.find((o) => o.name === 'panels[0]').activeInHierarchy &&
      object(pressed, 'ironText').controls.text === object(before, 'ironText').controls.text,
    `iron ${object(before, 'ironText').controls.text} then ${object(pressed, 'ironText').controls.text}`);
  await browser.screenshot(join(shots, 'page-keyboard.png'));
} catch (err) {
  checks.broke(err, browser);
} finally {
  await browser.close();
  server.close();
}
console.log(`Screenshots in ${shots}`);
checks.finish();
