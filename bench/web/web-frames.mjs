// What a phone's player waits through on the web version, at 390x844 CSS px and the given
// device pixels a CSS pixel: the first frame, the longest frame of the browser's loop while
// a new game begins and while cards are chosen, the loop's CPU at rest on a card, and the
// WebAssembly heap's size (it only grows: its peak). Given saved games, also snow's frame
// rate on a card whose weather is snow, and the longest frame as the first episode starts
// from the card before it; with SNOW_PNG, a picture of the snow falling. Prints one line
// of JSON.
//
//   [WEB_QUERY=?draw=whole] node bench/web/web-frames.mjs SITE_FOLDER DPR [SNOW_SAVE EPISODE_SAVE [SNOW_PNG]]
//
// A save is the game's SQLite file with a rollback journal (the web keeps no write-ahead
// log), as bench/compare makes it.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { Browser } from '../../tests/web/Browser.mjs';
import { NEW_GAME } from '../../tests/web/Journeys.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const site = resolve(process.argv[2] ?? 'build/web');
const scale = Number(process.argv[3] ?? 1);
const snowSave = process.argv[4];
const episodeSave = process.argv[5];
const snowPicture = process.argv[6];
const choices = 6;

const server = await serve(site);
// WEB_QUERY: the page's query, ?draw=whole to draw every frame whole as the game once did.
const url = `http://127.0.0.1:${server.address().port}/`;
const page = url + (process.env.WEB_QUERY ?? '');
let browser = await Browser.launch({ width: 390, height: 844, touch: true, scale });
const run = (text) => browser.evaluate(`window.hopeColony.run(${JSON.stringify(text)})`);
const result = { dpr: scale };
const active = (dump, test) => dump.objects.find((o) => o.activeInHierarchy && test(o.name));

// The gaps between the browser's animation frames, as a page's own loop sees them. The
// frame in which a script ends also writes the whole scene out for the script's caller, which
// no player's frame does: that one frame is left out.
const watch = `window.benchGaps = []; window.benchDone = []; (function () {
  let last = performance.now();
  function frame(t) { window.benchGaps.push([t, t - last]); last = t; requestAnimationFrame(frame); }
  requestAnimationFrame(frame);
  const done = Module.hopeScriptDone;
  Module.hopeScriptDone = function () { window.benchDone.push(performance.now()); return done.apply(this, arguments); };
})()`;
// With it, the game's own slow steps within that gap (WebWindow measures each step over
// a frame's time): where its time went, for finding what a long frame is.
async function longest(action) {
  await browser.evaluate('window.benchGaps.length = 0; window.benchDone.length = 0; ' +
    "performance.clearMeasures('hope step')");
  const out = await action();
  await new Promise((r) => setTimeout(r, 100));
  const { gap, steps } = await browser.evaluate(`(function () {
    const kept = window.benchGaps
      .filter(([t, g]) => !window.benchDone.some((d) => d > t - g && d <= t));
    const [t, gap] = kept.reduce((a, b) => (b[1] > a[1] ? b : a), [0, 0]);
    const steps = performance.getEntriesByName('hope step')
      .filter((m) => m.startTime < t && m.startTime + m.duration > t - gap)
      .map((m) => ({ ms: m.duration, ...m.detail }));
    return { gap, steps };
  })()`);
  if (process.env.WEB_FRAMES_STEPS) console.error(JSON.stringify({ gap, steps }));
  return { gap, out };
}
const heapMb = () => browser.evaluate(
  '(typeof wasmMemory !== "undefined" ? wasmMemory.buffer.byteLength : ' +
  '(Module.HEAP8 || HEAP8).length) / 1048576');

// The card on show once its options take a tap, any explanation over it put away.
async function readyCard() {
  for (let i = 0; i < 30; i++) {
    const dump = await run('wait 0.5');
    const explanation = active(dump, (n) => /^ExplanationClose\[\d+\]$/.test(n));
    if (explanation) {
      await run(`click ${explanation.name}`);
      continue;
    }
    const dialogue = active(dump, (n) => /^Answer\d*$|^DialogueNext$|^ContinueButton$/.test(n));
    if (dialogue) {
      await run(`click ${dialogue.name}`);
      continue;
    }
    const options = [1, 2].map((n) => active(dump, (name) => name === `Option${n}`));
    if (options.every((o) => o && o.controls.interactable)) return dump;
  }
  return null;
}

// The time the page's own thread spent on tasks, and when.
async function metric() {
  const { metrics } = await browser.page('Performance.getMetrics', {});
  const get = (n) => metrics.find((m) => m.name === n).value;
  return { task: get('TaskDuration'), at: get('Timestamp') };
}

