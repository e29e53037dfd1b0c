// An installed page takes a new deploy. The site is served as a common static host
// serves it, every file kept for an hour (Cache-Control: max-age=3600); the game is
// installed, a changed build is deployed, and the next launch still plays the old version
// and says once that a new one is ready; the launch after runs the new one, with the new
// files, whether the player closed the game and opened it again or reloaded the page.
// Each deploy changes one file that once stayed outside the version's name.
//
//   node tests/web/update-test.mjs SITE_FOLDER
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser } from './Browser.mjs';
import { Checks } from './Checks.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(process.argv[2] ?? 'build/web');
const work = mkdtempSync(join(tmpdir(), 'hope-update-'));

const checks = new Checks('update test');
const check = (what, ok, detail) => checks.check(what, ok, detail);

// A build of the site with one file changed, its worker written again by the build's own
// step: the version it names covers that file or it does not.
function nextBuild(from, name, change) {
  const folder = join(work, `build-${name}`);
  cpSync(from, folder, { recursive: true });
  writeFileSync(join(folder, name), change(readFileSync(join(folder, name), 'utf8')));
  execFileSync(join(root, 'scripts/web-stamp'), [folder, join(root, 'src/frontend/web/page/sw.js')]);
  return folder;
}
const versionOf = (folder) =>
  /var CACHE = '([^']+)'/.exec(readFileSync(join(folder, 'sw.js'), 'utf8'))[1];
// What the page should find in its cache: every file of the build, byte for byte.
function digests(folder) {
  const files = {};
  for (const f of readdirSync(folder).filter((f) => f !== 'sw.js')) {
    files[f] = createHash('sha256').update(readFileSync(join(folder, f))).digest('hex');
  }
  return files;
}

const served = join(work, 'site');
cpSync(site, served, { recursive: true });
const deploys = [
  {
    how: 'closing the game and opening it again',
    folder: nextBuild(site, 'manifest.webmanifest', (text) => text.replace(
      '"description": "', '"description": "Now with a new harbour. ')),
  },
];
deploys.push({
  how: 'reloading the page',
  folder: nextBuild(deploys[0].folder, 'icon.svg', (text) => text.replace('</svg>',
    '<circle cx="1" cy="1" r="1" fill="#d9c9a3"/></svg>')),
});

const same = (a, b) => JSON.stringify(Object.entries(a ?? {}).sort()) ===
  JSON.stringify(Object.entries(b).sort());
const started = 'window.hopeColony && (window.hopeColony.started || !!window.hopeColony.failed)';
const inCache = `(async () => {
  const names = await caches.keys();
  const files = {};
  for (const name of names) {
    const cache = await caches.open(name);
    files[name] = {};
    for (const request of await cache.keys()) {
      const f = new URL(request.url).pathname.slice(1) || './';
      const bytes = await (await cache.match(request)).arrayBuffer();
      files[name][f] = [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]
        .map((b) => b.toString(16).padStart(2, '0')).join('');
    }
  }
  return files;
})()`;
const server = await serve(served, 0, { cacheControl: 'max-age=3600' });
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await Browser.launch({ width: 390, height: 844, touch: true });
// Until the expression holds, looking again while the page is between two loads.
async function until(tab, expression, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    try {
      if (await tab.evaluate(expression)) return;
    } catch (err) {
      if (!/context|navigat|Target closed/i.test(err.message)) throw err;
    }
    if (Date.now() > end) throw new Error(`${what} did not happen within ${timeoutMs} ms`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
async function launch(what, tab = undefined) {
  if (tab) await tab.reload();
  else tab = await browser.openTab(url);
  await until(tab, started, 30000, what);
  if (!(await tab.evaluate('window.hopeColony.started'))) {
    throw new Error(`${what}: ${await tab.evaluate('window.hopeColony.failed')}`);
  }
  return tab;
}
// The new version is fetched a moment after the start, and the notice given then. A
// launch that should say nothing is watched for a few seconds.
async function notice(tab, expected) {
  const end = Date.now() + (expected ? 20000 : 4000);
  while (Date.now() < end) {
    const text = await tab.evaluate('window.hopeColony.notice');
    if (text) return text;
    await new Promise((r) => setTimeout(r, 100));
  }
  return null;
}
const language = (tab) => tab.evaluate('Module.ccall("hope_web_language", "string", [], [])');
const manifestDescription = (tab) =>
  tab.evaluate('fetch("manifest.webmanifest").then((r) => r.json()).then((m) => m.description)');

try {
  check('each changed build is a new version',
    new Set([versionOf(site), ...deploys.map((d) => versionOf(d.folder))]).size === 3);

  // Installed, in Turkish: the notice speaks the player's language, not the browser's.
  let tab = await launch('the first launch');
  await tab.evaluate('navigator.serviceWorker.ready.then(() => true)');
  await tab.evaluate('window.hopeColony.run("wait 0.5\\nclick TurkishButton\\nwait 0.5")');
  await tab.waitUntil('!window.hopeColony.saving()', 10000, 'the language reaching IndexedDB');
  check('the player chose Turkish in a browser set to English',
    (await language(tab)) === 'Turkish' && (await tab.evaluate('navigator.language')) !== 'tr');
  check('the first copy is kept with no notice', (await notice(tab, false)) === null);
  await tab.closeTab();

  let before = site;
  for (const deploy of deploys) {
    cpSync(deploy.folder, served, { recursive: true });
    const next = digests(deploy.folder);

    tab = await launch(`the launch after the deploy for ${deploy.how}`);
    const told = await notice(tab, true);
    check(`${deploy.how}: the next launch says once that a new version is ready, in Turkish`,
      told && told.includes('yeni sürümü hazır') &&
      (await tab.evaluate('getComputedStyle(document.getElementById("notice")).display')) ===
        'block', String(told));
    const old = JSON.parse(readFileSync(join(before, 'manifest.webmanifest'), 'utf8'));
    check(`${deploy.how}: the game on screen plays on in the old version`,
      (await manifestDescription(tab)) === old.description &&
      (await tab.evaluate('window.hopeColony.run("wait 0.5")')).scene === 'MainMenu');
    const waiting = (await tab.evaluate(inCache))[versionOf(deploy.folder)];
    check(`${deploy.how}: the new version is fetched past the browser's cache`,
      same(waiting, { ...next, './': next['index.html'] }),
      JSON.stringify(waiting));

    if (deploy.how === 'reloading the page') {
      tab = await launch(`the reload after the deploy for ${deploy.how}`, tab);
    } else {
      await tab.closeTab();
      tab = await launch(`the second launch after the deploy for ${deploy.how}`);
    }
    const kept = await tab.evaluate(inCache);
    check(`${deploy.how}: the launch after runs the new version, and only it is kept`,
      Object.keys(kept).join() === versionOf(deploy.folder) &&
      (await manifestDescription(tab)) ===
        JSON.parse(readFileSync(join(deploy.folder, 'manifest.webmanifest'), 'utf8')).description,
      Object.keys(kept).join());
    check(`${deploy.how}: with no second notice`, (await notice(tab, false)) === null);
    check(`${deploy.how}: the saved game is still there, in Turkish`,
      (await language(tab)) === 'Turkish');
    await tab.closeTab();
    before = deploy.folder;
  }
} catch (err) {
  checks.broke(err, browser);
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
checks.finish();
