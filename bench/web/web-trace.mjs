// What fills the web game's long frames: a new game begun and a few cards chosen at 390x844
// CSS px and the given device pixels a CSS pixel, with Chromium's trace recorded. For every
// gap between the page's animation frames over LIMIT ms (default 50) it prints how long
// each thread of the browser was busy in it and on what, longest first; then the same over
// the whole run. A tool for finding the cause, not a benchmark.
//
//   node bench/web/web-trace.mjs SITE_FOLDER DPR [LIMIT_MS] [TRACE_JSON] [SAVE]
//
// With SAVE (a save as web-frames.mjs takes it), the game it holds is continued and three
// seconds of its card on show are traced instead: snow's frames, on a card whose weather
// is snow.
import { readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { Browser } from '../../tests/web/Browser.mjs';
import { NEW_GAME } from '../../tests/web/Journeys.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const site = resolve(process.argv[2] ?? 'build/web');
const scale = Number(process.argv[3] ?? 3);
const limit = Number(process.argv[4] ?? 50);
const traceFile = process.argv[5] || undefined;
const save = process.argv[6];

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
// WEB_QUERY: the page's query, as for web-frames.mjs.
const page = url + (process.env.WEB_QUERY ?? '');
const browser = await Browser.launch({ width: 390, height: 844, touch: true, scale });
const run = (text) => browser.evaluate(`window.hopeColony.run(${JSON.stringify(text)})`);
const active = (dump, test) => dump.objects.find((o) => o.activeInHierarchy && test(o.name));

// A long gap leaves a mark in the trace at its end, named with its length, so the trace's
// own clock places it.
const watch = `(function () {
  let last = performance.now();
  function frame(t) {
    if (t - last > ${limit}) performance.mark('gap ' + (t - last).toFixed(1));
    last = t;
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
})()`;

async function readyCard() {
  for (let i = 0; i < 30; i++) {
    const dump = await run('wait 0.5');
    const explanation = active(dump, (n) => /^ExplanationClose\[\d+\]$/.test(n));
    const dialogue = active(dump, (n) => /^Answer\d*$|^DialogueNext$|^ContinueButton$/.test(n));
    if (explanation || dialogue) {
      await run(`click ${(explanation ?? dialogue).name}`);
      continue;
    }
    const options = [1, 2].map((n) => active(dump, (name) => name === `Option${n}`));
    if (options.every((o) => o && o.controls.interactable)) return dump;
  }
  return null;
}

async function traced(action) {
  const events = [];
  const collect = (m) => { if (m.method === 'Tracing.dataCollected') events.push(...m.params.value); };
  browser.listeners.push(collect);
  await browser.page('Tracing.start', {
    transferMode: 'ReportEvents',
    traceConfig: {
      includedCategories: ['toplevel', 'devtools.timeline', 'blink.user_timing', 'gpu', 'viz',
        'v8.execute', 'blink', ...(process.env.WEB_TRACE_MORE ? process.env.WEB_TRACE_MORE.split(',') : [])],
    },
  });
  await action();
  const done = browser.waitFor('Tracing.tracingComplete', 60000);
  await browser.page('Tracing.end', {});
  await done;
  browser.listeners.splice(browser.listeners.indexOf(collect), 1);
  // The game's own account of its slow steps (WebWindow measures them).
  const steps = await browser.evaluate(`performance.getEntriesByName('hope step')
    .map((m) => ({ ms: m.duration, ...m.detail }))`);
  await browser.evaluate("performance.clearMeasures('hope step')");
  for (const s of steps.filter((s) => s.ms > limit)) {
    console.log(`the game's step of ${s.ms.toFixed(1)} ms: game ${s.game.toFixed(1)}, render ` +
      `${s.render.toFixed(1)}, present ${s.present.toFixed(1)}, the scene written out for the ` +
      `script ${s.script.toFixed(1)}; ${s.svgs} SVGs drawn, ` +
      `${s.pictures} pictures and ${s.texts} texts made`);
  }
  return events;
}

// Each thread's time in [from, to] by event name: nested events each count their own
// whole span, so the names read as a call tree's totals, not as a sum.
function busy(events, names, from, to) {
  const threads = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || !e.dur) continue;
    const overlap = Math.min(to, e.ts + e.dur) - Math.max(from, e.ts);
    if (overlap <= 0) continue;
    const thread = names.get(`${e.pid}:${e.tid}`) ?? `${e.pid}:${e.tid}`;
    if (!threads.has(thread)) threads.set(thread, new Map());
    const byName = threads.get(thread);
    byName.set(e.name, (byName.get(e.name) ?? 0) + overlap);
  }
  const lines = [];
  for (const [thread, byName] of threads) {
    const top = [...byName].sort((a, b) => b[1] - a[1]).slice(0, 10);
    if (top[0][1] < 2000) continue;
    lines.push(`  ${thread}: ` + top.map(([n, us]) => `${n} ${(us / 1000).toFixed(1)}`).join(', '));
  }
  return lines.join('\n');
}