// The save's bytes where the page's IndexedDB copy keeps them, written from another page of
// the same site before the game's page is opened: the game then reads it as the player's
// own last game, and no running game copies its own over it.
const started = 'window.hopeColony && (window.hopeColony.started || !!window.hopeColony.failed)';
async function openWithSave(file) {
  browser = await Browser.launch({ width: 390, height: 844, touch: true, scale });
  await browser.goto(`${url}icon.svg`);
  const bytes = readFileSync(file).toString('base64');
  await browser.evaluate(`new Promise((resolve, reject) => {
    const open = indexedDB.open('/save', 21);
    open.onupgradeneeded = () => {
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const contents = Uint8Array.from(atob(${JSON.stringify(bytes)}), (c) => c.charCodeAt(0));
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents }, '/save/save.db');
      tx.oncomplete = () => { db.close(); resolve(true); };
      tx.onerror = () => reject(tx.error);
    };
  })`);
  await browser.goto(page);
  await browser.waitUntil(started, 30000, 'the game starting');
  const failed = await browser.evaluate('window.hopeColony.failed');
  if (failed) throw new Error(`the game did not start: ${failed}`);
  await browser.evaluate(watch);
  const menu = await run('wait 0.5');
  if (!active(menu, (n) => n === 'ContinueButton')?.controls.interactable) {
    throw new Error(`${file} offers no game to continue`);
  }
  await run('click ContinueButton\nwait 1');
  const card = await readyCard();
  if (!card) throw new Error(`${file}: no card came to choose`);
  return card;
}

// Snow on its card, the game left to run by itself as a player reads: the page's animation
// frames and the game's own steps counted over a few seconds.
async function snowRate() {
  await openWithSave(snowSave);
  await new Promise((r) => setTimeout(r, 2000));
  const seconds = 5;
  // The page's own thread busy meanwhile: near a whole core, the game's frame is the limit;
  // well under it, the drawing of the canvas is (a headless Chromium's WebGL draws on the
  // CPU, in a process of its own).
  await browser.page('Performance.enable', {});
  const a = await metric();
  const counted = await browser.evaluate(`new Promise((resolve) => {
    const steps = () => Browser.mainLoop.currentFrameNumber;
    let frames = 0;
    const from = performance.now();
    const firstStep = steps();
    function frame(t) {
      if (t - from >= ${seconds * 1000}) {
        resolve({ frames, steps: steps() - firstStep, ms: t - from });
        return;
      }
      ++frames;
      requestAnimationFrame(frame);
    }
    requestAnimationFrame(frame);
  })`);
  const b = await metric();
  result.snowPageCpuPercent = 100 * (b.task - a.task) / (b.at - a.at);
  result.snowFps = (1000 * counted.frames) / counted.ms;
  result.snowGameFps = (1000 * counted.steps) / counted.ms;
  if (snowPicture) await browser.screenshot(snowPicture);
  await browser.close();
}

// The card of day 29 chosen: day 30 comes, and with it the first episode.
async function episodeStart() {
  await openWithSave(episodeSave);
  await run('wait 2');
  const { gap, out } = await longest(() => run('click Option1\nwait 1.5'));
  if (!active(out, (n) => n === 'DialoguePanel')) {
    throw new Error(`${episodeSave}: no episode began on the choice`);
  }
  result.episodeMs = gap;
  await browser.close();
}

try {
  await browser.goto(page);
  await browser.waitUntil('window.hopeColony && (window.hopeColony.started || !!window.hopeColony.failed)',
    30000, 'the game starting');
  await browser.waitUntil('window.hopeColony.firstFrameMs > 0', 30000, 'the first frame');
  result.firstFrameMs = await browser.evaluate('window.hopeColony.firstFrameMs');
  await browser.evaluate(watch);
  await new Promise((r) => setTimeout(r, 1000));
  result.newGameMs = (await longest(() => run(NEW_GAME))).gap;
  result.choiceMs = 0;
  result.choices = 0;
  for (let i = 0; i < choices; i++) {
    if (!(await readyCard())) break;
    // A moment on the card, as a player reads it, before the choice.
    await run('wait 2');
    const { gap } = await longest(() => run(`click Option${1 + (i % 2)}\nwait 1.5`));
    result.choiceMs = Math.max(result.choiceMs, gap);
    result.choices++;
  }
  // Idle means a still card: one whose weather or mood animates is answered until a plain
  // one shows, and the last card's weather is let wind down (it goes within 7 s).
  for (let i = 0; i < 20; i++) {
    const dump = await readyCard();
    const card = dump &&
      dump.objects.find((o) => o.activeInHierarchy && /\/SelectionPool\/[^/]+$/.test(o.path));
    if (!card || !card.tag) break;
    await run(`click Option${1 + (i % 2)}\nwait 1.5`);
  }
  await readyCard();
  await new Promise((r) => setTimeout(r, 8000));
  await browser.page('Performance.enable', {});
  const a = await metric();
  await new Promise((r) => setTimeout(r, 5000));
  const b = await metric();
  result.idleCpuPercent = 100 * (b.task - a.task) / (b.at - a.at);
  result.heapMb = await heapMb();
  await browser.close();
  if (snowSave) await snowRate();
  if (episodeSave) await episodeStart();
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(result));