function report(what, events) {
  const names = new Map();
  const processes = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
    if (e.ph === 'M' && e.name === 'process_name') processes.set(e.pid, e.args.name);
  }
  for (const [key, name] of names) {
    names.set(key, `${processes.get(Number(key.split(':')[0])) ?? '?'}/${name}`);
  }
  const gaps = events.filter((e) => e.cat.includes('blink.user_timing') && /^gap /.test(e.name) &&
    (e.ph === 'R' || e.ph === 'I' || e.ph === 'n' || e.ph === 'b' || e.ph === 'X'));
  console.log(`== ${what}: ${gaps.length} gaps over ${limit} ms`);
  const seen = new Set();
  for (const g of gaps) {
    const ms = Number(g.name.slice(4));
    if (seen.has(g.ts)) continue;
    seen.add(g.ts);
    console.log(`gap of ${ms} ms`);
    console.log(busy(events, names, g.ts - ms * 1000, g.ts));
  }
  let from = Infinity;
  let to = -Infinity;
  for (const e of events) {
    if (!(e.ts > 0)) continue;
    from = Math.min(from, e.ts);
    to = Math.max(to, e.ts + (e.dur ?? 0));
  }
  const frames = events.filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X').length;
  console.log(`whole ${what} (${((to - from) / 1000).toFixed(0)} ms, ${frames} animation frames)`);
  console.log(busy(events, names, from, to));
}

// The save's bytes put where the page's IndexedDB copy keeps them before the game's page
// opens, as web-frames.mjs does.
async function putSave(file) {
  await browser.goto(`${url}icon.svg`);
  const bytes = readFileSync(file).toString('base64');
  await browser.evaluate(`new Promise((resolve, reject) => {
    const open = indexedDB.open('/save', 21);
    open.onupgradeneeded = () => {
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      const contents = Uint8Array.from(atob(${JSON.stringify(bytes)}), (c) => c.charCodeAt(0));
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents }, '/save/save.db');
      tx.oncomplete = () => { open.result.close(); resolve(true); };
      tx.onerror = () => reject(tx.error);
    };
  })`);
}

let all = [];
try {
  if (save) await putSave(save);
  await browser.goto(page);
  await browser.waitUntil('window.hopeColony && window.hopeColony.started', 30000, 'the start');
  await browser.evaluate(watch);
  await new Promise((r) => setTimeout(r, 1000));
  if (save) {
    await run('click ContinueButton\nwait 1');
    await readyCard();
    await new Promise((r) => setTimeout(r, 2000));
    const events = await traced(() => new Promise((r) => setTimeout(r, 3000)));
    report('the card on show', events);
    if (traceFile) writeFileSync(traceFile, JSON.stringify({ traceEvents: events }));
    process.exit(0);
  }
  let events = await traced(() => run(NEW_GAME));
  report('new game', events);
  all = all.concat(events);
  for (let i = 0; i < 3; i++) {
    if (!(await readyCard())) break;
    await run('wait 2');
    events = await traced(() => run(`click Option${1 + (i % 2)}\nwait 1.5`));
    report(`choice ${i + 1}`, events);
    all = all.concat(events);
  }
  if (traceFile) writeFileSync(traceFile, JSON.stringify({ traceEvents: all }));
} finally {
  await browser.close();
  server.close();
}
